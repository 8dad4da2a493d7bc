/*
 * Reads a dialog policy from its command-line text, accepting it only when the whole text matches.
 */
#include "dialog_policy.hpp"

#include <charconv>

namespace zt::gameclient {

std::optional<DialogPolicy> ParseDialogPolicy(std::string_view text) {
  if (text == "exit") return DialogPolicy{};
  constexpr std::string_view relogin = "relogin";
  if (text.substr(0, relogin.size()) != relogin) return std::nullopt;
  std::string_view rest = text.substr(relogin.size());
  if (rest.empty()) return DialogPolicy{DialogPolicy::Kind::Relogin, kDefaultRelogins};
  if (rest.front() != ':' || rest.size() == 1) return std::nullopt;
  rest.remove_prefix(1);
  int count = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), count);
  // from_chars stops at the first character that does not fit, so "relogin:2x" reads 2 but leaves
  // end short and is refused. "relogin:0" is accepted and allows no presses.
  if (ec != std::errc() || end != rest.data() + rest.size() || count < 0) return std::nullopt;
  return DialogPolicy{DialogPolicy::Kind::Relogin, count};
}

}  // namespace zt::gameclient

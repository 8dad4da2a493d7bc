#include <cctype>
#include <exception>
#include <map>
#include <set>

#include "logging/log.hpp"
#include "util/k_frame_extensions.hpp"
#include "util/k_tool.hpp"
#include "util/pattern.hpp"
#include "util/white_space.hpp"

namespace zt::util {

namespace {

char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

char Upper(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string Joined(std::span<const std::string> args) {
  std::string text;
  for (std::size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + args[i];
  return "[" + text + "]";
}

// `source` with each placeholder whose number is in `chosen` replaced, in one pass.
std::string Substitute(std::string_view source, const std::vector<PatternMatch>& matches,
                       const std::map<std::string, std::size_t>& chosen, std::span<const std::string> args) {
  std::string text;
  std::size_t done = 0;
  for (const PatternMatch& match : matches) {
    const auto found = chosen.find(std::string(source.substr(match.begin, match.end - match.begin)));
    if (found == chosen.end()) continue;
    text += source.substr(done, match.begin - done);
    text += args[found->second];
    done = match.end;
  }
  text += source.substr(done);
  return text;
}

}  // namespace

bool KTool::IsNumber(std::optional<std::string_view> str) {
  if (!str || str->empty()) {
    logging::Log::Warning("传入的值为空！请检查");
    return false;
  }
  static const Pattern digits("^\\d*$");
  return digits.Find(*str).has_value();
}

std::string KTool::ToTitleCase(std::string_view word) {
  std::string text(word);
  for (char& c : text) c = Lower(c);
  if (!text.empty()) text[0] = Upper(text[0]);
  return text;
}

std::string KTool::ToSentenceCase(std::string_view str) {
  std::string lowered(str);
  if (!lowered.empty()) lowered[0] = Lower(lowered[0]);
  std::string text;
  for (std::size_t i = 0; i < lowered.size(); ++i) {
    const char c = lowered[i];
    text += c;
    if (c >= 'a' && c <= 'z' && i + 1 < lowered.size() && lowered[i + 1] >= 'A' && lowered[i + 1] <= 'Z') {
      text += '_';
      text += Lower(lowered[++i]);
    }
  }
  return text;
}

std::optional<std::vector<std::string>> KTool::Match(std::string_view find, std::string_view pattern) {
  const Pattern compiled(pattern);
  const std::size_t count = compiled.GroupCount();
  if (count == 0) return std::nullopt;
  std::vector<std::string> slots(count);
  if (auto match = compiled.Find(find)) {
    for (std::size_t i = 0; i < count && !match->groups[i].empty(); ++i)
      slots[i] = std::move(match->groups[i]);
  }
  return slots;
}

std::string KTool::FormatArgs(std::string_view source, std::optional<std::span<const std::string>> args) {
  if (!args) return std::string(source);
  static const Pattern placeholder("\\{\\d+\\}");
  const auto matches = placeholder.FindAll(source);
  std::map<std::string, std::size_t> chosen;
  for (const PatternMatch& match : matches) {
    const std::string_view text = source.substr(match.begin, match.end - match.begin);
    const std::string number = TrimWhiteSpace(text.substr(1, text.size() - 2));
    try {
      const std::int32_t index = ToInt32(number);
      if (index >= 0 && static_cast<std::size_t>(index) < args->size()) chosen.emplace(text, index);
    } catch (const std::exception&) {
      logging::Log::Error("not find argument index: \"" + number + "\" in array: " + Joined(*args));
      break;
    }
  }
  return Substitute(source, matches, chosen, *args);
}

const RegisteredType* KTool::FindType(std::string_view qualifiedTypeName) {
  return TypeRegistry::Find(qualifiedTypeName);
}

}  // namespace zt::util

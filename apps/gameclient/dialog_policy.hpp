#pragma once
// What the runner does when the loading view shows a dialog, since nobody is there to click:
//   exit          end at once with status 1 and the dialog's text (the dialog's own close button
//                 would quit with status 0 and hide the failure)
//   relogin[:N]   press "ReLogin" up to N times (3 when N is not given), then end as "exit" does;
//                 a dialog without "ReLogin" ends at once
#include <optional>
#include <string>
#include <string_view>

namespace zt::gameclient {

struct DialogPolicy {
  enum class Kind { Exit, Relogin };
  Kind kind = Kind::Exit;
  int relogins = 0;  // presses allowed for Relogin
};

inline constexpr int kDefaultRelogins = 3;

// nullopt for a text that is not a policy.
std::optional<DialogPolicy> ParseDialogPolicy(std::string_view text);

}  // namespace zt::gameclient

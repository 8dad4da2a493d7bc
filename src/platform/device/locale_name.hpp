#pragma once
// The parts of a locale name as the system reports it: POSIX ("pt_BR.UTF-8@euro", "zh_TW") or
// tag form ("zh-Hant-TW"). Language lower case, script title case, region upper case; a part
// that is missing is empty.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zt::platform {

struct LocaleName {
  std::string language;  // "pt"
  std::string script;    // "Hant"
  std::string region;    // "BR"
  bool operator==(const LocaleName&) const = default;
};

LocaleName ParseLocaleName(std::string_view locale);

// The locale the device's messages use, by the POSIX order LC_ALL, LC_MESSAGES, LANG (the first
// that is set and not empty); "C" when none is. `lookup` reads one variable (the process
// environment by default).
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
std::string SystemLocale(const EnvironmentLookup& lookup = {});

}  // namespace zt::platform

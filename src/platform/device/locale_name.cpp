/*
 * Splits a locale name into language, script and region, and picks the locale from the
 * environment. ParseLocaleName drops the codeset and modifier, then walks the parts between "_" or
 * "-" and tells script from region by length and kind of character, since either may be missing.
 */
#include "platform/device/locale_name.hpp"

#include <cctype>
#include <cstdlib>

namespace zt::platform {

namespace {

bool AllLetters(std::string_view s) {
  for (char c : s)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  // The loop passes an empty part without looking at anything, so emptiness is refused here.
  return !s.empty();
}

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return !s.empty();
}

std::string Cased(std::string_view s, bool upperFirst, bool upperRest) {
  std::string out(s);
  for (std::size_t i = 0; i < out.size(); ++i) {
    auto c = static_cast<unsigned char>(out[i]);
    out[i] = static_cast<char>((i == 0 ? upperFirst : upperRest) ? std::toupper(c) : std::tolower(c));
  }
  return out;
}

}  // namespace

LocaleName ParseLocaleName(std::string_view locale) {
  // Codeset and modifier say nothing about language or region.
  locale = locale.substr(0, locale.find_first_of(".@"));
  LocaleName name;
  bool first = true;
  while (!locale.empty()) {
    const auto sep = locale.find_first_of("_-");
    std::string_view part = locale.substr(0, sep);
    locale = sep == std::string_view::npos ? std::string_view{} : locale.substr(sep + 1);
    if (first) {
      first = false;
      // "C" and "POSIX" name no language.
      if (part.size() < 2 || part.size() > 3 || !AllLetters(part)) return {};
      name.language = Cased(part, false, false);
    } else if (part.size() == 4 && AllLetters(part) && name.script.empty() && name.region.empty()) {
      // A script counts only before the region. Parts that fit neither branch are skipped.
      name.script = Cased(part, true, false);
    } else if (((part.size() == 2 && AllLetters(part)) || (part.size() == 3 && AllDigits(part))) &&
               name.region.empty()) {
      // Upper-casing leaves digits alone, so "es-419" gives the region "419".
      name.region = Cased(part, true, true);
    }
  }
  return name;
}

std::string SystemLocale(const EnvironmentLookup& lookup) {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::optional<std::string> value;
    if (lookup) {
      value = lookup(variable);
    } else if (const char* raw = std::getenv(variable)) {
      value = raw;
    }
    // A variable that is set but empty falls through to the next one.
    if (value && !value->empty()) return *value;
  }
  return "C";
}

}  // namespace zt::platform

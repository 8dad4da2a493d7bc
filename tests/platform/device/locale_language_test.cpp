/*
 * Follows the path from environment variables to an engine language. SystemLocale picks one locale
 * string, ParseLocaleName splits such a string into language, script and region, and
 * LanguageFromLocale maps it to an enum value that LanguageName turns into text. Input that names
 * no known language ends in empty parts or in Unknown, not in an error.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/device/locale_name.hpp"
#include "platform/device/system_language.hpp"

namespace zt::platform {
namespace {

TEST(LocaleName, PartsOfPosixAndTagForms) {
  struct Case {
    const char* locale;
    // Language, script and region, in that order. Both separators are accepted and case is
    // normalised, so EN_us gives en and US. The codeset after the dot and the modifier after @ are
    // dropped, which is why sr_RS@latin has no script. If the language part is unusable, as in
    // 1234_US, the region is discarded too.
    LocaleName expected;
  };
  const Case cases[] = {
      {"pt_BR.UTF-8@euro", {"pt", "", "BR"}},
      {"zh-Hant-TW", {"zh", "Hant", "TW"}},
      {"es_419", {"es", "", "419"}},
      {"EN_us", {"en", "", "US"}},
      {"sr_RS@latin", {"sr", "", "RS"}},
      {"de", {"de", "", ""}},
      {"C", {}},
      {"C.UTF-8", {}},
      {"POSIX", {}},
      {"", {}},
      {"1234_US", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseLocaleName(c.locale), c.expected) << c.locale;
}

TEST(LocaleName, SystemLocaleFollowsPosixOrder) {
  std::map<std::string, std::string> env;
  // Takes the place of the real environment, so the test neither reads nor changes it. An unset
  // variable gives nullopt, which differs from one that is set to an empty string.
  auto lookup = [&](const char* name) -> std::optional<std::string> {
    auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  };
  EXPECT_EQ(SystemLocale(lookup), "C");
  env["LANG"] = "fr_FR.UTF-8";
  EXPECT_EQ(SystemLocale(lookup), "fr_FR.UTF-8");
  // From here on variables are added and none is removed, so each new answer shows precedence:
  // LC_MESSAGES beats LANG, and a non-empty LC_ALL beats both.
  env["LC_MESSAGES"] = "de_DE";
  EXPECT_EQ(SystemLocale(lookup), "de_DE");
  env["LC_ALL"] = "";  // set but empty does not count
  EXPECT_EQ(SystemLocale(lookup), "de_DE");
  env["LC_ALL"] = "ja_JP";
  EXPECT_EQ(SystemLocale(lookup), "ja_JP");
}

TEST(SystemLanguage, LocalesMapToTheEngineList) {
  // For Chinese an explicit script outranks the region: zh-Hans-HK is simplified although zh_HK is
  // traditional. Without a script TW, HK and MO give traditional, while CN, SG or no region give
  // simplified. Several codes can share one value, as nb and nn do for Norwegian, and iw is the
  // older code for Hebrew next to he. Malay is a real language that the engine list lacks, so it
  // becomes Unknown like the invented xx.
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "English"},
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_SG", "ChineseSimplified"},
      {"zh", "ChineseSimplified"},
      {"zh_TW.Big5", "ChineseTraditional"},
      {"zh_HK", "ChineseTraditional"},
      {"zh_MO", "ChineseTraditional"},
      {"zh-Hant", "ChineseTraditional"},
      {"zh-Hans-HK", "ChineseSimplified"},
      {"pt_BR", "Portuguese"},
      {"nb_NO.UTF-8", "Norwegian"},
      {"nn_NO", "Norwegian"},
      {"sr_RS@latin", "SerboCroatian"},
      {"hr_HR", "SerboCroatian"},
      {"he_IL", "Hebrew"},
      {"iw", "Hebrew"},
      {"in_ID", "Indonesian"},
      {"hu_HU", "Hungarian"},
      {"hi_IN", "Hindi"},
      {"uk_UA", "Ukrainian"},
      {"C", "Unknown"},
      {"POSIX", "Unknown"},
      {"", "Unknown"},
      {"xx_YY", "Unknown"},
      {"ms_MY", "Unknown"},
  };
  for (const auto& [locale, name] : cases)
    EXPECT_EQ(LanguageName(LanguageFromLocale(locale)), name) << locale;
}

TEST(SystemLanguage, NamesAreTheEngineList) {
  const std::set<std::string> expected = {"Afrikaans",
                                          "Arabic",
                                          "Basque",
                                          "Belarusian",
                                          "Bulgarian",
                                          "Catalan",
                                          "Chinese",
                                          "Czech",
                                          "Danish",
                                          "Dutch",
                                          "English",
                                          "Estonian",
                                          "Faroese",
                                          "Finnish",
                                          "French",
                                          "German",
                                          "Greek",
                                          "Hebrew",
                                          "Icelandic",
                                          "Indonesian",
                                          "Italian",
                                          "Japanese",
                                          "Korean",
                                          "Latvian",
                                          "Lithuanian",
                                          "Norwegian",
                                          "Polish",
                                          "Portuguese",
                                          "Romanian",
                                          "Russian",
                                          "SerboCroatian",
                                          "Slovak",
                                          "Slovenian",
                                          "Spanish",
                                          "Swedish",
                                          "Thai",
                                          "Turkish",
                                          "Ukrainian",
                                          "Vietnamese",
                                          "ChineseSimplified",
                                          "ChineseTraditional",
                                          "Hindi",
                                          "Unknown",
                                          "Hungarian"};
  std::set<std::string> names;
  // The 44 values from 0 to 43 must produce the 44 expected names, so two values sharing a name
  // would leave the set one short and fail the comparison.
  for (int value = 0; value <= 43; ++value)
    names.insert(std::string(LanguageName(static_cast<SystemLanguage>(value))));
  EXPECT_EQ(names, expected);
  // The set ignores which value has which name, so this pins one position: Hungarian is 18, away
  // from its place at the end of the list above.
  EXPECT_EQ(LanguageName(static_cast<SystemLanguage>(18)), "Hungarian");
  EXPECT_EQ(LanguageName(static_cast<SystemLanguage>(99)), "Unknown");
}

}  // namespace
}  // namespace zt::platform

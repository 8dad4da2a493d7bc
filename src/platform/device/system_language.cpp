/*
 * Maps locale names to the engine's languages, and languages to their names. Two constant tables
 * hold the data: kNames pairs each listed language with its text, and kCodes pairs language codes
 * with languages. LanguageFromLocale has ParseLocaleName split the locale, looks up the code, and
 * then decides between the two Chinese scripts. Both lookups scan from the front and take the
 * first match, and whatever finds none is reported as unknown.
 */
#include "platform/device/system_language.hpp"

#include <array>
#include <string>

#include "platform/device/locale_name.hpp"

namespace zt::platform {

namespace {

struct LanguageEntry {
  SystemLanguage language;
  std::string_view name;
};

// The array size is written out, so a new row needs a larger number or the code does not compile.
// LanguageName searches by value, so the order of the rows does not matter.
constexpr std::array<LanguageEntry, 44> kNames{{
    {SystemLanguage::Afrikaans, "Afrikaans"},
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Basque, "Basque"},
    {SystemLanguage::Belarusian, "Belarusian"},
    {SystemLanguage::Bulgarian, "Bulgarian"},
    {SystemLanguage::Catalan, "Catalan"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::Czech, "Czech"},
    {SystemLanguage::Danish, "Danish"},
    {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Estonian, "Estonian"},
    {SystemLanguage::Faroese, "Faroese"},
    {SystemLanguage::Finnish, "Finnish"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Greek, "Greek"},
    {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::Hungarian, "Hungarian"},
    {SystemLanguage::Icelandic, "Icelandic"},
    {SystemLanguage::Indonesian, "Indonesian"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Latvian, "Latvian"},
    {SystemLanguage::Lithuanian, "Lithuanian"},
    {SystemLanguage::Norwegian, "Norwegian"},
    {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Romanian, "Romanian"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::SerboCroatian, "SerboCroatian"},
    {SystemLanguage::Slovak, "Slovak"},
    {SystemLanguage::Slovenian, "Slovenian"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Swedish, "Swedish"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Ukrainian, "Ukrainian"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Unknown, "Unknown"},
    {SystemLanguage::Hindi, "Hindi"},
}};

// ISO 639 codes (and the old ones some systems still report) to the list.
struct CodeEntry {
  // Must be lower case, because ParseLocaleName lower-cases the language and the comparison is
  // exact.
  std::string_view code;
  SystemLanguage language;
};

// Several codes may share a language: "he" and "iw" both give Hebrew. "zh" stands for Simplified
// here and is refined in LanguageFromLocale, and no row yields the plain Chinese value. Keep the
// size equal to the number of rows: a spare element would have an empty code, which matches the
// empty language parsed from "C".
constexpr std::array<CodeEntry, 48> kCodes{{
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},         {"zh", SystemLanguage::ChineseSimplified},
}};

// An explicit script beats the region: "zh-Hans-HK" is Simplified although "zh_HK" alone is
// Traditional. With neither a known script nor one of these regions, as in plain "zh", the answer
// is false.
bool WritesTraditionalChinese(const LocaleName& name) {
  if (name.script == "Hant") return true;
  if (name.script == "Hans") return false;
  return name.region == "TW" || name.region == "HK" || name.region == "MO";
}

}  // namespace

// The returned view points at a string literal, so it stays valid for the life of the program.
std::string_view LanguageName(SystemLanguage language) {
  for (const auto& e : kNames)
    if (e.language == language) return e.name;
  return "Unknown";
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
  const LocaleName name = ParseLocaleName(locale);
  for (const auto& e : kCodes) {
    // A name without a language, such as "C", has an empty code that equals no row, so the loop
    // runs out.
    if (e.code != name.language) continue;
    // "zh_TW.UTF-8" parses to "zh" and "TW", finds the "zh" row and becomes Traditional here;
    // "zh_CN" falls through to the row's own Simplified.
    if (e.language == SystemLanguage::ChineseSimplified && WritesTraditionalChinese(name))
      return SystemLanguage::ChineseTraditional;
    return e.language;
  }
  // Also the answer for a well-formed code without a row, such as "fil".
  return SystemLanguage::Unknown;
}

}  // namespace zt::platform

#pragma once
// The engine's list of system languages, numbered as the engine numbers them, and the mapping
// from a POSIX locale ("zh_TW.UTF-8", "pt_BR", "nb") to one of them.
#include <string_view>

namespace zt::platform {

enum class SystemLanguage : int {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
  Hindi = 43,
};

// "ChineseSimplified", "Hungarian", ...; "Unknown" for a value outside the list.
std::string_view LanguageName(SystemLanguage language);

// The language of a locale name: its language part picks the entry; Chinese is Traditional for
// the regions and scripts that write it (TW, HK, MO, Hant) and Simplified otherwise. "C",
// "POSIX", an empty text and languages outside the list are Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);

}  // namespace zt::platform

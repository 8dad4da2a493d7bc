#pragma once
// The UI toolkit's source of translated strings: the string table that texts are translated
// through, replaced as a whole when the language changes. Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/string_table.hpp"

namespace zt::platform {

class StringsSource {
 public:
  // The table that translations come from from now on.
  static void Set(StringTable table);
  static const StringTable& Current();
  // Back to no translations (tests, the toolkit's restart).
  static void Clear();
  // The translation of `key`, or `fallback` when the current table has none.
  static std::string Translate(std::string_view key, std::string_view fallback);
};

}  // namespace zt::platform

#pragma once
// The UI toolkit's string table: translated texts by key, read from the toolkit's XML document
//   <resources>
//     <string name="key">text</string>
//   </resources>
// Elements other than "string" are ignored; a "string" without a name is skipped; a later entry
// of the same name replaces an earlier one. The text is the element's character data, entities
// and CDATA resolved.
#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zt::platform {

// The text is not well-formed XML.
class StringTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class StringTable {
 public:
  StringTable() = default;
  // Throws StringTableError for text that does not parse, naming the line.
  static StringTable Parse(std::string_view xml);

  std::optional<std::string> Get(std::string_view key) const;
  std::size_t Size() const { return texts_.size(); }
  const std::map<std::string, std::string, std::less<>>& Texts() const { return texts_; }

 private:
  friend struct StringTableParser;
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace zt::platform

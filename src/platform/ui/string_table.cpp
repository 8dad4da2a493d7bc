/*
 * Reads translated texts out of XML with expat and looks them up by key. Parse feeds the document
 * to expat in pieces, and expat calls Start, Characters and End on one StringTableParser, which
 * stores a text when its element closes. Parse moves the table out only at the end, so a document
 * that fails midway yields an exception and no partial table.
 */
#include "platform/ui/string_table.hpp"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

namespace zt::platform {

struct StringTableParser {
  StringTable table;
  int depth = 0;
  int stringDepth = 0;  // depth of the open "string" element, 0 when none
  std::optional<std::string> name;
  std::string text;

  static void Start(void* data, const XML_Char* element, const XML_Char** attributes) {
    auto& self = *static_cast<StringTableParser*>(data);
    ++self.depth;
    // While a string is open, nested elements are only counted, so their text joins the outer one:
    // x, a nested element holding y, then z gives "xyz".
    if (self.stringDepth != 0 || std::strcmp(element, "string") != 0) return;
    self.stringDepth = self.depth;
    self.name.reset();
    self.text.clear();
    for (int i = 0; attributes[i] != nullptr; i += 2)
      if (std::strcmp(attributes[i], "name") == 0) self.name = attributes[i + 1];
  }

  static void End(void* data, const XML_Char*) {
    auto& self = *static_cast<StringTableParser*>(data);
    // Only the end tag at the opening depth closes the string: opened at 2, a nested end at 3 is
    // passed over.
    if (self.stringDepth == self.depth) {
      if (self.name) self.table.texts_[*self.name] = self.text;
      self.stringDepth = 0;
    }
    --self.depth;
  }

  static void Characters(void* data, const XML_Char* chars, int length) {
    auto& self = *static_cast<StringTableParser*>(data);
    // Expat may deliver one text in several calls, so the pieces are appended.
    if (self.stringDepth != 0) self.text.append(chars, static_cast<std::size_t>(length));
  }
};

StringTable StringTable::Parse(std::string_view xml) {
  std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(
      XML_ParserCreate("UTF-8"), &XML_ParserFree);
  if (!parser) throw StringTableError("the string table parser cannot be created");
  StringTableParser state;
  XML_SetUserData(parser.get(), &state);
  XML_SetElementHandler(parser.get(), &StringTableParser::Start, &StringTableParser::End);
  XML_SetCharacterDataHandler(parser.get(), &StringTableParser::Characters);
  // Parsed in pieces that fit expat's int length.
  constexpr std::size_t kPiece = 1 << 20;
  std::size_t offset = 0;
  // Runs at least once, so empty input still reaches expat as a final piece and is reported as an
  // error. A text of 2.5 MiB goes in as 1, 1 and 0.5 MiB, with `last` true only for the third.
  do {
    const std::size_t length = std::min(kPiece, xml.size() - offset);
    const bool last = offset + length == xml.size();
    if (XML_Parse(parser.get(), xml.data() + offset, static_cast<int>(length), last ? XML_TRUE : XML_FALSE) !=
        XML_STATUS_OK) {
      throw StringTableError("the string table is not valid XML: " +
                             std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " at line " +
                             std::to_string(XML_GetCurrentLineNumber(parser.get())));
    }
    offset += length;
  } while (offset < xml.size());
  return std::move(state.table);
}

std::optional<std::string> StringTable::Get(std::string_view key) const {
  auto found = texts_.find(key);
  if (found == texts_.end()) return std::nullopt;
  return found->second;
}

}  // namespace zt::platform

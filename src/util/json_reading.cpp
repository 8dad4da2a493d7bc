#include "util/json_reading.hpp"

namespace zt::util {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kMessageBytes = 200;

std::string Cut(std::string text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  text.resize(bytes);
  return text + "...";
}

// One line of JSON text; a cut inside a UTF-8 sequence shows as U+FFFD instead of throwing.
std::string Shown(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

Json ParseJson(std::string_view text, int depthLimit) {
  // The parser hands every container's start with the number of containers around it.
  const Json::parser_callback_t limit = [depthLimit](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= depthLimit)
      throw JsonError("JSON nested deeper than " + std::to_string(depthLimit) + " levels");
    return true;
  };
  try {
    return Json::parse(text, limit);
  } catch (const Json::exception& e) {
    // The message quotes the last token read, which can be as long as the document.
    throw JsonError(Cut(e.what(), kMessageBytes));
  }
}

std::string DescribeJson(const Json& value, std::size_t textBytes) {
  switch (value.type()) {
    case Json::value_t::object:
      return "an object of " + std::to_string(value.size()) + " members";
    case Json::value_t::array:
      return "an array of " + std::to_string(value.size()) + " elements";
    case Json::value_t::string: {
      const auto& text = value.get_ref<const std::string&>();
      if (text.size() <= textBytes) return "a text " + Shown(text);
      return "a text " + Shown(text.substr(0, textBytes)) + "... (" + std::to_string(text.size()) + " bytes)";
    }
    case Json::value_t::boolean:
    case Json::value_t::null:
      return Shown(value);
    case Json::value_t::binary:
      return "binary data";
    case Json::value_t::discarded:
      return "a discarded value";
    default:
      return "a number " + Shown(value);
  }
}

}  // namespace zt::util

#pragma once
// JSON from peers and from downloaded content. The parse refuses documents nested deeper than a
// limit, so neither the parse nor a later walk of the value can run out of stack; error texts
// describe a value by its type and at most a short start, never by a dump of all of it.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "util/errors.hpp"

namespace zt::util {

inline constexpr int kJsonDepthLimit = 64;

// Text that is not JSON, or JSON nested deeper than the limit.
struct JsonError : DataFormatError {
  using DataFormatError::DataFormatError;
};

// Throws JsonError; its text quotes at most the start of the parser's own message.
nlohmann::json ParseJson(std::string_view text, int depthLimit = kJsonDepthLimit);

// For error texts: "an object of 3 members", "an array of 2 elements", "a text \"abc...\"", "a number
// 1.5", "true", "null". Texts are cut after `textBytes` bytes.
std::string DescribeJson(const nlohmann::json& value, std::size_t textBytes = 32);

}  // namespace zt::util

#pragma once
#include <string>
#include <string_view>

namespace zt::net {

// Copies text, replacing each ill-formed UTF-8 sequence (its maximal prefix) with U+FFFD.
std::string RepairUtf8(std::string_view text);

}  // namespace zt::net

#pragma once
// Byte arrays as the networking layer passes them around (Lua sees them as strings): the same
// types as the utility library's.
#include <string_view>

#include "util/bytes.hpp"

namespace zt::net {

using util::AsBytes;
using util::Bytes;
using util::ByteView;
using util::ToBytes;

inline std::string_view AsText(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace zt::net

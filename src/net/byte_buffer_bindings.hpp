#pragma once
#include <lua.hpp>

namespace zt::net {

// Zentharo.ByteBuffer with its `stream`, `writer` and `reader` (Zentharo.ByteBufferStream,
// Zentharo.ByteBufferWriter, Zentharo.ByteBufferReader).
void RegisterByteBuffer(lua_State* L);

}  // namespace zt::net

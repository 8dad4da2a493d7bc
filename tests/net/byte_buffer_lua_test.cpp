/*
 * Runs small Lua scripts against a bound byte buffer and compares the string each one returns. The
 * buffer and its stream, writer and reader views share one position, so the scripts mix calls on
 * them and then report lengths, positions and bytes. Expected errors are caught with pcall inside
 * the script and come back as the text false. The later cases cover closing the buffer and keeping
 * a view after the buffer's own variable is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lua/kit.hpp"
#include "net/lua_bindings.hpp"

namespace zt::net {
namespace {

// What scripts see of a buffer's stream, writer and reader: one position shared with the
// buffer's own reads and writes, and nothing left to reach once the buffer is closed.
TEST(ByteBufferLuaTest, StreamWriterAndReaderActOnTheBuffer) {
  struct Case {
    const char* name;
    const char* code;
    const char* expected;
  };
  // In the reader case, ReadInt32 takes four bytes, ReadByte returns 120 for x, and ReadBytes(10)
  // gets the remaining yz, which leaves the position at 7. Doubled backslashes leave the escapes
  // for Lua to decode.
  const std::vector<Case> cases = {
      {"length and position follow writes",
       "local b = B.New(); b:WriteInt(7); b:WriteShort(1) return b.stream.Length .. ' ' .. b.stream.Position",
       "6 6"},
      {"the reader continues where the buffer's read ended",
       "local b = B.New('\\0\\0\\0\\1xyz'); b:ReadInt32()"
       " return b.reader:ReadByte() .. b.reader:ReadBytes(10) .. ' ' .. b.stream.Position",
       "120yz 7"},
      {"moving the position reads back what was written",
       "local b = B.New(); b:WriteInt(7); b.stream.Position = 0 return tostring(b:ReadInt32())", "7"},
      {"a position past the length is refused and changes nothing",
       "local b = B.New('ab'); local ok = pcall(function() b.stream.Position = 3 end)"
       " return tostring(ok) .. ' ' .. b.stream.Position",
       "false 0"},
      {"the writer writes raw bytes at the position",
       "local b = B.New(); b:WriteByte(65); b.writer:Write('bc'); b.writer:Flush()"
       " return b:ToBytes() .. ' ' .. b.writer.BaseStream.Length .. ' ' .. b.reader.BaseStream.Position",
       "Abc 3 3"},
      {"a fixed buffer's writer cannot grow it",
       "local b = B.New('ab'); return tostring(pcall(function() b.writer:Write('abc') end)) .. b:ToBytes()",
       "falseab"},
      {"a second close does nothing and the views are gone",
       "local b = B.New(); b:Close(); b:Close()"
       " return tostring(b.stream == nil and b.writer == nil and b.reader == nil)",
       "true"},
      {"a view kept past the close fails",
       "local b = B.New('ab'); local s, r = b.stream, b.reader; b:Close()"
       " return tostring(pcall(function() return s.Length end)) .. tostring(pcall(function() r:ReadByte() "
       "end))",
       "falsefalse"},
      {"a view keeps its buffer alive",
       "local s = B.New('abcd').stream; collectgarbage(); collectgarbage() return tostring(s.Length)", "4"},
  };
  for (const auto& c : cases) {
    // Each case gets its own Lua state, so no global or open buffer carries over to the next one.
    // The alias B is set again for the same reason.
    lua::StateOwner lua;
    RegisterNetBindings(lua);
    lua::Run<void>(lua, "B = Zentharo.ByteBuffer", "alias");
    EXPECT_EQ(lua::Run<std::string>(lua, c.code, c.name), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace zt::net

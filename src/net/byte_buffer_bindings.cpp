// The byte buffer for scripts. Its stream, writer and reader are views of the one buffer: they
// share its single position, keep it alive, and read as nil once it is closed.
#include "net/byte_buffer_bindings.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "lua/kit.hpp"
#include "net/byte_buffer.hpp"

namespace zt::net {

namespace {

using Buffer = std::shared_ptr<ByteBuffer>;

struct BufferStream {
  Buffer buffer;
};
struct BufferWriter {
  Buffer buffer;
};
struct BufferReader {
  Buffer buffer;
};

// The buffer a property is read on (the object at index 1), or null once it is closed.
template <class View>
std::shared_ptr<View> ViewOf(lua_State* L) {
  Buffer buffer = lua::Stack<Buffer>::Get(L, 1);
  if (!buffer || buffer->IsClosed()) return nullptr;
  return std::make_shared<View>(View{std::move(buffer)});
}

template <class View>
std::shared_ptr<BufferStream> BaseStream(const View& view) {
  return view.buffer->IsClosed() ? nullptr : std::make_shared<BufferStream>(BufferStream{view.buffer});
}

}  // namespace

void RegisterByteBuffer(lua_State* L) {
  lua::ClassBinder<BufferStream>(L, "Zentharo", "ByteBufferStream")
      .Property("Length", [](const BufferStream& s) { return s.buffer->Length(); })
      .Property(
          "Position", [](const BufferStream& s) { return s.buffer->Position(); },
          [](BufferStream& s, std::size_t position) { s.buffer->SetPosition(position); });
  lua::ClassBinder<BufferWriter>(L, "Zentharo", "ByteBufferWriter")
      .Property("BaseStream", &BaseStream<BufferWriter>)
      .Method("Flush", [](BufferWriter& w) { w.buffer->Flush(); })
      // Writes the bytes as they are, as the buffer's WriteRawBytes does.
      .Method("Write", [](BufferWriter& w, Bytes v) { w.buffer->WriteRawBytes(v); });
  lua::ClassBinder<BufferReader>(L, "Zentharo", "ByteBufferReader")
      .Property("BaseStream", &BaseStream<BufferReader>)
      .Method("ReadByte", [](BufferReader& r) { return r.buffer->ReadByte(); })
      .Method("ReadBytes", [](BufferReader& r, std::int64_t count) { return r.buffer->ReadBytes(count); });

  lua::ClassBinder<ByteBuffer>(L, "Zentharo", "ByteBuffer")
      // New() builds a growable buffer; New(bytes) reads and overwrites those bytes in place.
      .Static("New",
              [](std::optional<Bytes> data) {
                return data ? std::make_shared<ByteBuffer>(std::move(*data)) : std::make_shared<ByteBuffer>();
              })
      .Static("Create", [] { return std::make_shared<ByteBuffer>(); })
      .Method("ToBytes", &ByteBuffer::ToBytes)
      .Method("Flush", &ByteBuffer::Flush)
      .Method("Close", &ByteBuffer::Close)
      .Method("WriteByte", &ByteBuffer::WriteByte)
      .Method("WriteInt", &ByteBuffer::WriteInt)
      .Method("WriteUInt", &ByteBuffer::WriteUInt)
      .Method("WriteShort", &ByteBuffer::WriteShort)
      .Method("WriteUShort", &ByteBuffer::WriteUShort)
      .Method("WriteLong", &ByteBuffer::WriteLong)
      .Method("WriteFloat", &ByteBuffer::WriteFloat)
      .Method("WriteDouble", &ByteBuffer::WriteDouble)
      .Method("WriteString", [](ByteBuffer& b, std::string v) { b.WriteString(v); })
      .Method("WriteRawBytes", [](ByteBuffer& b, Bytes v) { b.WriteRawBytes(v); })
      .Method("WriteBytes", [](ByteBuffer& b, Bytes v) { b.WriteBytes(v); })
      .Method("ReadByte", &ByteBuffer::ReadByte)
      .Method("ReadInt32", &ByteBuffer::ReadInt32)
      .Method("ReadShort", &ByteBuffer::ReadShort)
      .Method("ReadUShort", &ByteBuffer::ReadUShort)
      .Method("ReadLong", &ByteBuffer::ReadLong)
      .Method("ReadFloat", &ByteBuffer::ReadFloat)
      .Method("ReadDouble", &ByteBuffer::ReadDouble)
      .Method("ReadString", &ByteBuffer::ReadString)
      // ReadBytes() reads a 32-bit count first; ReadBytes(n) reads up to n bytes.
      .Method("ReadBytes",
              [](ByteBuffer& b, std::optional<std::int64_t> count) {
                return count ? b.ReadBytes(*count) : b.ReadBytes();
              })
      .Property("stream", [](lua_State* L, const ByteBuffer&) { return ViewOf<BufferStream>(L); })
      .Property("writer", [](lua_State* L, const ByteBuffer&) { return ViewOf<BufferWriter>(L); })
      .Property("reader", [](lua_State* L, const ByteBuffer&) { return ViewOf<BufferReader>(L); });
}

}  // namespace zt::net

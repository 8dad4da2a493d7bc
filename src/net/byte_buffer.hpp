#pragma once
// Big-endian binary reader and writer over one in-memory stream with a single position shared by
// reads and writes. A default-constructed buffer grows; one built from bytes has a fixed size and
// can only be read or overwritten in place.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "net/bytes.hpp"

namespace zt::net {

// A fixed-width read ran past the end of the data.
class EndOfStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A write would grow a buffer that was built over fixed bytes.
class BufferFullError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Any use of a buffer after Close().
class BufferClosedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ByteBuffer {
 public:
  static constexpr std::size_t kMaxStringBytes = 0xFFFF;

  ByteBuffer() = default;
  explicit ByteBuffer(Bytes data) : data_(std::move(data)), fixed_(true) {}
  explicit ByteBuffer(ByteView data) : data_(data.begin(), data.end()), fixed_(true) {}

  static ByteBuffer Create() { return ByteBuffer(); }

  // A copy of the whole content, whatever the position.
  Bytes ToBytes() const;
  void Flush() const;
  // Releases the bytes; every later use fails, except a further Close, which does nothing.
  void Close();
  bool IsClosed() const { return closed_; }

  std::size_t Length() const;
  std::size_t Position() const;
  // Moves the one position, for reads and writes alike; past the length is an argument error.
  void SetPosition(std::size_t position);
  std::size_t Remaining() const;
  bool IsFixedSize() const { return fixed_; }
  // Empties a growable buffer (length and position 0) so it can build the next record.
  void Clear();

  void WriteByte(std::uint8_t v);
  void WriteInt(std::int32_t v);
  void WriteUInt(std::uint32_t v);
  void WriteShort(std::int16_t v);
  void WriteUShort(std::uint16_t v);
  void WriteLong(std::int64_t v);
  void WriteFloat(float v);
  void WriteDouble(double v);
  // 16-bit byte count, then the UTF-8 bytes. Longer than 65535 bytes is an argument error.
  void WriteString(std::string_view v);
  void WriteRawBytes(ByteView v);
  // 32-bit byte count, then the bytes.
  void WriteBytes(ByteView v);

  std::uint8_t ReadByte();
  std::int32_t ReadInt32();
  std::int16_t ReadShort();
  std::uint16_t ReadUShort();
  std::int64_t ReadLong();
  float ReadFloat();
  double ReadDouble();
  // Invalid UTF-8 is repaired with U+FFFD; a short body yields what is left.
  std::string ReadString();
  // A 32-bit signed count, then up to that many bytes.
  Bytes ReadBytes();
  // Up to count bytes; fewer when fewer remain. A negative count is an argument error.
  Bytes ReadBytes(std::int64_t count);

 private:
  void CheckOpen() const;
  std::uint8_t* Reserve(std::size_t n);     // room for n bytes at the position, or throws
  const std::uint8_t* Take(std::size_t n);  // exactly n bytes, or throws end of stream
  Bytes TakeUpTo(std::size_t n);
  template <typename T>
  void WriteValue(T v);
  template <typename T>
  T ReadValue();

  Bytes data_;
  std::size_t pos_ = 0;
  bool fixed_ = false;
  bool closed_ = false;
};

}  // namespace zt::net

/*
 * Keeps a growable or fixed-size run of bytes with one position shared by reading and writing, and
 * stores numbers in big-endian order. Writes go through Reserve and reads through Take or
 * TakeUpTo, which check the bounds and move the position. Whoever writes and then reads back must
 * set the position in between. The position stays within the length, and after Close every
 * operation except another Close throws BufferClosedError.
 */
#include "net/byte_buffer.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "net/big_endian.hpp"
#include "net/utf8.hpp"

namespace zt::net {

void ByteBuffer::CheckOpen() const {
  if (closed_) throw BufferClosedError("ByteBuffer: the buffer is closed");
}

Bytes ByteBuffer::ToBytes() const {
  CheckOpen();
  return data_;
}

// Writes land in the buffer at once, so there is nothing to push out; only the closed check
// remains.
void ByteBuffer::Flush() const {
  CheckOpen();
}

void ByteBuffer::Close() {
  if (closed_) return;
  closed_ = true;
  // Swapping with an empty temporary releases the memory, which clear() would keep as capacity.
  Bytes().swap(data_);
  pos_ = 0;
}

std::size_t ByteBuffer::Length() const {
  CheckOpen();
  return data_.size();
}

std::size_t ByteBuffer::Position() const {
  CheckOpen();
  return pos_;
}

void ByteBuffer::SetPosition(std::size_t position) {
  CheckOpen();
  // A position equal to the length is allowed: the next write appends there. Going past it would
  // make the unsigned subtraction in Remaining and Take wrap around.
  if (position > data_.size())
    throw std::invalid_argument("ByteBuffer: position " + std::to_string(position) + " is past the length " +
                                std::to_string(data_.size()));
  pos_ = position;
}

std::size_t ByteBuffer::Remaining() const {
  CheckOpen();
  return data_.size() - pos_;
}

void ByteBuffer::Clear() {
  CheckOpen();
  if (fixed_) throw BufferFullError("ByteBuffer: a buffer over fixed bytes cannot be emptied");
  data_.clear();
  pos_ = 0;
}

// Returns where the caller must write its n bytes, with the position already behind them. Existing
// bytes are overwritten and only the excess grows the buffer: at position 8 of 10, reserving 4
// resizes to 12. The pointer holds only until the next resize, so it is filled at once.
std::uint8_t* ByteBuffer::Reserve(std::size_t n) {
  CheckOpen();
  if (pos_ + n > data_.size()) {
    if (fixed_) throw BufferFullError("ByteBuffer: write past the end of a fixed-size buffer");
    data_.resize(pos_ + n);
  }
  std::uint8_t* at = data_.data() + pos_;
  pos_ += n;
  return at;
}

// All or nothing: when fewer than n bytes remain it throws and the position stays put. The pointer
// looks into the buffer and must be used before the next write or Close.
const std::uint8_t* ByteBuffer::Take(std::size_t n) {
  CheckOpen();
  if (data_.size() - pos_ < n)
    throw EndOfStreamError("ByteBuffer: unable to read beyond the end of the stream");
  const std::uint8_t* at = data_.data() + pos_;
  pos_ += n;
  return at;
}

// Unlike Take, a short buffer is no error here; the result is a copy of whatever remains, possibly
// empty.
Bytes ByteBuffer::TakeUpTo(std::size_t n) {
  CheckOpen();
  n = std::min(n, data_.size() - pos_);
  const auto first = data_.begin() + static_cast<std::ptrdiff_t>(pos_);
  pos_ += n;
  return Bytes(first, first + static_cast<std::ptrdiff_t>(n));
}

// The type of the argument sets the width on the wire, so changing a parameter type in a Write
// method changes the format.
template <typename T>
void ByteBuffer::WriteValue(T v) {
  StoreBigEndian(Reserve(sizeof(T)), v);
}

template <typename T>
T ByteBuffer::ReadValue() {
  return LoadBigEndian<T>(Take(sizeof(T)));
}

void ByteBuffer::WriteByte(std::uint8_t v) {
  WriteValue(v);
}
void ByteBuffer::WriteInt(std::int32_t v) {
  WriteValue(v);
}
void ByteBuffer::WriteUInt(std::uint32_t v) {
  WriteValue(v);
}
void ByteBuffer::WriteShort(std::int16_t v) {
  WriteValue(v);
}
void ByteBuffer::WriteUShort(std::uint16_t v) {
  WriteValue(v);
}
void ByteBuffer::WriteLong(std::int64_t v) {
  WriteValue(v);
}
void ByteBuffer::WriteFloat(float v) {
  WriteValue(v);
}
void ByteBuffer::WriteDouble(double v) {
  WriteValue(v);
}

void ByteBuffer::WriteString(std::string_view v) {
  CheckOpen();
  // The count field holds at most 65535; a longer text cannot be represented in this format.
  if (v.size() > kMaxStringBytes) {
    throw std::invalid_argument("ByteBuffer.WriteString: text of " + std::to_string(v.size()) +
                                " UTF-8 bytes is longer than 65535");
  }
  // Count and text are reserved together, so a full fixed buffer throws before either is written.
  // "abc" becomes 00 03 61 62 63 and moves the position by 5.
  std::uint8_t* at = Reserve(2 + v.size());
  StoreBigEndian(at, static_cast<std::uint16_t>(v.size()));
  // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!v.empty()) std::memcpy(at + 2, v.data(), v.size());
}

// Writes no count, so the reader has to know the length by other means.
void ByteBuffer::WriteRawBytes(ByteView v) {
  std::uint8_t* at = Reserve(v.size());
  if (!v.empty()) std::memcpy(at, v.data(), v.size());
}

void ByteBuffer::WriteBytes(ByteView v) {
  CheckOpen();
  if (v.size() > 0xFFFFFFFFu) throw std::invalid_argument("ByteBuffer.WriteBytes: more than 4 GiB");
  // Same layout as WriteString, but with a four-byte count.
  std::uint8_t* at = Reserve(4 + v.size());
  StoreBigEndian(at, static_cast<std::uint32_t>(v.size()));
  if (!v.empty()) std::memcpy(at + 4, v.data(), v.size());
}

std::uint8_t ByteBuffer::ReadByte() {
  return ReadValue<std::uint8_t>();
}
std::int32_t ByteBuffer::ReadInt32() {
  return ReadValue<std::int32_t>();
}
std::int16_t ByteBuffer::ReadShort() {
  return ReadValue<std::int16_t>();
}
std::uint16_t ByteBuffer::ReadUShort() {
  return ReadValue<std::uint16_t>();
}
std::int64_t ByteBuffer::ReadLong() {
  return ReadValue<std::int64_t>();
}
float ByteBuffer::ReadFloat() {
  return ReadValue<float>();
}
double ByteBuffer::ReadDouble() {
  return ReadValue<double>();
}

std::string ByteBuffer::ReadString() {
  const std::uint16_t count = ReadUShort();
  const Bytes body = TakeUpTo(count);
  // The count is in bytes, so the text is cut out first and its UTF-8 repaired afterwards; the
  // repair does not affect the position.
  return RepairUtf8(AsText(body));
}

Bytes ByteBuffer::ReadBytes() {
  // The four count bytes are consumed first, and stay consumed if the count turns out negative and
  // the overload throws.
  return ReadBytes(ReadInt32());
}

Bytes ByteBuffer::ReadBytes(std::int64_t count) {
  CheckOpen();
  if (count < 0) throw std::invalid_argument("ByteBuffer.ReadBytes: negative count");
  // Clamped to what remains before anything is allocated.
  return TakeUpTo(static_cast<std::size_t>(count));
}

}  // namespace zt::net

/*
 * Walks CBOR bytes from front to back with a single position, handing out strings as views. Each
 * read starts by decoding an item's head, then takes the content that head announces. Map and
 * Array open a container, and the caller alternates Next with reading one item, or a key and its
 * value, until Next returns false. That last call also lowers the depth, so containers must be
 * finished innermost first.
 */
#include "platform/assets/cbor_reader.hpp"

#include <limits>

#include "platform/assets/payload_codec.hpp"

namespace zt::platform {
namespace {

// Major types, the top three bits of an item's first byte; kBreak is a whole byte instead.
constexpr std::uint8_t kUnsigned = 0;
constexpr std::uint8_t kNegative = 1;
constexpr std::uint8_t kByteString = 2;
constexpr std::uint8_t kTextString = 3;
constexpr std::uint8_t kArray = 4;
constexpr std::uint8_t kMap = 5;
constexpr std::uint8_t kTag = 6;
constexpr unsigned char kBreak = 0xFF;

// Simple values the library reader accepts too: false, true, null and the three float widths.
bool IsAcceptedSimple(std::uint8_t info) {
  return (info >= 20 && info <= 22) || (info >= 25 && info <= 27);
}

}  // namespace

// The low five bits hold the value itself below 24, or say that 1, 2, 4 or 8 big-endian bytes
// follow. For 0x19 0x01 0x00 the major type is 0 and the info 25, so two bytes are taken and the
// value is 256.
CborReader::Head CborReader::ReadHead() {
  if (AtEnd()) throw BundleFormatError("document ends early");
  const auto initial = static_cast<unsigned char>(bytes_[at_++]);
  Head head;
  head.major = static_cast<std::uint8_t>(initial >> 5);
  head.info = static_cast<std::uint8_t>(initial & 0x1F);
  if (head.info < 24) {
    head.value = head.info;
  } else if (head.info <= 27) {
    for (char c : Take(std::uint64_t{1} << (head.info - 24)))
      head.value = (head.value << 8) | static_cast<unsigned char>(c);
  } else if (head.info == 31) {
    head.indefinite = true;
  } else {
    throw BundleFormatError("reserved item header");
  }
  return head;
}

CborReader::Head CborReader::ReadHeadOf(std::uint8_t major, const char* expected) {
  const Head head = ReadHead();
  if (head.major != major) throw BundleFormatError(expected);
  return head;
}

CborReader::Items CborReader::Open(const Head& head) {
  if (++depth_ > kMaxCborDepth) throw BundleFormatError("document nested too deeply");
  return {head.value, head.indefinite};
}

CborReader::Items CborReader::Map() {
  return Open(ReadHeadOf(kMap, "a map was expected"));
}

CborReader::Items CborReader::Array() {
  return Open(ReadHeadOf(kArray, "an array was expected"));
}

bool CborReader::Next(Items& items) {
  // If an indefinite container runs out of bytes without a break, this returns true and the
  // caller's next read throws "document ends early".
  if (items.indefinite ? at_ < bytes_.size() && static_cast<unsigned char>(bytes_[at_]) == kBreak
                       : items.left == 0) {
    if (items.indefinite) ++at_;
    --depth_;
    return false;
  }
  if (!items.indefinite) --items.left;
  return true;
}

std::string_view CborReader::Take(std::uint64_t length) {
  // Compared with what remains, because at_ + length could wrap for a huge 64-bit length.
  if (length > bytes_.size() - at_) throw BundleFormatError("document ends early");
  const std::string_view out = bytes_.substr(at_, static_cast<std::size_t>(length));
  at_ += static_cast<std::size_t>(length);
  return out;
}

std::string_view CborReader::Text() {
  const Head head = ReadHeadOf(kTextString, "a text string was expected");
  if (head.indefinite) throw BundleFormatError("a text string in pieces was not expected here");
  return Take(head.value);
}

std::string_view CborReader::Bytes() {
  const Head head = ReadHeadOf(kByteString, "a byte string was expected");
  if (head.indefinite) throw BundleFormatError("a byte string in pieces was not expected here");
  return Take(head.value);
}

std::int64_t CborReader::Integer() {
  const Head head = ReadHead();
  if ((head.major != kUnsigned && head.major != kNegative) || head.indefinite)
    throw BundleFormatError("a whole number was expected");
  // One limit serves both signs: a negative item stores n for -1 - n, so 4 means -5 and the
  // largest accepted n gives exactly the smallest int64.
  if (head.value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    throw BundleFormatError("number out of range");
  const auto value = static_cast<std::int64_t>(head.value);
  return head.major == kUnsigned ? value : -1 - value;
}

void CborReader::SkipString(const Head& head) {
  if (!head.indefinite) {
    Take(head.value);
    return;
  }
  // Running out of bytes also enters the loop, so ReadHead throws instead of the break being
  // looked for past the end. Pieces must be definite strings of the same major type.
  while (at_ >= bytes_.size() || static_cast<unsigned char>(bytes_[at_]) != kBreak) {
    const Head chunk = ReadHead();
    if (chunk.major != head.major || chunk.indefinite) throw BundleFormatError("damaged string piece");
    Take(chunk.value);
  }
  ++at_;
}

// Recurses for nested items; Open counts each level, so the depth limit also bounds the recursion.
void CborReader::Skip() {
  const Head head = ReadHead();
  switch (head.major) {
    case kUnsigned:
    case kNegative:
      if (head.indefinite) throw BundleFormatError("damaged number");
      return;
    case kByteString:
    case kTextString:
      SkipString(head);
      return;
    case kArray:
    case kMap: {
      Items items = Open(head);
      while (Next(items)) {
        // Unlike Text, this accepts a key in pieces, since its content is not needed.
        if (head.major == kMap) SkipString(ReadHeadOf(kTextString, "map keys must be text"));
        Skip();
      }
      return;
    }
    case kTag:
      throw BundleFormatError("tagged items are not read");
    default:
      // ReadHead has already taken a float's bytes, so nothing is left to pass over. A break where
      // an item should stand has info 31 and is refused here.
      if (!IsAcceptedSimple(head.info)) throw BundleFormatError("unexpected simple value");
      return;
  }
}

}  // namespace zt::platform

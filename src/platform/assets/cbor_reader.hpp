#pragma once
// A forward reader over CBOR bytes for documents of a known shape, such as the bundle table. Strings
// come out as views into the bytes, so reading copies nothing. Nesting is limited as in
// cbor_document.hpp. Anything unexpected throws BundleFormatError.
#include <cstdint>
#include <string_view>

#include "platform/assets/cbor_document.hpp"

namespace zt::platform {

class CborReader {
 public:
  // What is left of an open map or array: pairs or items, or until the break when indefinite.
  struct Items {
    std::uint64_t left = 0;
    bool indefinite = false;
  };

  explicit CborReader(std::string_view bytes) : bytes_(bytes) {}

  bool AtEnd() const { return at_ == bytes_.size(); }

  // Opens a map or an array, one level deeper.
  Items Map();
  Items Array();
  // True when the open container has another pair or item; at its end, closes it.
  bool Next(Items& items);

  // Definite-length text and byte strings.
  std::string_view Text();
  std::string_view Bytes();
  // A whole number of either sign that fits in 64 bits.
  std::int64_t Integer();
  // Passes over one item of any kind, nested ones included.
  void Skip();

 private:
  struct Head {
    std::uint8_t major = 0;
    std::uint8_t info = 0;
    std::uint64_t value = 0;  // the count, length or number; unset when indefinite
    bool indefinite = false;
  };

  Head ReadHead();
  Head ReadHeadOf(std::uint8_t major, const char* expected);
  Items Open(const Head& head);
  std::string_view Take(std::uint64_t length);
  void SkipString(const Head& head);

  std::string_view bytes_;
  std::size_t at_ = 0;
  std::size_t depth_ = 0;
};

}  // namespace zt::platform

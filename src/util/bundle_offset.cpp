#include "util/bundle_offset.hpp"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "platform/native/transforms.hpp"
#include "util/errors.hpp"

namespace zt::util {
namespace {

struct NativeState {
  NativeLookup lookup;
  zt_native_transform escape = nullptr;
  zt_native_transform strip = nullptr;
};

NativeState& Native() {
  static NativeState state;
  return state;
}

// Resolved once; a library without the export fails on every call, not only the first.
zt_native_transform Resolve(zt_native_transform& slot, const char* name) {
  if (slot) return slot;
  NativeState& native = Native();
  zt_native_transform found = native.lookup ? native.lookup(name) : zt_native_find(name);
  if (!found) throw UtilError(std::string("the native library has no transform \"") + name + "\"");
  slot = found;
  return slot;
}

Bytes Apply(zt_native_transform& slot, const char* name, ByteView content) {
  if (content.empty()) return Bytes(content.begin(), content.end());
  std::string out = platform::ApplyNative(Resolve(slot, name), ToText(content));
  return ToBytes(out);
}

}  // namespace

unsigned char* BundleOffset::escape(const unsigned char* content, std::int32_t len, std::int32_t* outlen) {
  return Resolve(Native().escape, "escape")(content, len, outlen);
}

unsigned char* BundleOffset::strip(const unsigned char* content, std::int32_t len, std::int32_t* outlen) {
  return Resolve(Native().strip, "strip")(content, len, outlen);
}

Bytes BundleOffset::Escape(ByteView content) {
  return Apply(Native().escape, "escape", content);
}

Bytes BundleOffset::Strip(ByteView content) {
  return Apply(Native().strip, "strip", content);
}

std::int32_t BundleOffset::ComputeHash(ByteView data) {
  std::uint32_t h = 2166136261u;
  for (std::uint8_t b : data) {
    h ^= b;
    h *= 16777619u;
  }
  // Sums in unsigned arithmetic (wrap-around without overflow), right shifts on the signed
  // value so the sign bit is copied in.
  auto shr = [](std::uint32_t v, int n) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(v) >> n);
  };
  h += h << 13;
  h ^= shr(h, 7);
  h += h << 3;
  h ^= shr(h, 17);
  h += h << 5;
  return static_cast<std::int32_t>(h);
}

namespace {

// How many bytes of the escaped file name make the prefix.
std::int32_t PrefixLength(ByteView escaped) {
  if (escaped.empty()) return 0;
  std::int32_t h = BundleOffset::ComputeHash(escaped);
  // Negation without an overflow check: the smallest value stays negative.
  std::int32_t m = h == std::numeric_limits<std::int32_t>::min() ? h : (h < 0 ? -h : h);
  if (escaped.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw RangeError("bundle name too long");
  std::int32_t n = m % static_cast<std::int32_t>(escaped.size());
  return n <= 0 ? 0 : n;
}

std::string_view FileStem(std::string_view path) {
  auto slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  auto dot = path.find_last_of('.');
  if (dot != std::string_view::npos) path = path.substr(0, dot);
  return path;
}

}  // namespace

Bytes BundleOffset::NameBytes(std::string_view name) {
  Bytes escaped = Escape(AsciiBytes(FileStem(name)));
  escaped.resize(static_cast<std::size_t>(PrefixLength(escaped)));
  return escaped;
}

std::int32_t BundleOffset::Offset(std::string_view name) {
  // NameBytes without its copies: every bundle load asks. An ASCII name is its own ASCII form.
  const std::string_view stem = FileStem(name);
  const bool ascii =
      std::all_of(stem.begin(), stem.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii || stem.empty() ||
      stem.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    return static_cast<std::int32_t>(NameBytes(name).size());
  std::int32_t outLength = 0;
  const std::unique_ptr<unsigned char, decltype(&zt_native_free)> out(
      escape(reinterpret_cast<const unsigned char*>(stem.data()), static_cast<std::int32_t>(stem.size()),
             &outLength),
      &zt_native_free);
  // No output keeps the input, as Escape does.
  const ByteView escaped =
      out && outLength > 0 ? ByteView(out.get(), static_cast<std::size_t>(outLength)) : AsBytes(stem);
  return PrefixLength(escaped);
}

void BundleOffset::SetNativeLookup(NativeLookup lookup) {
  NativeState& native = Native();
  native.lookup = std::move(lookup);
  native.escape = nullptr;
  native.strip = nullptr;
}

std::string FileNameWithoutExtension(std::string_view path) {
  return std::string(FileStem(path));
}

Bytes AsciiBytes(std::string_view text) {
  Bytes out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<std::uint8_t>(text[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    // Length of a well-formed sequence starting here, 0 when it is not one.
    std::size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                         : c >= 0xE0 && c <= 0xEF ? 3
                         : c >= 0xF0 && c <= 0xF4 ? 4
                                                  : 0;
    bool valid = length != 0 && i + length <= text.size();
    std::uint32_t cp = length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
    for (std::size_t k = 1; valid && k < length; ++k) {
      auto next = static_cast<std::uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (valid && ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
                  (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))))
      valid = false;
    if (!valid) {
      out.push_back('?');
      ++i;
      continue;
    }
    out.push_back('?');
    if (cp > 0xFFFF) out.push_back('?');  // a surrogate pair is two units
    i += length;
  }
  return out;
}

}  // namespace zt::util

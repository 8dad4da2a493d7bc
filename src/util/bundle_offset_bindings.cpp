// Script bindings of the bundle-offset members of Zentharo.Util. Byte arrays are Lua strings.
// The raw transforms take (content, len) and return the output bytes (nil when there is none)
// and the output length, the out-parameter coming back as the second result.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>

#include "lua/kit.hpp"
#include "util/bundle_offset.hpp"
#include "util/errors.hpp"
#include "util/util.hpp"

namespace zt::util {
namespace {

using RawTransform = unsigned char* (*)(const unsigned char*, std::int32_t, std::int32_t*);

std::tuple<std::optional<Bytes>, std::int32_t> CallRaw(RawTransform transform, std::string_view content,
                                                       std::int32_t len) {
  if (len < 0 || static_cast<std::size_t>(len) > content.size())
    throw RangeError("len must lie between 0 and the length of content");
  std::int32_t outlen = 0;
  std::unique_ptr<unsigned char, decltype(&zt_native_free)> out(
      transform(reinterpret_cast<const unsigned char*>(content.data()), len, &outlen), &zt_native_free);
  if (outlen <= 0 || !out) return {std::nullopt, 0};
  return {Bytes(out.get(), out.get() + outlen), outlen};
}

}  // namespace

void RegisterBundleOffsetBindings(lua_State* L) {
  lua::ClassBinder<Util>(L, "Zentharo", "Util")
      .Static("escape", [](std::string_view content,
                           std::int32_t len) { return CallRaw(&BundleOffset::escape, content, len); })
      .Static("strip", [](std::string_view content,
                          std::int32_t len) { return CallRaw(&BundleOffset::strip, content, len); })
      .Static("Escape", [](std::string_view content) { return BundleOffset::Escape(AsBytes(content)); })
      .Static("Strip", [](std::string_view content) { return BundleOffset::Strip(AsBytes(content)); })
      .Static("ComputeHash", [](std::string_view data) { return BundleOffset::ComputeHash(AsBytes(data)); })
      .Static("NameBytes", [](std::string_view name) { return BundleOffset::NameBytes(name); })
      .Static("Offset", [](std::string_view name) { return BundleOffset::Offset(name); });
}

}  // namespace zt::util

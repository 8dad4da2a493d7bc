#pragma once
// Bundle-file offsets and the native transforms, as members of Util for the framework and the
// scripts. Every bundle file starts with a prefix whose length comes from the file's name, so
// both the loader and whatever writes bundle files compute Offset(name) the same way.
//
// "escape" and "strip" come from the native library (platform/native/transforms.h): an
// obfuscation, not protection.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <lua.hpp>

#include "platform/native/transforms.h"
#include "util/bytes.hpp"

namespace zt::util {

// Where the native transforms are looked up; the default is the process's native library.
using NativeLookup = std::function<zt_native_transform(const char* name)>;

class BundleOffset {
 public:
  // Direct calls of the native transforms (resolved on first use and kept). The result is a
  // buffer for zt_native_free, or null with *outlen 0 when there is no output.
  static unsigned char* escape(const unsigned char* content, std::int32_t len, std::int32_t* outlen);
  static unsigned char* strip(const unsigned char* content, std::int32_t len, std::int32_t* outlen);

  // `content` through the transform; empty input comes back without a native call, and no
  // output keeps the input.
  static Bytes Escape(ByteView content);
  static Bytes Strip(ByteView content);

  // FNV-1a of 32 bits, then a final mix done on signed values with arithmetic right shifts.
  static std::int32_t ComputeHash(ByteView data);

  // The prefix that precedes the data of the bundle file `name`: the first
  // |ComputeHash(E)| mod |E| bytes of E, E being the escaped ASCII file name without folder
  // and last extension.
  static Bytes NameBytes(std::string_view name);
  static std::int32_t Offset(std::string_view name);

  // Tests replace the native library; an empty lookup restores the default. Both forget the
  // transforms resolved so far.
  static void SetNativeLookup(NativeLookup lookup);
};

// The file name of `path` without its folders and its last extension ("a/b/c.x.bundle" ->
// "c.x", ".bundle" -> ""). Folders end at "/" or "\".
std::string FileNameWithoutExtension(std::string_view path);

// `text` (UTF-8) as ASCII: one byte per UTF-16 unit, "?" for every unit outside ASCII and for
// every byte that is not valid UTF-8.
Bytes AsciiBytes(std::string_view text);

// Adds the members above to Zentharo.Util (escape, strip, Escape, Strip, ComputeHash, NameBytes,
// Offset).
void RegisterBundleOffsetBindings(lua_State* L);

}  // namespace zt::util

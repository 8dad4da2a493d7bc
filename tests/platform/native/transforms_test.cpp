/*
 * Checks the native byte transforms both through their C signature and through the string wrappers
 * around them. A transform that has nothing to change returns a null buffer and length 0, and
 * ApplyNative then hands back the input. StoreArchive and RecoverArchive form a round trip:
 * storing adds four bytes in front and changes the body, recovering restores the plain bytes.
 */
#include "platform/native/transforms.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace zt::platform {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

TEST(NativeTransforms, EscapeIsTheIdentityWithoutAnOutputBuffer) {
  // The last name needs its explicit length 2, because a string built from the bare literal would
  // end at the zero byte.
  for (const std::string& name :
       {std::string("xyz"), std::string("abc"), std::string("Android_1.2"), std::string("\0\xff", 2)}) {
    // Starting at -1 shows that the 0 checked below was written by the call.
    std::int32_t outLength = -1;
    unsigned char* out = escape(reinterpret_cast<const unsigned char*>(name.data()),
                                static_cast<std::int32_t>(name.size()), &outLength);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(outLength, 0);
    EXPECT_EQ(ApplyNative(&escape, name), name);
  }
}

TEST(NativeTransforms, StripUndoesUnstripForAnyBytes) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  // The inputs cover a single byte, a zip-like header, all 256 byte values and a length of 70000,
  // which does not fit in 16 bits.
  for (const std::string& plain :
       {std::string("x"), std::string("PK\x03\x04zip-ish", 11), all, std::string(70000, 'a')}) {
    const std::string stored = StoreArchive(plain);
    EXPECT_EQ(stored.size(), plain.size() + 4);
    EXPECT_NE(stored.substr(4), plain) << "the stored form must not show the archive as it is";
    EXPECT_EQ(RecoverArchive(stored), plain);
  }
}

TEST(NativeTransforms, StripLeavesUnmarkedOrTooShortInputAsItIs) {
  const std::string zip = Bytes({'P', 'K', 3, 4, 1, 2, 3});
  struct Case {
    const char* what;
    std::string input;
  } cases[] = {
      {"plain zip", zip},
      {"mark only", std::string("ZTLS")},
      {"shorter than the mark", std::string("ZT")},
      {"mark with other case", std::string("ztls") + zip},
  };
  // Input is recognised only with the exact mark and at least one byte behind it: "ZTLS" alone has
  // 4 bytes and stays, and the lower-case mark stays although 7 bytes follow it.
  for (const auto& c : cases) {
    std::int32_t outLength = -1;
    unsigned char* out = strip(reinterpret_cast<const unsigned char*>(c.input.data()),
                               static_cast<std::int32_t>(c.input.size()), &outLength);
    EXPECT_EQ(out, nullptr) << c.what;
    EXPECT_EQ(outLength, 0) << c.what;
    EXPECT_EQ(RecoverArchive(c.input), c.input) << c.what;
  }
}

TEST(NativeTransforms, BadArgumentsGiveNoOutput) {
  const unsigned char byte = 1;
  // The length starts at 7 so that each refused call must reset it to 0. Without a length pointer
  // there is nowhere to report a size, so even a valid byte gives null.
  for (zt_native_transform t : {&escape, &strip, &unstrip}) {
    std::int32_t outLength = 7;
    EXPECT_EQ(t(nullptr, 4, &outLength), nullptr);
    EXPECT_EQ(outLength, 0);
    outLength = 7;
    EXPECT_EQ(t(&byte, -1, &outLength), nullptr);
    EXPECT_EQ(outLength, 0);
    EXPECT_EQ(t(&byte, 1, nullptr), nullptr);
  }
  // Null is the normal "no output" result, so freeing it must do nothing.
  zt_native_free(nullptr);
}

TEST(NativeTransforms, EmptyInputSkipsTheCallAndMissingTransformIsAnError) {
  // Empty text stays empty even when storing, so the four extra bytes are added only to non-empty
  // archives.
  EXPECT_EQ(ApplyNative(&strip, ""), "");
  EXPECT_EQ(StoreArchive(""), "");
  EXPECT_THROW(ApplyNative(nullptr, "x"), std::invalid_argument);
}

TEST(NativeTransforms, ExportsAreFoundByName) {
  EXPECT_EQ(zt_native_find("escape"), &escape);
  EXPECT_EQ(zt_native_find("strip"), &strip);
  EXPECT_EQ(zt_native_find("unstrip"), &unstrip);
  // Lookup is case-sensitive, and an empty or null name gives null just as an unknown one does.
  EXPECT_EQ(zt_native_find("Strip"), nullptr);
  EXPECT_EQ(zt_native_find(""), nullptr);
  EXPECT_EQ(zt_native_find(nullptr), nullptr);
}

}  // namespace
}  // namespace zt::platform

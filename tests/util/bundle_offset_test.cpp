/*
 * Tests the prefix that a bundle's name puts in front of its content, and the native transforms
 * behind it. A path is cut to its file name without extension, turned into ASCII and escaped; the
 * hash of the escaped bytes, modulo their number, gives the offset, and that many leading bytes
 * are the prefix. Strip is the other transform and recovers a stored archive. Both are found by
 * name through a replaceable lookup, which the tests use to put in their own. The last tests reach
 * the same functions from Lua.
 */
#include "util/bundle_offset.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "lua/kit.hpp"
#include "platform/native/transforms.hpp"
#include "util/errors.hpp"

namespace zt::util {
namespace {

std::string Text(const Bytes& bytes) {
  return ToText(bytes);
}

// A transform that answers every input with the same bytes, as a native library would: a
// buffer from the C allocator.
template <const char* kOutput>
unsigned char* Constant(const unsigned char*, std::int32_t, std::int32_t* outLength) {
  // The length is taken without the terminating zero, which is not part of the output.
  const auto size = static_cast<std::int32_t>(std::strlen(kOutput));
  auto* out = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(size)));
  std::memcpy(out, kOutput, static_cast<std::size_t>(size));
  *outLength = size;
  return out;
}
// A template argument of pointer type needs an object with static storage, so the text is a named
// array and not a literal.
constexpr char kXyz[] = "xyz";

class BundleOffsetTest : public ::testing::Test {
 protected:
  // The lookup is static and would reach the next test. One test installs a lambda that refers to
  // its own local map, which must not be called after that test.
  void TearDown() override { BundleOffset::SetNativeLookup({}); }
};

TEST_F(BundleOffsetTest, HashIsFnv1aWithSignedFinalMix) {
  struct Case {
    std::string data;
    std::int32_t hash;
  };
  // The first value is negative because bit 31 is set: 0xFDEDA503 is 4260209923, and less 2^32
  // that is -34757373.
  const Case cases[] = {
      {"abc", -34757373},  // 0xFDEDA503: the arithmetic shifts matter (unsigned mix: 0x02062503)
      {"xyz", 102274912},  // 0x06189760
      {"", -1494218850},   // the mix of the offset basis alone
  };
  for (const auto& c : cases)
    EXPECT_EQ(BundleOffset::ComputeHash(AsBytes(c.data)), c.hash) << '"' << c.data << '"';
}

// Escape leaves these names as they are, so hash and length are those of the plain file name. The
// offset is the remainder of the hash without its sign. A name with nothing before its extension
// has length 0 and gives offset 0 with no division.
TEST_F(BundleOffsetTest, OffsetComesFromTheFileNameWithIdentityEscape) {
  struct Case {
    std::string name;
    std::string prefix;
  };
  const Case cases[] = {
      {"a/b/xyz.bundle", "x"},  // 102274912 mod 3 = 1
      {"xyz", "x"},
      {"abc.bundle", ""},  // 34757373 mod 3 = 0
      {".bundle", ""},     // empty file name
      {"", ""},
      {"dir/", ""},
      {"ui\\xyz.bundle", "x"},  // a backslash ends a folder too
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(BundleOffset::NameBytes(c.name)), c.prefix) << c.name;
    EXPECT_EQ(BundleOffset::Offset(c.name), static_cast<std::int32_t>(c.prefix.size())) << c.name;
  }
}

TEST_F(BundleOffsetTest, FoldersAndTheLastExtensionDoNotCount) {
  const std::string names[] = {"ui/main_0123456789abcdef", "Android_1.2.3", "a/b/c.bundle",
                               "ui/ui/main/bg.png_ab12"};
  EXPECT_EQ(BundleOffset::Offset("a/b/c.bundle"), BundleOffset::Offset("c.bundle"));
  // Only the last extension is cut: "Android_1.2.3" loses ".3" and "Android_1.2.zip" loses ".zip",
  // so both are hashed as "Android_1.2".
  EXPECT_EQ(BundleOffset::Offset("Bundles/Android/Android_1.2.3"), BundleOffset::Offset("Android_1.2.zip"));
  EXPECT_EQ(Text(BundleOffset::NameBytes("Android_1.2.3")), "Android_1");  // 9 of 11 bytes
  EXPECT_EQ(BundleOffset::Offset("ui/ui/main/bg.png_ab12"), BundleOffset::Offset("bg"));
  // As a remainder, the offset is at least 0 and below the length of the name, so the prefix is
  // never the whole name.
  for (const auto& name : names) {
    std::int32_t offset = BundleOffset::Offset(name);
    EXPECT_GE(offset, 0) << name;
    EXPECT_LT(offset, static_cast<std::int32_t>(FileNameWithoutExtension(name).size())) << name;
  }
}

TEST_F(BundleOffsetTest, FileNameWithoutExtension) {
  // A dot in a folder name is no extension, so "a.b/c" gives "c". A trailing dot counts as an
  // empty extension and is cut.
  const std::map<std::string, std::string> cases = {
      {"a/b/c.x.bundle", "c.x"}, {"c.bundle", "c"}, {".bundle", ""}, {"noext", "noext"}, {"a.b/c", "c"},
      {"trailing.", "trailing"}, {"", ""},
  };
  for (const auto& [path, stem] : cases) EXPECT_EQ(FileNameWithoutExtension(path), stem) << path;
}

// The number of question marks matters, since it changes the length and so the offset. A valid
// character gives one per UTF-16 unit, a malformed sequence one per byte.
TEST_F(BundleOffsetTest, NonAsciiBecomesQuestionMarks) {
  EXPECT_EQ(Text(AsciiBytes("ab")), "ab");
  EXPECT_EQ(Text(AsciiBytes("a\xC3\xA9z")), "a?z");          // U+00E9: one unit
  EXPECT_EQ(Text(AsciiBytes("\xE4\xB8\xAD")), "?");          // U+4E2D: one unit
  EXPECT_EQ(Text(AsciiBytes("\xF0\x9F\x98\x80!")), "?\?!");  // U+1F600: a surrogate pair
  EXPECT_EQ(Text(AsciiBytes("\xFF\xC3")), "??");             // not UTF-8: one per byte
  EXPECT_EQ(Text(AsciiBytes("\xE0\x80\x80")), "???");        // overlong form
}

TEST_F(BundleOffsetTest, EscapeOutputDecidesThePrefix) {
  // Replaces only "escape"; other names still go to the library's own lookup.
  BundleOffset::SetNativeLookup([](const char* name) -> zt_native_transform {
    return std::string_view(name) == "escape" ? &Constant<kXyz> : zt_native_find(name);
  });
  // Whatever the name, the escaped bytes are "xyz", so the prefix is their first byte.
  EXPECT_EQ(Text(BundleOffset::NameBytes("folder/abc.bundle")), "x");
  // Escape returns the transform's output whole; cutting it to the prefix is done by NameBytes.
  // There "abc" alone would have offset 0, but the hash is taken over "xyz", whose offset is 1.
  EXPECT_EQ(Text(BundleOffset::Escape(AsBytes("anything"))), "xyz");
}

// A transform with no output: the input is kept.
unsigned char* NoOutput(const unsigned char*, std::int32_t, std::int32_t* outLength) {
  *outLength = 0;
  // A null pointer with length 0 is how a transform says it has no output, so nothing is
  // allocated.
  return nullptr;
}

// Offset is asked on every bundle load and takes a shorter way than NameBytes; both must agree
// whatever the transform answers and whatever the name holds.
TEST_F(BundleOffsetTest, OffsetIsTheLengthOfTheNamePrefix) {
  // The null entry stands for the library's own transform, as the lambda below passes the request
  // on in that case. The others answer with fixed bytes or with nothing.
  const zt_native_transform transforms[] = {nullptr, &Constant<kXyz>, &NoOutput};
  // The names cover both separators, bytes outside ASCII, valid and not, and the shortest cases:
  // no name at all and a single byte.
  const std::string names[] = {"ui/main_0123456789abcdef",
                               "Android_1.2.3",
                               "a\\b/xyz.bundle",
                               "ui/\xE4\xB8\xADtext_ab12",
                               "dir/\xFFname.x",
                               ".bundle",
                               "",
                               "x"};
  for (const auto transform : transforms) {
    BundleOffset::SetNativeLookup([transform](const char* name) -> zt_native_transform {
      return transform && std::string_view(name) == "escape" ? transform : zt_native_find(name);
    });
    for (const auto& name : names)
      EXPECT_EQ(BundleOffset::Offset(name), static_cast<std::int32_t>(BundleOffset::NameBytes(name).size()))
          << name;
  }
}

TEST_F(BundleOffsetTest, TransformsAreResolvedOnceAndEmptyInputNeedsNone) {
  std::map<std::string, int> lookups;
  // Counts the requests for each name. The count below would be 0 if a transform resolved before
  // this call were still in use.
  BundleOffset::SetNativeLookup([&](const char* name) {
    ++lookups[name];
    return zt_native_find(name);
  });
  // Empty input is answered before a transform is looked up, so the map has to stay empty up to
  // here.
  EXPECT_TRUE(BundleOffset::Escape({}).empty());
  EXPECT_TRUE(BundleOffset::Strip({}).empty());
  EXPECT_TRUE(lookups.empty());
  // Three offsets ask for "escape" once: the function found is kept for later calls.
  for (int i = 0; i < 3; ++i) BundleOffset::Offset("ui/xyz.bundle");
  EXPECT_EQ(lookups["escape"], 1);
}

TEST_F(BundleOffsetTest, MissingExportFailsAtFirstUse) {
  // Installing a lookup that finds nothing raises no error by itself. The failure comes with the
  // first call that has bytes to transform.
  BundleOffset::SetNativeLookup([](const char*) -> zt_native_transform { return nullptr; });
  EXPECT_TRUE(BundleOffset::Escape({}).empty());
  EXPECT_THROW(BundleOffset::Offset("ui/xyz.bundle"), UtilError);
  EXPECT_THROW(BundleOffset::Strip(AsBytes("data")), UtilError);
  EXPECT_EQ(BundleOffset::Offset(".bundle"), 0);  // nothing to escape, no native call
}

TEST_F(BundleOffsetTest, StripRecoversTheStoredArchiveAndKeepsOtherBytes) {
  const std::string zip = "PK\x03\x04 archive bytes";
  const std::string stored = platform::StoreArchive(zip);
  // If storing changed nothing, the next check would pass even with a Strip that only returns its
  // input.
  ASSERT_NE(stored, zip);
  EXPECT_EQ(Text(BundleOffset::Strip(AsBytes(stored))), zip);
  // Bytes that are not a stored archive give no output, so they come back as they were.
  EXPECT_EQ(Text(BundleOffset::Strip(AsBytes(zip))), zip);
}

// Repeats the main checks through Lua and inherits the reset of the lookup from its base class.
class BundleOffsetLuaTest : public BundleOffsetTest {
 protected:
  void SetUp() override { RegisterBundleOffsetBindings(state_.L()); }
  template <class R>
  R Run(std::string_view code) {
    // The leading "=" makes Lua use the rest as the chunk's name in messages as it stands.
    return lua::Run<R>(state_.L(), code, "=chunk");
  }
  lua::StateOwner state_;
};

TEST_F(BundleOffsetLuaTest, MembersOnUtil) {
  EXPECT_EQ(Run<int>("return Zentharo.Util.Offset('Bundles/Android/xyz.bundle')"), 1);
  EXPECT_EQ(Run<std::string>("return Zentharo.Util.NameBytes('a/xyz.bundle')"), "x");
  EXPECT_EQ(Run<int>("return Zentharo.Util.ComputeHash('abc')"), -34757373);
  EXPECT_EQ(Run<std::string>("return Zentharo.Util.Escape('abc')"), "abc");
  const std::string stored = platform::StoreArchive("zip!");
  // The bytes are pushed with their length and passed as a global, because binary data may hold
  // zeros and does not fit well into a quoted script text.
  lua_pushlstring(state_.L(), stored.data(), stored.size());
  lua_setglobal(state_.L(), "stored");
  EXPECT_EQ(Run<std::string>("return Zentharo.Util.Strip(stored)"), "zip!");
}

TEST_F(BundleOffsetLuaTest, RawTransformsReturnOutputAndLength) {
  // The raw function shows what the transform answered: nil and 0 for "no output". Util.Escape
  // above hides this and returns its input "abc".
  auto [none, noneLength] =
      Run<std::tuple<std::optional<std::string>, int>>("return Zentharo.Util.escape('abc', 3)");
  EXPECT_FALSE(none.has_value());
  EXPECT_EQ(noneLength, 0);

  const std::string stored = platform::StoreArchive("zip!");
  lua_pushlstring(state_.L(), stored.data(), stored.size());
  lua_setglobal(state_.L(), "stored");
  auto [out, length] = Run<std::tuple<std::string, int>>("return Zentharo.Util.strip(stored, #stored)");
  EXPECT_EQ(out, "zip!");
  EXPECT_EQ(length, 4);

  // The length comes from the script, so it is checked against the text: "abc" has 3 bytes, and 4
  // would read past them. A negative length is refused too.
  EXPECT_THROW(Run<int>("return Zentharo.Util.escape('abc', 4)"), lua::LuaError);
  EXPECT_THROW(Run<int>("return Zentharo.Util.escape('abc', -1)"), lua::LuaError);
  // A nil name is an error and is not taken as an empty name, which would give 0.
  EXPECT_THROW(Run<int>("return Zentharo.Util.Offset(nil)"), lua::LuaError);
}

}  // namespace
}  // namespace zt::util

// Bundle tables written by another writer: the checksum is right, so only the table reader stands
// between an odd or broken table and the loader.
#include <gtest/gtest.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

#include "bundle_test_support.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/assets/builder.hpp"
#include "platform/assets/bundle_format.hpp"
#include "platform/assets/cbor_document.hpp"

namespace zt::platform::testing {
namespace {

using nlohmann::json;
using namespace std::string_view_literals;

// Lowest byte first: 0x01020304 becomes 04 03 02 01.
std::string U32(std::uint32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return out;
}

// A whole bundle around `body`, with a checksum that matches it.
std::string WithHeader(const std::string& body) {
  // The inner call with a null buffer returns zlib's starting value.
  const auto crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(body.data()),
                         static_cast<uInt>(body.size()));
  // The checksum covers the body alone, so the header fields in front of it do not affect it.
  return std::string(kBundleMagic) + U32(kBundleVersion) + U32(static_cast<std::uint32_t>(body.size())) +
         U32(static_cast<std::uint32_t>(crc)) + body;
}

std::string Cbor(const json& doc) {
  const auto bytes = json::to_cbor(doc);
  return std::string(bytes.begin(), bytes.end());
}

// type is taken as json so that cases can pass text, fractions or negative numbers. binary_t makes
// data a CBOR byte string; a plain std::string would be encoded as text, which the reader refuses.
json Entry(const std::string& path, json type, const std::string& name, const std::string& data) {
  return {{"path", path},
          {"type", std::move(type)},
          {"name", name},
          {"data", json::binary_t({data.begin(), data.end()})}};
}

json Table(json entries) {
  return {{"name", "t_1"}, {"entries", std::move(entries)}};
}

// CBOR text string of a short key.
std::string Key(std::string_view key) {
  // The length fits in the header byte only up to 23: "name" gives 0x64. Longer keys would need a
  // different header.
  std::string out(1, static_cast<char>(0x60 + key.size()));
  out += key;
  return out;
}

// Views carry their length, so a part may contain zero bytes when it is a std::string or an sv
// literal; a bare literal would stop at its first zero.
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto part : parts) out += part;
  return out;
}

// `depth` nested one-item arrays around a zero.
std::string Nested(std::size_t depth) {
  // Depth 2 gives 81 81 00. No closing bytes are needed, as each array states its count.
  return std::string(depth, '\x81') + '\x00';
}

class BundleTable : public BundleTest {
 protected:
  // Overwrites the same file on each call and clears the console after writing, so Errors()
  // reflects this load alone.
  std::shared_ptr<AssetBundle> Load(const std::string& body) {
    WriteFileAtomically(dir / "t", WithHeader(body));
    Console().ClearEntries();
    return AssetBundle::LoadFromFile(Path("t"));
  }
};

// A table whose last key holds `value`.
std::string TableWith(std::string_view key, std::string_view value) {
  // 0xa3 opens a map of exactly three pairs and 0x81 an array of one entry. The first two pairs
  // are valid, so whether the table loads depends on the last one.
  return Join({"\xa3", Key("name"), Key("t_1"), Key("entries"), "\x81", Cbor(Entry("a.txt", 1, "a", "hello")),
               Key(key), value});
}

// Unknown keys must be passed over whatever they hold. The outer map counts as one level of
// nesting, so kMaxCborDepth - 1 arrays inside it land exactly on the limit.
TEST_F(BundleTable, OtherWritersTablesLoad) {
  const std::string text = Cbor(Entry("a.txt", 1, "a", "hello"));
  json extras = Entry("a.txt", 1, "a", "hello");
  extras["extra"] = {{"nested", {1.5, -7, nullptr, true, json::binary_t({1, 2})}}};
  struct Case {
    const char* what;
    std::string body;
  } cases[] = {
      {"keys beside the known ones",
       Cbor({{"name", "t_1"}, {"v", {{"x", json::array()}}}, {"entries", {extras}}})},
      // The last of a repeated key counts.
      {"indefinite lengths and a repeated key", Join({"\xbf", Key("name"), Key("old"), Key("name"),
                                                      Key("t_1"), Key("entries"), "\x9f", text, "\xff\xff"})},
      {"strings in pieces where they are passed over",
       TableWith("note", Join({"\x7f", Key("ab"), Key("c"), "\xff"}))},
      {"nesting at the limit", TableWith("deep", Nested(kMaxCborDepth - 1))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto bundle = Load(c.body);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->Name(), "t_1");
    auto asset = bundle->LoadAsset<TextAsset>("a");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->Text(), "hello");
    EXPECT_TRUE(Errors().empty());
    // Every case uses the bundle name t_1, so the next load would be refused while this one is
    // still loaded.
    bundle->Unload(true);
  }
}

// Each broken body must give no bundle, one error line and nothing on the loaded list.
TEST_F(BundleTable, BrokenTablesLoadAsNoneWithOneError) {
  // Starts from an entry that loads and removes one key, so the missing key is the only possible
  // cause of failure.
  const auto entryWithout = [](const char* key) {
    json entry = Entry("a.txt", 1, "a", "hello");
    entry.erase(key);
    return Cbor(Table({entry}));
  };
  // The lengths of eight 0xff bytes stand for 2^64 - 1: a reader has to compare them with the
  // bytes left, since adding one to a position would wrap around and reserving that much would
  // fail. A million nested arrays would exhaust the stack of a recursive reader that did not stop
  // at the limit; kMaxCborDepth arrays plus the outer map are just one level too many.
  struct Case {
    const char* what;
    std::string body;
  } cases[] = {
      {"empty body", ""},
      {"not a map", Cbor(json::array({1, 2}))},
      {"no name", Cbor({{"entries", json::array()}})},
      {"no entries", Cbor({{"name", "t_1"}})},
      {"entries not an array", Cbor({{"name", "t_1"}, {"entries", {{"a", 1}}}})},
      {"name not text", Cbor({{"name", 5}, {"entries", json::array()}})},
      {"entry without data", entryWithout("data")},
      {"entry without path", entryWithout("path")},
      {"entry without type", entryWithout("type")},
      {"entry without name", entryWithout("name")},
      {"data as text", Cbor(Table({{{"path", "a"}, {"type", 1}, {"name", "a"}, {"data", "hello"}}}))},
      {"unknown type", Cbor(Table({Entry("a.txt", 99, "a", "x")}))},
      {"negative type", Cbor(Table({Entry("a.txt", -1, "a", "x")}))},
      {"type as text", Cbor(Table({Entry("a.txt", "1", "a", "x")}))},
      {"type as a float", Cbor(Table({Entry("a.txt", 1.5, "a", "x")}))},
      {"bytes after the document", Cbor(Table(json::array())) + '\x00'},
      {"string longer than the body", Join({"\xa1", Key("name"), "\x7b\xff\xff\xff\xff\xff\xff\xff\xff"})},
      {"array count past the body",
       Join({"\xa2", Key("name"), Key("t"), Key("entries"), "\x9b\xff\xff\xff\xff\xff\xff\xff\xff"})},
      {"unclosed indefinite map", Join({"\xbf", Key("name"), Key("t_1")})},
      {"tagged item", TableWith("tag", "\xc1\x00"sv)},
      {"reserved header", TableWith("r", "\x1c")},
      {"unexpected simple value", TableWith("s", "\xf7")},
      {"break outside a container", TableWith("b", "\xff")},
      {"number key", "\xa1\x01\x02"},
      {"piece of another kind", TableWith("note", "\x7f\x41x\xff")},
      {"nesting past the limit", TableWith("deep", Nested(kMaxCborDepth))},
      {"nesting far past the limit", TableWith("deep", Nested(1000000))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Load(c.body), nullptr);
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  }
}

}  // namespace
}  // namespace zt::platform::testing

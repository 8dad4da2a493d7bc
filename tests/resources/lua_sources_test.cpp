// Script sources through the script map, the protocol archive, the network archive, the string
// table switch, the plain file writers and the script bindings.
#include <gtest/gtest.h>

#include <filesystem>

#include "lua/kit.hpp"
#include "platform/assets/builder.hpp"
#include "platform/assets/builder_zip.hpp"
#include "platform/native/transforms.hpp"
#include "platform/ui/strings_source.hpp"
#include "resources/bundle_config.hpp"
#include "resources/errors.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/loaded_s_assets.hpp"
#include "resources/loading_fixture.hpp"
#include "resources/lua_bindings.hpp"
#include "support/forged_zip.hpp"
#include "util/bundle_offset.hpp"
#include "util/util.hpp"

namespace zt::resources {
namespace {

using platform::LogType;

// The explicit length 5 keeps the zero byte at the end of the first literal; built from the bare
// literal, the string would stop before it.
const std::string kProtocol = std::string("\x0a\x03pb\x00", 5) + "descriptor";

std::string Xml(const std::string& hello) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources><string name=\"hello\">" + hello +
         "</string></resources>";
}

// Takes the folder of the profile that will be booted, so that the package is built for the same
// platform. It adds scripts, protocol archives, a packed list and string tables to the small
// sample content.
PackageSpec ScriptContent(const std::string& platformFolder) {
  PackageSpec packageSpec = testing::SmallContent();
  packageSpec.platformName = platformFolder;
  packageSpec.scripts = {
      {"init.lua", "print('init')"}, {"net/network.lua", "return 'network'"}, {"net/gone.lua", "x"}};
  // The two archives reach the same entry in different ways. Here the name already starts with Lua
  // and uses backslashes, so the tests pass an empty prefix; prefixed.zip holds
  // gen/net/protocol.pb, and the tests pass "Lua/" to make it Lua/gen/net/protocol.pb.
  packageSpec.archives["backslashes.zip"] = {{"Lua\\gen\\net\\protocol.pb", kProtocol},
                                             {"Lua\\other.txt", "x"}};
  packageSpec.archives["prefixed.zip"] = {{"gen/net/protocol.pb", "prefixed"}};
  packageSpec.files["Lua/plain.txt"] = "not a zip archive";
  packageSpec.files["list.gz"] = util::ToText(util::Util::Zip(std::string_view("a=1")));
  packageSpec.assets.push_back(
      {"i18n/i18n_en", std::make_shared<platform::TextAsset>("i18n_en", Xml("Hello")), {}, {}});
  packageSpec.assets.push_back(
      {"i18n/i18n_fr", std::make_shared<platform::TextAsset>("i18n_fr", Xml("Bonjour")), {}, {}});
  // The resources element is not closed, so this table is found but does not parse, unlike a
  // language that has no table at all.
  packageSpec.assets.push_back(
      {"i18n/i18n_xx", std::make_shared<platform::TextAsset>("i18n_xx", "<resources>"), {}, {}});
  return packageSpec;
}

std::string Text(const util::Bytes& bytes) {
  return util::ToText(bytes);
}

// The desktop player, whose package files plain file access can open.
class LuaSourcesTest : public testing::LoadingTest {
 protected:
  void SetUp() override { StartIn(testing::PackageProfiles().back()); }
  void StartIn(const testing::Profile& profile) {
    // The string table is shared by the whole process, so it is emptied before the start and again
    // in TearDown; otherwise a translation from one test could satisfy the next.
    platform::StringsSource::Clear();
    // The package is built with net/gone.lua first and only the bytes of one bundle are swapped
    // afterwards. The rest of the package still describes that script, which gives the case of a
    // mapped script whose asset is absent.
    auto tree = BuildPackage(ScriptContent(profile.folder));
    // The script bundle "ldt/net" without the asset of net/gone.lua.
    const auto* net = tree.FindBundle("ldt/net");
    platform::BundleWriter writer("ldt/net");
    // Script assets are named by the MD5 of their path, so the replacement has to use the same key
    // for net/network.lua to be found.
    const std::string key = util::Util::MD5Path("net/network.lua");
    writer.Add(key, platform::TextAsset(key, "return 'network'"));
    // The new bytes go under the bundle's existing file and are written with the name bytes of its
    // hashed name, so the lookup by manifest still leads to them.
    tree.files[net->file] = writer.Bytes(util::ToText(util::BundleOffset::NameBytes(net->hashedName)));
    Start(tree, profile);
  }
  void TearDown() override { platform::StringsSource::Clear(); }
  static std::optional<std::string> Translated(const std::string& key) {
    return platform::StringsSource::Current().Get(key);
  }
};

TEST_F(LuaSourcesTest, ScriptsComeFromTheirScriptBundleByMapAndMd5Name) {
  EXPECT_EQ(Text(ResMgr::GetLuaFile("net/network.lua")), "return 'network'");
  EXPECT_EQ(Text(ResMgr::GetLuaFile("Net/Network.lua")), "return 'network'");  // looked up lower-cased
  EXPECT_EQ(Text(ResMgr::GetLuaFile("init.lua")), "print('init')");
  // Loaded without a count.
  EXPECT_TRUE(Loaded("ldt/net"));
  // -1 stands for no record at all; a record whose count had dropped to zero would give 0.
  EXPECT_EQ(Count("ldt/net"), -1);
  EXPECT_EQ(BundleConfig::LuaFileMap().count("net/network.lua"), 1u);
}

TEST_F(LuaSourcesTest, ScriptsThatCannotBeFoundAreEmpty) {
  const struct {
    std::string path;
    // nope.lua is not among the packaged scripts and net/gone.lua has lost its asset; both log one
    // line. xlua.util.lua comes back empty too, but must do so without an error line.
    int errorLines;
  } cases[] = {{"nope.lua", 1}, {"net/gone.lua", 1}, {"xlua.util.lua", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Cleared for each case, so that the count below covers this path alone.
    platform::Console().ClearEntries();
    EXPECT_TRUE(ResMgr::GetLuaFile(c.path).empty());
    EXPECT_EQ(CountLines(LogType::Error, "Lua not found: " + c.path), c.errorLines);
  }
}

// A successful preload replaces the descriptor read before, while one that finds nothing or raises
// keeps it. That is why "prefixed" is still expected after the missing archive, the plain text
// file and the path that climbs out.
TEST_F(LuaSourcesTest, ProtocolDescriptorFromTheScriptArchive) {
  EXPECT_EQ(ResMgr::GetPbFile(), std::nullopt);
  ResMgr::doPreloadLua("", "backslashes.zip");
  ASSERT_TRUE(ResMgr::GetPbFile());
  EXPECT_EQ(Text(*ResMgr::GetPbFile()), kProtocol);

  ResMgr::doPreloadLua("Lua/", "prefixed.zip");
  EXPECT_EQ(Text(*ResMgr::GetPbFile()), "prefixed");

  // Nowhere: nothing happens. Not a zip after strip: raised, the descriptor stays.
  ResMgr::doPreloadLua("", "missing.zip");
  EXPECT_THROW(ResMgr::doPreloadLua("", "plain.txt"), ResourceError);
  EXPECT_EQ(Text(*ResMgr::GetPbFile()), "prefixed");
  // Paths that leave the root are not found.
  ResMgr::doPreloadLua("", "../../etc/passwd");
  EXPECT_EQ(Text(*ResMgr::GetPbFile()), "prefixed");
}

// Runs the same content in the Android profile, where package files sit inside the APK-like zip
// and plain file access cannot open them.
class LuaSourcesAndroidTest : public LuaSourcesTest {
 protected:
  void SetUp() override { StartIn(testing::PackageProfiles().front()); }
};

TEST_F(LuaSourcesAndroidTest, AnArchiveOnlyInThePackageCannotBeRead) {
  EXPECT_ANY_THROW(ResMgr::doPreloadLua("", "backslashes.zip"));  // a "jar:" path
  EXPECT_EQ(ResMgr::GetPbFile(), std::nullopt);

  // Copied into the documents first, it is read from there.
  ResMgr::CopyFile("Lua/backslashes.zip");
  ResMgr::doPreloadLua("", "backslashes.zip");
  ASSERT_TRUE(ResMgr::GetPbFile());
  EXPECT_EQ(Text(*ResMgr::GetPbFile()), kProtocol);
}

TEST_F(LuaSourcesTest, DocumentArchiveWinsAndDamagedEntriesRaise) {
  const std::string stored =
      platform::StoreArchive(platform::ZipBytes({{"gen/net/protocol.pb", "from documents"}}, true));
  // The package has an archive of the same name whose entry reads "prefixed", so the text shows
  // which of the two was opened.
  WriteDocument("Lua/prefixed.zip", stored);
  ResMgr::doPreloadLua("Lua/", "prefixed.zip");
  EXPECT_EQ(Text(*ResMgr::GetPbFile()), "from documents");

  // One flipped byte of compressed data fails the entry's check.
  std::string zip = platform::ZipBytes({{"gen/net/protocol.pb", std::string(4096, 'p')}}, true);
  zip[40] = static_cast<char>(zip[40] ^ 0x55);
  WriteDocument("Lua/damaged.zip", platform::StoreArchive(zip));
  EXPECT_THROW(ResMgr::doPreloadLua("Lua/", "damaged.zip"), ResourceError);
}

// The sizes in a zip header are only claims. Each case forges one of them and expects a
// ResourceError whose text names the reason, so a case cannot pass by failing for some other
// cause.
TEST_F(LuaSourcesTest, ProtocolEntriesThatClaimTooMuchRaiseBeforeTheyAreAllocated) {
  const std::string entry = "gen/net/protocol.pb";
  struct Case {
    const char* name;
    zt::testing::ForgedZipEntry forged;
    std::string error;
  };
  const std::string where = "doPreloadLua: Lua/gen/net/protocol.pb of Lua/prefixed.zip: the entry ";
  // The limit of 67108864 bytes is 64 MiB. The first two claims exceed it and are refused on the
  // number alone; 2^63 does not fit a signed 64-bit integer, so a signed comparison would see it
  // as negative and let it through. The claim of 1000 bytes is within the limit and shows as false
  // only when the two real bytes run out.
  const Case cases[] = {
      {"claims just under 2 GiB",
       {.name = entry, .data = "pb", .declaredSize = (std::uint64_t{1} << 31) - 1},
       where + "declares 2147483647 bytes, past the limit of 67108864"},
      {"claims 2^63 bytes",
       {.name = entry, .data = "pb", .declaredSize = std::uint64_t{1} << 63, .zip64 = true},
       where + "declares 9223372036854775808 bytes, past the limit"},
      {"claims more than it holds",
       {.name = entry, .data = "pb", .declaredSize = 1000},
       where + "is shorter than its header says"},
      // The archive's own consistency check sees this one first.
      {"claims to store more than the archive",
       {.name = entry, .data = "pb", .declaredStoredSize = std::uint64_t{1} << 40, .zip64 = true},
       "doPreloadLua: Lua/prefixed.zip is not a zip archive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round overwrites the same document, which takes precedence over the intact prefixed.zip
    // of the package. Falling back to that one would leave a descriptor and fail the last check of
    // the loop.
    WriteDocument("Lua/prefixed.zip", platform::StoreArchive(zt::testing::ForgedZip(c.forged)));
    try {
      ResMgr::doPreloadLua("Lua/", "prefixed.zip");
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << "read";
    } catch (const ResourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
    EXPECT_EQ(ResMgr::GetPbFile(), std::nullopt);
  }
}

TEST_F(LuaSourcesTest, NetworkArchiveIsWrittenWholeOrNotAtAll) {
  Res().UpdateNet("aGVsbG8=");
  const auto file = Documents() / "Lua" / "clientNet.zip";
  EXPECT_EQ(temp().Read("persistent/Lua/clientNet.zip"), "hello");

  // This text is not valid base64, so the update fails; the file from the first call must keep its
  // content.
  EXPECT_ANY_THROW(Res().UpdateNet("%%%"));
  EXPECT_EQ(temp().Read("persistent/Lua/clientNet.zip"), "hello");
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    EXPECT_EQ(entry.path().filename(), "clientNet.zip");  // no temporary file left behind
}

TEST_F(LuaSourcesTest, PlainFileWritersAndReadersStayInsideTheirRoots) {
  ResMgr::WriteDocFile("notes/a.txt", util::AsBytes("note"));
  EXPECT_EQ(temp().Read("persistent/notes/a.txt"), "note");
  ResMgr::CopyFile("config.json");
  EXPECT_EQ(temp().Read("persistent/config.json"), "{}");
  // With this switch on, the path lookup answers from the documents folder, where CopyFile has
  // just put config.json. A file that is not there gives an empty path.
  KResourceModule::UseDocFiles = true;
  EXPECT_EQ(ResMgr::GetSteamingAssetPath("config.json"), KResourceModule::DocumentPath() + "config.json");
  EXPECT_EQ(ResMgr::GetSteamingAssetPath("absent.json"), "");

  // The paths climb out directly, are absolute, are empty, or climb out after going down:
  // a/../../b enters a, returns to the root and then leaves it. A check of the first path segment
  // alone would miss the last one.
  for (const char* path : {"../outside.txt", "/tmp/outside.txt", "", "a/../../b"}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(ResMgr::WriteDocFile(path, util::AsBytes("x")), PathOutsideRootError);
    EXPECT_THROW(ResMgr::CopyFile(path), PathOutsideRootError);
    platform::Console().ClearEntries();
    // The writers throw for such a path, but this reader reports it with an empty result and an
    // error line.
    EXPECT_EQ(ResMgr::LoadFileBytes(path, true), std::nullopt);
    EXPECT_GE(CountLines(LogType::Error, ""), 1);
  }
  // The documents folder is temp()/persistent, so ../outside.txt would have landed exactly here.
  EXPECT_FALSE(std::filesystem::exists(temp() / "outside.txt"));
}

TEST_F(LuaSourcesTest, ZippedFiles) {
  EXPECT_EQ(ResMgr::LoadAndUnzipFile("list.gz"), "a=1");
  EXPECT_EQ(ResMgr::LoadAndUnzipInAppFile("list.gz"), "a=1");
  // A missing file raises instead of giving empty text, so callers can tell it from an empty list.
  EXPECT_THROW(ResMgr::LoadAndUnzipFile("absent.gz"), ResourceError);
}

TEST_F(LuaSourcesTest, LanguageSwitchReadsTheStringTableThroughTheTypedCache) {
  Res().SetLanguage("en");
  EXPECT_EQ(Translated("hello"), "Hello");
  Res().SetLanguage("en");
  auto record = LoadedSAssets::Find<platform::TextAsset>("i18n/i18n_en");
  ASSERT_NE(record, nullptr);
  // The first call loads the table and holds one count; the repeated call finds the record and
  // adds another, 1 + 1 = 2.
  EXPECT_EQ(record->RefCount, 2u);  // the second call is a counted hit

  Res().SetLanguage("fr");
  EXPECT_EQ(Translated("hello"), "Bonjour");

  // No such table: an error line, the strings stay. A table that does not parse raises.
  Res().SetLanguage("de");
  EXPECT_EQ(CountLines(LogType::Error, "i18n/i18n_de"), 1);
  EXPECT_EQ(Translated("hello"), "Bonjour");
  // The new table has to parse before it replaces the current one, which is why the French strings
  // survive the exception.
  EXPECT_THROW(Res().SetLanguage("xx"), platform::StringTableError);
  EXPECT_EQ(Translated("hello"), "Bonjour");

  // Tables handed over by scripts come first; SetLanguage empties them.
  ResMgr::I18nList["i18n/custom"] = Xml("Hi");
  // ChangeLanguage takes the full table name, whereas SetLanguage builds i18n/i18n_<language> from
  // its argument. ScriptContent adds no asset i18n/custom, so "Hi" comes from the list.
  Res().ChangeLanguage("i18n/custom");
  EXPECT_EQ(Translated("hello"), "Hi");
  Res().SetLanguage("en");
  EXPECT_TRUE(ResMgr::I18nList.empty());
}

TEST_F(LuaSourcesTest, ScriptsFillTheStringTablesInPlaceAndSeeTheRecordsLive) {
  lua::StateOwner state;
  RegisterResourcesBindings(state);
  // The XML contains quotes and a line break, so it is handed over as a global instead of being
  // pasted into the chunk.
  lua::Stack<std::string>::Push(state, Xml("Hi"));
  lua_setglobal(state, "xml");
  lua::Run(state, R"(
    local R = Zentharo.ResMgr
    R.I18nList["i18n/custom"] = xml
    R.Instance:ChangeLanguage("i18n/custom")
  )",
           "=test");
  EXPECT_EQ(Translated("hello"), "Hi");
  try {
    lua::Run(state, "Zentharo.ResMgr.I18nList['i18n/bad'] = 5", "=test");
    ADD_FAILURE() << "a number was taken as a string table";
  } catch (const lua::LuaError& e) {
    EXPECT_EQ(e.Message(), "ResMgr.I18nList[\"i18n/bad\"]: string expected, got number");
  }
  // Only i18n/custom is left: the refused number must not leave an entry behind.
  EXPECT_EQ(ResMgr::I18nList.size(), 1u);

  // A view taken before a load shows the record the load makes; scripts cannot write it.
  auto counts = lua::Run<std::tuple<std::int64_t, std::int64_t, bool>>(state, R"(
    local R = Zentharo.ResMgr
    local refs = R.bundleRefs
    local before = #refs
    local texture = R.Instance:GetTexture2D("ui/common/icon.png")
    local after = #refs
    local written = pcall(function() refs.x = nil end)
    R.Instance:Release(texture)
    return before, after, written
  )",
                                                                       "=test");
  // The same refs value reads 0 before the load and 1 after it, so it is a live view and not a
  // copy. pcall returns false because the write to it raised.
  EXPECT_EQ(std::get<0>(counts), 0);
  EXPECT_EQ(std::get<1>(counts), 1);
  EXPECT_FALSE(std::get<2>(counts));
}

TEST_F(LuaSourcesTest, ScriptsReachTheMembersThroughTheBindings) {
  lua::StateOwner state;
  RegisterResourcesBindings(state);
  auto result = lua::Run<std::tuple<std::string, bool, bool, std::int64_t, bool>>(state, R"(
    local R = Zentharo.ResMgr
    local res = R.Instance
    local source = R.GetLuaFile("net/network.lua")
    local texture = res:GetTexture2D("ui/common/icon.png")
    local again = res:GetTexture2D("UI/Common/Icon.png")
    local info
    for name, record in pairs(R.bundleRefs) do info = record end
    local count = info.RefCount
    local released = res:Release(texture)
    res:Release(again)
    return source, rawequal(texture, again), released, count, texture.isAlive
  )",
                                                                                  "=test");
  // The results are read after both releases. The two spellings of the path gave the very same Lua
  // object, as rawequal ignores metamethods, and each call added a count, so info.RefCount was 2.
  // The first Release succeeds and leaves one count; the second drops the last one, after which
  // the texture is no longer alive and the bundle record is gone.
  EXPECT_EQ(std::get<0>(result), "return 'network'");
  EXPECT_TRUE(std::get<1>(result));
  EXPECT_TRUE(std::get<2>(result));
  EXPECT_EQ(std::get<3>(result), 2);
  EXPECT_FALSE(std::get<4>(result));
  EXPECT_TRUE(ResMgr::BundleRefs().empty());

  // Errors raised on the C++ side, for a table that is no asset and for a path outside the root,
  // must arrive as Lua errors.
  EXPECT_THROW(lua::Run(state, "Zentharo.ResMgr.Instance:Release({})", "=test"), lua::LuaError);
  EXPECT_THROW(lua::Run(state, "Zentharo.ResMgr.WriteDocFile('../x', 'y')", "=test"), lua::LuaError);
}

}  // namespace
}  // namespace zt::resources

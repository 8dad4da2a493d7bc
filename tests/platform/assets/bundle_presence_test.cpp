/*
 * Compares LoadFromFileIfPresent with the plain LoadFromFile for files that are absent, intact,
 * damaged or unreadable. The fixture prepares a good bundle, a folder, a named pipe and a file of
 * other content. Because loaded bundles are registered globally, the tests unload all of them
 * between runs; otherwise a second load would be refused for a different reason.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "bundle_test_support.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/assets/builder.hpp"

namespace zt::platform::testing {
namespace {

namespace fs = std::filesystem;

// Loading a bundle whose file may be absent: absence is learnt from the open, and must look
// exactly like a check that found nothing (no trace entry, no error line), while every other
// failure is reported as a plain load reports it.
class BundlePresence : public BundleTest {
 protected:
  void SetUp() override {
    BundleTest::SetUp();
    BundleWriter("p_1").Add("a.txt", TextAsset("a", "hello")).Write(dir / "p_1");
    fs::create_directories(dir / "folder");
    // Opening a pipe for reading normally blocks until a writer appears, so a load that used a
    // plain blocking open would hang the test here.
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    WriteFileAtomically(dir / "damaged", "not a bundle");
  }
};

TEST_F(BundlePresence, AbsentFilesAreMissingWithoutTraceOrError) {
  // Besides a missing name, these cover things that exist but are not regular files, a path below
  // a missing folder, and a path that treats the file p_1 as a folder.
  for (const std::string& path :
       {Path("none"), Path("folder"), Path("fifo"), Path("none/below"), Path("p_1/below")}) {
    SCOPED_TRACE(path);
    Trace().Clear();
    // Starts with the opposite of the expected value, so the call itself must set it.
    bool missing = false;
    EXPECT_EQ(AssetBundle::LoadFromFileIfPresent(path, 0, 0, missing), nullptr);
    EXPECT_TRUE(missing);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Trace().Size(), 0u);
  }
}

TEST_F(BundlePresence, PresentFilesLoadAndFailAsAPlainLoadDoes) {
  struct Case {
    std::string name;
    std::uint32_t crc;
    std::uint64_t offset;
    bool loads;
  };
  const Case cases[] = {
      {"p_1", 0, 0, true},
      {"damaged", 0, 0, false},
      {"p_1", 12345, 0, false},     // checksum mismatch
      {"p_1", 0, 1u << 20, false},  // offset past the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " crc " + std::to_string(c.crc) + " offset " + std::to_string(c.offset));
    // Both runs start from no loaded bundles, an empty console and an empty trace; leftovers from
    // one would spoil the comparison of errors and traces.
    AssetBundle::UnloadAllAssetBundles(true);
    Console().ClearEntries();
    Trace().Clear();
    // The plain load serves as the reference: its errors and trace are saved, then the second call
    // must reproduce them exactly.
    auto plain = AssetBundle::LoadFromFile(Path(c.name), c.crc, c.offset);
    const auto plainErrors = Errors();
    const auto plainTrace = Trace().Texts("assets");
    AssetBundle::UnloadAllAssetBundles(true);
    Console().ClearEntries();
    Trace().Clear();
    bool missing = true;
    auto present = AssetBundle::LoadFromFileIfPresent(Path(c.name), c.crc, c.offset, missing);
    EXPECT_FALSE(missing);
    EXPECT_EQ(present != nullptr, c.loads);
    EXPECT_EQ(plain != nullptr, c.loads);
    EXPECT_EQ(Errors(), plainErrors);
    EXPECT_EQ(Trace().Texts("assets"), plainTrace);
    if (present) {
      EXPECT_NE(present->LoadAsset<TextAsset>("a"), nullptr);
    }
  }
}

TEST_F(BundlePresence, DamagedDataIsToldApartFromOtherFailures) {
  struct Case {
    std::string name;
    std::uint32_t crc;
    std::uint64_t offset;
    bool loadedAlready;
    bool damaged;
  };
  const Case cases[] = {
      {"p_1", 0, 0, false, false},       {"damaged", 0, 0, false, true},
      {"p_1", 12345, 0, false, true},     // checksum mismatch
      {"p_1", 0, 1u << 20, false, true},  // offset past the end
      {"p_1", 0, 0, true, false},         // the same bundle is loaded already
      {"folder", 0, 0, false, false},     // not a file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " crc " + std::to_string(c.crc) + " offset " + std::to_string(c.offset));
    for (const bool ifPresent : {false, true}) {
      AssetBundle::UnloadAllAssetBundles(true);
      if (c.loadedAlready) {
        // The returned pointer is dropped, yet the bundle stays loaded, and that is what makes the
        // next load a refusal without damage.
        ASSERT_NE(AssetBundle::LoadFromFile(Path(c.name)), nullptr);
      }
      // Starting from the wrong answer proves that the load writes the flag in both directions,
      // not only when it finds damage.
      bool damaged = !c.damaged;
      bool missing = false;
      if (ifPresent) {
        AssetBundle::LoadFromFileIfPresent(Path(c.name), c.crc, c.offset, missing, &damaged);
      } else {
        AssetBundle::LoadFromFile(Path(c.name), c.crc, c.offset, &damaged);
      }
      EXPECT_EQ(damaged, c.damaged) << (ifPresent ? "if present" : "plain");
    }
  }
}

TEST_F(BundlePresence, AFileThatRefusesTheOpenIsAFailureNotAbsence) {
  if (::geteuid() == 0) GTEST_SKIP() << "file modes do not stop root";
  fs::permissions(dir / "p_1", fs::perms::none);
  bool missing = true;
  EXPECT_EQ(AssetBundle::LoadFromFileIfPresent(Path("p_1"), 0, 0, missing), nullptr);
  EXPECT_FALSE(missing);
  EXPECT_EQ(Errors().size(), 1u);
  // The attempt is traced here, whereas an absent file leaves no entry.
  EXPECT_EQ(Trace().Size(), 1u);
}

}  // namespace
}  // namespace zt::platform::testing

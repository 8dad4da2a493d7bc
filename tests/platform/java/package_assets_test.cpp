/*
 * Reads packaged files through a Java helper class and expects the same answers whether the
 * package is a zip or an unpacked folder. InstallPackageAssets takes either form and registers the
 * helper, whose methods take paths relative to the assets root and report failed reads as
 * JavaException. The parameterised tests run over both forms with one set of files; the setup
 * tests at the end cover installing, removing, damaged archives and archives replaced after
 * installing. The Java registry is shared between tests, so it has to be reset around them.
 */
#include "platform/java/package_assets.hpp"

#include <gtest/gtest.h>
#include <zip.h>

#include <map>

#include "platform/core/call_trace.hpp"
#include "support/forged_zip.hpp"
#include "support/temp_dir.hpp"

namespace zt::platform {
namespace {

using Files = std::map<std::string, std::string>;

// Writes an APK-like zip; a name ending in "/" is a directory entry.
void WriteZip(const std::filesystem::path& path, const Files& files) {
  int error = 0;
  // The truncate flag starts from an empty archive even when the file exists, so writing to the
  // same path again leaves no old entries behind.
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  // A fatal assertion may only stand in a function returning void, and it leaves this helper
  // alone; the calling test goes on.
  ASSERT_NE(zip, nullptr) << error;
  for (const auto& [name, content] : files) {
    if (name.ends_with("/")) {
      ASSERT_GE(zip_dir_add(zip, name.c_str(), ZIP_FL_ENC_UTF_8), 0);
      continue;
    }
    // The final 0 tells libzip not to free the buffer. It still points into the map, which
    // therefore has to live until zip_close has read it.
    zip_source_t* source = zip_source_buffer(zip, content.data(), content.size(), 0);
    ASSERT_NE(source, nullptr);
    ASSERT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
  }
  ASSERT_EQ(zip_close(zip), 0);  // copies the buffers, so `files` may go afterwards
}

// The binary entry gives its length of 3 because its first byte is zero and would otherwise end
// the text. The set also holds an empty file, a folder entry and one file outside assets, each for
// a case below.
const Files kPackage = {
    {"assets/version.txt", "1.2.3"}, {"assets/Bundles/Android/ui.bundle", std::string("\0\x01\x02", 3)},
    {"assets/empty.bin", ""},        {"assets/Bundles/", ""},
    {"lib/arm64/libgame.so", "elf"},
};

enum class Form { Zip, Folder };

class PackageAssetsTest : public ::testing::TestWithParam<Form> {
 protected:
  void SetUp() override {
    Java().Reset();
    Trace().Clear();
    if (GetParam() == Form::Zip) {
      WriteZip(dir / "game.apk", kPackage);
      InstallPackageAssets(dir / "game.apk");
    } else {
      for (const auto& [name, content] : kPackage) {
        // The prefix is cut before it is checked, and substr throws when the start lies past the
        // end, so every name in the set must be at least as long as "assets/".
        std::string relative = name.substr(std::string("assets/").size());
        if (!name.starts_with("assets/")) continue;
        if (name.ends_with("/"))
          std::filesystem::create_directories(dir / "root" / relative);
        else
          dir.Write("root/" + relative, content);
      }
      // Lies beside the installed root, so "../outside.txt" leads to a real file in the folder
      // form. A false answer then shows that the path was refused, not merely that nothing was
      // there.
      dir.Write("outside.txt", "secret");
      InstallPackageAssets(dir / "root");
    }
  }
  void TearDown() override { Java().Reset(); }

  testing::TempDir dir;
};

TEST_P(PackageAssetsTest, ExistenceOfPackagePaths) {
  JavaClass helper{std::string(kPackageAssetsClass)};
  struct Case {
    const char* path;
    bool exists;
  };
  // Paths are matched exactly as written: a leading slash, a backslash or different letter case is
  // not turned into a path that exists.
  const Case cases[] = {
      {"version.txt", true},
      {"Bundles/Android/ui.bundle", true},
      {"empty.bin", true},
      {"Version.txt", false},  // letter case matters, as on a device
      {"Bundles", false},      // a folder is not a file
      {"Bundles/", false},
      {"missing.txt", false},
      {"lib/arm64/libgame.so", false},  // outside the assets root of the zip
      {"../outside.txt", false},
      {"Bundles/../../outside.txt", false},
      {"/version.txt", false},
      {"", false},
      {"Bundles\\Android\\ui.bundle", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(helper.CallStatic<bool>("isAssetExists", c.path), c.exists) << "path: " << c.path;
}

TEST_P(PackageAssetsTest, ReadsBytesAndText) {
  JavaClass helper{std::string(kPackageAssetsClass)};

  EXPECT_EQ(helper.CallStatic<std::vector<std::uint8_t>>("getAssetBytes", "Bundles/Android/ui.bundle"),
            (std::vector<std::uint8_t>{0, 1, 2}));
  // An empty file gives an empty array, unlike a missing one, which throws.
  EXPECT_TRUE(helper.CallStatic<std::vector<std::uint8_t>>("getAssetBytes", "empty.bin").empty());
  EXPECT_EQ(helper.CallStatic<std::string>("getAssetString", "version.txt"), "1.2.3");
  // The first entry is the first read above: the trace was cleared in SetUp, and looking up the
  // helper class adds nothing before it.
  EXPECT_EQ(Trace().Texts("java").front(),
            "java:static com.zentharo.android.KFrameAndroidHelper.getAssetBytes(Ljava/lang/String;)[B"
            "(\"Bundles/Android/ui.bundle\")");
}

TEST_P(PackageAssetsTest, ReadingWhatIsNotThereIsAJavaError) {
  JavaClass helper{std::string(kPackageAssetsClass)};
  // The three ways of not being a file, namely absent, outside the root and a folder, all give the
  // same exception type, with the path as it was asked for.
  for (const char* path : {"missing.txt", "../outside.txt", "Bundles"}) {
    try {
      helper.CallStatic<std::vector<std::uint8_t>>("getAssetBytes", path);
      // Does not end the test, so the remaining paths are still tried.
      ADD_FAILURE() << path << ": read succeeded";
    } catch (const JavaException& e) {
      EXPECT_EQ(e.JavaType(), "java.io.FileNotFoundException") << path;
      EXPECT_EQ(e.Message(), path);
    }
  }
  EXPECT_THROW(helper.CallStatic<std::string>("getAssetString", "missing.txt"), JavaException);
  // Only the three helper methods exist, with their exact types.
  EXPECT_THROW(helper.CallStatic<std::string>("getAssetBytes", "version.txt"), JavaException);
  EXPECT_THROW(helper.CallStatic<bool>("isAssetExists", 1), JavaException);
  // A null text has the right type, so this call matches the method and still has to fail.
  EXPECT_THROW(helper.CallStatic<bool>("isAssetExists", kJavaNullString), JavaException);
}

// Names the two runs Zip and Folder, so a failure tells which form it came from.
INSTANTIATE_TEST_SUITE_P(Forms, PackageAssetsTest, ::testing::Values(Form::Zip, Form::Folder),
                         [](const auto& info) { return info.param == Form::Zip ? "Zip" : "Folder"; });

TEST(PackageAssetsSetup, MissingHelperClassIsClassNotFound) {
  testing::TempDir dir;
  WriteZip(dir / "game.apk", kPackage);
  InstallPackageAssets(dir / "game.apk");
  RemovePackageAssets();
  try {
    // The class lookup happens on construction, so the exception comes from here, before any
    // method is called.
    JavaClass helper{std::string(kPackageAssetsClass)};
    FAIL() << "the helper class was found";
  } catch (const JavaException& e) {
    EXPECT_EQ(e.JavaType(), "java.lang.ClassNotFoundException");
    EXPECT_EQ(e.ClassName(), kPackageAssetsClass);
  }
}

TEST(PackageAssetsSetup, UnreadablePackageFailsAtInstall) {
  testing::TempDir dir;
  dir.Write("broken.apk", "not a zip");
  // The error is raised by the install itself, for a file that is no zip as well as for one that
  // does not exist.
  EXPECT_THROW(InstallPackageAssets(dir / "broken.apk"), std::runtime_error);
  EXPECT_THROW(InstallPackageAssets(dir / "absent.apk"), std::runtime_error);
}

TEST(PackageAssetsSetup, EntriesThatClaimMoreThanTheyHoldAreAnIoError) {
  struct Case {
    const char* name;
    testing::ForgedZipEntry forged;
    const char* error;
  };
  // Each entry really holds the 4 bytes of "tiny". 0x7FFFFFFF still fits a Java array length, so
  // only reading shows that the data ends early. 2^63 is over that limit and is refused for its
  // size; it needs the zip64 form because the ordinary size field has 32 bits. With 2 declared,
  // the data runs on past the stated end.
  const Case cases[] = {
      {"claims 2 GiB - 1",
       {.name = "assets/a.bin", .data = "tiny", .declaredSize = 0x7FFFFFFF},
       "a.bin: the entry is shorter than its header says"},
      {"claims 2^63",
       {.name = "assets/a.bin", .data = "tiny", .declaredSize = 1ull << 63, .zip64 = true},
       "a.bin is too large for a Java array"},
      {"claims less",
       {.name = "assets/a.bin", .data = "tiny", .declaredSize = 2},
       "a.bin: the entry is longer than its header says"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    dir.Write("game.apk", testing::ForgedZip(c.forged));
    InstallPackageAssets(dir / "game.apk");
    JavaClass helper{std::string(kPackageAssetsClass)};
    try {
      helper.CallStatic<std::vector<std::uint8_t>>("getAssetBytes", "a.bin");
      ADD_FAILURE() << "read";
    } catch (const JavaException& e) {
      EXPECT_EQ(e.Message(), c.error);
    }
    // The folder is deleted at the end of each round, so the helper that reads from it is dropped
    // as well.
    Java().Reset();
  }
}

TEST(PackageAssetsSetup, ZipRebuiltInPlaceIsReadAsItIsNow) {
  testing::TempDir dir;
  WriteZip(dir / "game.apk", {{"assets/a.txt", "old"}});
  InstallPackageAssets(dir / "game.apk");
  // Rewrites the file after installing, without installing again. Both texts are 3 bytes long, so
  // the size of the entry gives no hint of the change, and b.txt can only be found by reading the
  // archive's new list of entries.
  WriteZip(dir / "game.apk", {{"assets/a.txt", "new"}, {"assets/b.txt", "b"}});

  JavaClass helper{std::string(kPackageAssetsClass)};
  EXPECT_EQ(helper.CallStatic<std::string>("getAssetString", "a.txt"), "new");
  EXPECT_TRUE(helper.CallStatic<bool>("isAssetExists", "b.txt"));
  Java().Reset();
}

}  // namespace
}  // namespace zt::platform

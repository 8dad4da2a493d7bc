/*
 * Checks how the version files and hot-update files in the documents folder are kept in line with
 * the package. CheckDelOldRes compares the package's version text with transfered_version.txt, the
 * record of the last alignment; a difference purges the downloaded files and rewrites both version
 * files. The other tests cover the status reset, replacing the version files, dropping one line of
 * the gzip-compressed version list, and which copy of version.txt is read. InstallHotUpdate lays
 * out the common starting state, and the tests then look at what survives on disk.
 */
#include "update/versions/version_files.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "resources/k_resource_module.hpp"
#include "sdk/java_calls.hpp"
#include "update/versions/file_version.hpp"
#include "update_fixture.hpp"
#include "util/errors.hpp"
#include "util/gzip.hpp"

// Last: <linux/fs.h> defines macros (BLOCK_SIZE) that clash with library headers.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace zt::update {
namespace {

namespace fs = std::filesystem;
using testing::ActivityCalls;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

// Sets or clears the immutable flag of a file, so even root cannot delete it; false where the file
// system or the process's rights do not allow it.
bool SetImmutable(const fs::path& file, bool on) {
  // Read access is enough here, as the flags are changed through ioctl and not by writing to the
  // file.
  int fd = ::open(file.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    // The current flags are read first and only the immutable bit is changed, so the file's other
    // attributes survive.
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}

// Lists one level only, and sorts because directory_iterator promises no order. The folder must
// exist, or the iterator throws.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class VersionFilesTest : public testing::UpdateTest {
 protected:
  // An installed hot update of 1.3.7 over a package aligned at `aligned`.
  void InstallHotUpdate(const std::optional<std::string>& aligned) {
    // The files cover each fate a purge can bring: dynamicres is kept, the rest of Bundles/Android
    // and both Pre folders go, and Lua lies outside the purged folders. Without an aligned version
    // no transfered_version.txt is written, which is the state of a first start.
    WriteDocument("version.txt", "1.3.7");
    if (aligned) WriteDocument("transfered_version.txt", *aligned);
    WriteDocument("Bundles/Android/dynamicres/avatar.png", "keep");
    WriteDocument("Bundles/Android/ui/main.bundle", "old");
    WriteDocument("Bundles/Android/ui/deep/more.bundle", "old");
    WriteDocument("Bundles/Android/loose.bundle", "old");
    WriteDocument("Bundles/Android/version_list", "old list");
    WriteDocument("PreHotUpdate/Bundles/Android/next.bundle", "pre");
    WriteDocument("PreReleaseUpdate/1.5.0/x.bundle", "pre");
    WriteDocument("Lua/clientNet.zip", "outside the bundles folder");
  }
};

TEST_F(VersionFilesTest, FirstStartAlignsTheDocumentsWithThePackage) {
  WritePackage("version.txt", "1.4.0\n");
  WriteDocument("Bundles/Android/ui/main.bundle", "downloaded");
  // Without a transfered_version.txt there is nothing to compare with, so the versions are aligned
  // and no file is purged, not even one that was downloaded.
  UpgradeCheck check = VersionFiles::CheckDelOldRes();
  EXPECT_FALSE(check.purged);
  EXPECT_EQ(check.inAppVersion->String, "1.4.0");
  EXPECT_EQ(check.localVersion->String, "1.4.0");
  // The record holds the trimmed text, while version.txt takes over the package's text with its
  // line break.
  EXPECT_EQ(ReadDocument("transfered_version.txt"), "1.4.0");
  EXPECT_EQ(ReadDocument("version.txt"), "1.4.0\n");
  EXPECT_TRUE(DocumentExists("Bundles/Android/ui/main.bundle"));
  EXPECT_THAT(ActivityCalls(), ::testing::IsEmpty());
}

TEST_F(VersionFilesTest, AnUpgradePurgesOnceAndReportsItsSteps) {
  WritePackage("version.txt", "1.4.0");
  InstallHotUpdate("1.3.0");
  UpgradeCheck check = VersionFiles::CheckDelOldRes();

  EXPECT_TRUE(check.purged);
  EXPECT_EQ(check.localVersion->String, "1.4.0");
  // The loose bundle and version_list go along with the ui folder; dynamicres is the only entry
  // that stays.
  EXPECT_THAT(Names(Documents() / "Bundles/Android"), ElementsAre("dynamicres"));
  EXPECT_EQ(ReadDocument("Bundles/Android/dynamicres/avatar.png"), "keep");
  EXPECT_FALSE(DocumentExists("PreHotUpdate"));
  EXPECT_FALSE(DocumentExists("PreReleaseUpdate"));
  EXPECT_TRUE(DocumentExists("Lua/clientNet.zip"));
  EXPECT_EQ(ReadDocument("transfered_version.txt"), "1.4.0");
  EXPECT_EQ(ReadDocument("version.txt"), "1.4.0");
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Log),
              Contains(HasSubstr("CheckDelOldRes inAppVersion: 1.4.0, installedVersion: 1.3.0")));

  // Each of the two steps makes three calls in a fixed order: the tracking event, the Firebase
  // event and the login_process step. Where only the start or a part is matched, the rest of the
  // arguments is left open.
  auto calls = ActivityCalls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_THAT(calls[0], StartsWith(R"(trackEvent(SS)V "resource_decompression1_begin", )"));
  EXPECT_EQ(calls[1], R"(requestFireBaseEvent(SSS)V "resource_decompression1_begin", "", "")");
  EXPECT_THAT(calls[2], StartsWith(R"(trackEvent(SS)V "login_process", )"));
  EXPECT_THAT(calls[2], HasSubstr(R"(\"step\": \"30_resource_decompression_begin\")"));
  EXPECT_THAT(calls[3], StartsWith(R"(trackEvent(SS)V "resource_decompression1_end", )"));
  EXPECT_EQ(calls[4], R"(requestFireBaseEvent(SSS)V "resource_decompression1_end", "", "")");
  EXPECT_THAT(calls[5], HasSubstr(R"(\"step\": \"40_resource_decompression1_end\")"));

  ASSERT_TRUE(FramesUntilReports(2));
  // Waiting for two reports alone would miss a third one still on its way, so the fixture runs
  // until idle before the total is checked.
  FramesUntilIdle();
  EXPECT_THAT(gate.endpoint.KeysOf("custom_loss"),
              UnorderedElementsAre("resource_decompression1_begin", "resource_decompression1_end"));
  EXPECT_EQ(gate.endpoint.Reports().size(), 2u);
}

TEST_F(VersionFilesTest, OnlyAChangedPackageVersionPurges) {
  struct Case {
    std::string aligned, package;
    bool purged;
  };
  // Both texts are trimmed before they are compared, so " 1.4.0 " matches "1.4.0\r\n". By contrast
  // 01.4.0 and 1.4.0 are equal as Version objects and still cause a purge.
  const Case cases[] = {{"1.4.0\n", "1.4.0", false},
                        {" 1.4.0 ", "1.4.0\r\n", false},
                        {"1.3.0", "1.4.0", true},
                        {"1.5.0", "1.4.0", true},    // a downgrade too
                        {"01.4.0", "1.4.0", true}};  // the texts decide, not the numbers
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aligned + " -> " + c.package);
    WritePackage("version.txt", c.package);
    // Laid out anew for each case, since a purge in the case before has removed the files and
    // rewritten version.txt.
    InstallHotUpdate(c.aligned);
    EXPECT_EQ(VersionFiles::CheckDelOldRes().purged, c.purged);
    EXPECT_EQ(DocumentExists("Bundles/Android/ui/main.bundle"), !c.purged);
    // Without a purge the hot update's own 1.3.7 stays in force, although the package says 1.4.0.
    EXPECT_EQ(ReadDocument("version.txt"), c.purged ? c.package : "1.3.7");
  }
}

TEST_F(VersionFilesTest, StatusResetKeepsTheDownloads) {
  WritePackage("version.txt", "1.4.0");
  InstallHotUpdate("1.4.0");
  // Removes the list and puts version.txt back to the package's version, 1.3.7 to 1.4.0 here;
  // bundles already downloaded and the PreHotUpdate folder stay.
  VersionFiles::CleanHotUpdateStatus();
  EXPECT_FALSE(DocumentExists("Bundles/Android/version_list"));
  EXPECT_TRUE(DocumentExists("Bundles/Android/ui/main.bundle"));
  EXPECT_TRUE(DocumentExists("PreHotUpdate/Bundles/Android/next.bundle"));
  EXPECT_EQ(ReadDocument("version.txt"), "1.4.0");
  EXPECT_EQ(Version::GetLocalVersion()->String, "1.4.0");
}

TEST_F(VersionFilesTest, VersionFilesAreReplacedWhole) {
  WritePackage("version.txt", "1.0.0");
  VersionFiles::SetLocalVersion("2.0.1");
  // The second call replaces a file that already exists; the first one had to create it.
  VersionFiles::SetLocalVersion("2.0.2");
  // Takes plain text and compresses it itself, so a caller must not pass gzip data.
  VersionFiles::SetLocalVersionList("a.bundle=0123=5\n");
  EXPECT_EQ(ReadDocument("version.txt"), "2.0.2");
  std::string gz = ReadDocument("Bundles/Android/version_list");
  auto text = util::GzipDecompress({reinterpret_cast<const std::uint8_t*>(gz.data()), gz.size()});
  EXPECT_EQ(std::string(text.begin(), text.end()), "a.bundle=0123=5\n");
  EXPECT_THAT(Names(Documents()), ElementsAre("Bundles", "version.txt")) << "no temporary file left behind";
  EXPECT_THAT(Names(Documents() / "Bundles/Android"), ElementsAre("version_list"));
}

TEST_F(VersionFilesTest, DroppingAnEntryKeepsEveryOtherLineAsItWas) {
  const auto listText = [this] {
    std::string gz = ReadDocument("Bundles/Android/version_list");
    auto text = util::GzipDecompress({reinterpret_cast<const std::uint8_t*>(gz.data()), gz.size()});
    return std::string(text.begin(), text.end());
  };
  VersionFiles::DropLocalVersionListEntry("Bundles/Android/ui.bundle");
  EXPECT_FALSE(DocumentExists("Bundles/Android/version_list")) << "no list is made";

  // Mixes line ends, leaves the last line without one and puts "ab" before "a", so that a match by
  // prefix or a rewrite of the line ends would show.
  VersionFiles::SetLocalVersionList("ab=1=1\nBundles/Android/ui.bundle=2=2\r\na=3=3");
  struct Case {
    const char* name;
    const char* after;
  };
  // The cases build on each other, as the list is not reset between them. Dropping "a" from
  // "ab=1=1\na=3=3" leaves "ab=1=1\n": the whole name up to the equals sign has to match, and the
  // line break before the dropped line stays.
  const Case cases[] = {
      {"absent", "ab=1=1\nBundles/Android/ui.bundle=2=2\r\na=3=3"},
      {"Bundles/Android/ui.bundle", "ab=1=1\na=3=3"},
      {"a", "ab=1=1\n"},
  };
  for (const auto& c : cases) {
    VersionFiles::DropLocalVersionListEntry(c.name);
    EXPECT_EQ(listText(), c.after) << c.name;
  }
  WriteDocument("Bundles/Android/version_list", "not gzip");
  EXPECT_THROW(VersionFiles::DropLocalVersionListEntry("a"), VersionListError);
}

TEST_F(VersionFilesTest, LocalVersionPrefersTheDocumentCopyWhileDocumentsOverride) {
  WritePackage("version.txt", "1.0.0");
  WriteDocument("version.txt", "1.2.0");
  EXPECT_EQ(Version::GetLocalVersion()->String, "1.2.0");
  EXPECT_EQ(Version::GetInAppVersion()->String, "1.0.0");
  // With this switch off the local version comes from the package, even though the documents hold
  // a newer copy. It is static state, so it is switched on again before the next checks.
  resources::KResourceModule::UseDocFiles = false;
  EXPECT_EQ(Version::GetLocalVersion()->String, "1.0.0");
  resources::KResourceModule::UseDocFiles = true;
  fs::remove(Package() / "version.txt");
  // The in-app version never falls back to the documents copy, which still exists here; the local
  // version fails only once both copies are gone.
  EXPECT_THROW(Version::GetInAppVersion(), std::exception);
  fs::remove(Documents() / "version.txt");
  EXPECT_THROW(Version::GetLocalVersion(), std::exception);
}

TEST_F(VersionFilesTest, APurgeThatCannotDeleteAFileNamesIt) {
  WritePackage("version.txt", "1.4.0");
  InstallHotUpdate("1.3.0");
  const fs::path stuck = Documents() / "Bundles/Android/ui/deep/more.bundle";
  // Taking away write permission would not stop root, so the file is pinned by its flag. Where
  // that is not possible the test is skipped, as the failure cannot be brought about.
  if (!SetImmutable(stuck, true)) GTEST_SKIP() << "this file system cannot pin a file";
  try {
    VersionFiles::CleanHotUpdateRes();
    ADD_FAILURE() << "the purge reported success";
  } catch (const util::FileSystemError& e) {
    EXPECT_THAT(e.what(), HasSubstr(stuck.string()));
  }
  // Cleared again because an immutable file could not be deleted with the rest of the test's
  // folder either.
  SetImmutable(stuck, false);
  // As the record still says 1.3.0, the next CheckDelOldRes sees a difference from 1.4.0 and
  // purges again.
  EXPECT_EQ(ReadDocument("transfered_version.txt"), "1.3.0") << "nothing realigned after a failed purge";
}

}  // namespace
}  // namespace zt::update

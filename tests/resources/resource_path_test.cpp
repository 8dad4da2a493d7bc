/*
 * Checks how ResourcePath finds and reads files in the documents and in the package, on the
 * Android and desktop profiles. The fixture boots a package with one marked text file and one gzip
 * list, and tests add documents beside it. Lookups and reads answer null for a file that is absent
 * or outside its root, while the unsafe forms just build a path. Console lines and the call trace
 * show which route a read took, so tests clear them before the calls they count.
 */
#include "resources/resource_path.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/call_trace.hpp"
#include "platform/java/package_assets.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/resource_fixture.hpp"
#include "util/errors.hpp"
#include "util/gzip.hpp"
#include "util/md5.hpp"

namespace zt::resources {
namespace {

using platform::LogType;
using Text = ResourcePath::OptionalText;

// The UTF-8 byte order mark. Content reads are expected to drop it, while the MD5 is taken over
// the bytes with it.
const std::string kBom = "\xEF\xBB\xBF";

std::string Gzip(const std::string& text) {
  return util::ToText(util::GzipCompress(util::AsBytes(text)));
}

class ResourcePathTest : public testing::ResourceTest {
 protected:
  // Has to run before a path is read, since it starts the engine. The package holds a/b.txt, which
  // reads as "packaged" once the mark is dropped, and a/list.gz, which unzips to one line.
  void BootWith(const testing::Profile& profile) {
    PackageSpec packageSpec;
    packageSpec.files = {{"a/b.txt", kBom + "packaged"}, {"a/list.gz", Gzip("name=md5=1\n")}};
    Boot(BuildPackage(packageSpec), profile);
  }
  // Joins with a plain slash, so a name such as ../x stays as written and can be compared with the
  // unsafe form.
  std::string DocumentFile(const std::string& rel) const { return Documents().string() + "/" + rel; }
};

TEST_F(ResourcePathTest, AndroidReadsThePackageThroughTheJavaHelper) {
  BootWith(testing::PackageProfiles()[0]);
  // Drops the calls made while booting, so that only the reads below are counted.
  platform::Trace().Clear();
  // On Android the checked lookup returns the relative name, and only the unsafe form gives the
  // full jar address.
  EXPECT_EQ(ResourcePath("a/b.txt").PathInApp(), "a/b.txt");
  EXPECT_EQ(ResourcePath("a/b.txt").UnsafePathInApp(),
            "jar:file://" + PackageLocation().string() + "!/assets/a/b.txt");
  EXPECT_EQ(ResourcePath("a/b.txt").InAppContent(), "packaged");
  EXPECT_EQ(ResourcePath("a/list.gz").InAppUnzipContent(), "name=md5=1\n");
  EXPECT_EQ(ResourcePath("a/missing.txt").InAppContent(), std::nullopt);

  const std::string helper = "java:static " + std::string(platform::kPackageAssetsClass);
  int byteReads = 0;
  // The plain and the unzip read give one call each, 2 in all. The missing file and the path
  // lookups must not ask for bytes.
  for (const auto& call : platform::Trace().Texts("java"))
    if (call.starts_with(helper + ".getAssetBytes")) ++byteReads;
  EXPECT_EQ(byteReads, 2) << "both contents come from the helper's bytes";
}

// Runs the TEST_P cases below once for each package profile, so their expectations must hold for
// zip and folder alike.
class ResourcePathProfileTest : public ResourcePathTest,
                                public ::testing::WithParamInterface<testing::Profile> {};

TEST_P(ResourcePathProfileTest, CurrentPathTakesTheDocumentCopyOnlyWhileDocumentsOverride) {
  BootWith(GetParam());
  WriteDocument("a/b.txt", "document");
  const ResourcePath path("a/b.txt");
  // The package path differs by profile, a relative name on Android and a full path on desktop, so
  // it is read here rather than spelled out. The assertion keeps the comparison below from passing
  // with null on both sides.
  const Text inApp = path.PathInApp();
  ASSERT_TRUE(inApp.has_value());

  // The switch is static, so the test sets both values itself and does not lean on the initial
  // one.
  KResourceModule::UseDocFiles = false;
  EXPECT_EQ(path.CurrentPath(), inApp);
  KResourceModule::UseDocFiles = true;
  EXPECT_EQ(path.CurrentPath(), DocumentFile("a/b.txt"));
  // Without a document copy the package answers in both modes.
  EXPECT_EQ(ResourcePath("a/list.gz").CurrentPath(), ResourcePath("a/list.gz").PathInApp());
  EXPECT_EQ(ResourcePath("a/none.txt").CurrentPath(), std::nullopt);
}

TEST_P(ResourcePathProfileTest, DocumentReads) {
  BootWith(GetParam());
  WriteDocument("doc/plain.txt", kBom + "text");
  WriteDocument("doc/list.gz", Gzip("a=b=1\n"));

  EXPECT_EQ(ResourcePath("doc/plain.txt").PathInDocument(), DocumentFile("doc/plain.txt"));
  EXPECT_EQ(ResourcePath("doc/plain.txt").DocumentContent(), "text");
  EXPECT_EQ(ResourcePath("doc/list.gz").DocumentUnzipContent(), "a=b=1\n");
  // Bytes that are not gzip raise an error. Null is kept for a file that is not there, as the
  // missing path below shows.
  EXPECT_THROW(ResourcePath("doc/plain.txt").DocumentUnzipContent(), util::DataFormatError);

  const Text md5 = ResourcePath("doc/plain.txt").DocumentMD5();
  ASSERT_TRUE(md5.has_value());
  // The digest covers the stored bytes, including the mark that DocumentContent removes, so it
  // matches the file and not the text.
  EXPECT_EQ(*md5, util::Md5Hex(util::AsBytes(kBom + "text")));
  EXPECT_EQ(md5->find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(md5->size(), 32u);

  const ResourcePath missing("doc/missing.txt");
  EXPECT_EQ(missing.PathInDocument(), std::nullopt);
  EXPECT_EQ(missing.DocumentContent(), std::nullopt);
  EXPECT_EQ(missing.DocumentUnzipContent(), std::nullopt);
  EXPECT_EQ(missing.DocumentMD5(), std::nullopt);
  EXPECT_EQ(missing.UnsafePathInDocument(), DocumentFile("doc/missing.txt"));
}

TEST_P(ResourcePathProfileTest, PathsLeavingTheRootFindNothing) {
  BootWith(GetParam());
  // This file really exists, one level above the documents folder, so a null answer shows that the
  // path was refused and not merely that nothing was found.
  WriteDocument("../x", "outside");
  const ResourcePath outside("../x");
  const std::pair<const char*, std::function<Text()>> reads[] = {
      {"PathInDocument", [&] { return outside.PathInDocument(); }},
      {"PathInApp", [&] { return outside.PathInApp(); }},
      {"CurrentPath", [&] { return outside.CurrentPath(); }},
      {"DocumentContent", [&] { return outside.DocumentContent(); }},
      {"InAppContent", [&] { return outside.InAppContent(); }},
      {"DocumentUnzipContent", [&] { return outside.DocumentUnzipContent(); }},
      {"InAppUnzipContent", [&] { return outside.InAppUnzipContent(); }},
      {"DocumentMD5", [&] { return outside.DocumentMD5(); }},
  };
  for (const auto& [name, read] : reads) {
    SCOPED_TRACE(name);
    // Cleared for each read, so the count of 1 belongs to that read alone. CurrentPath too may log
    // just one line, although it can answer from either root.
    platform::Console().ClearEntries();
    EXPECT_EQ(read(), std::nullopt);
    EXPECT_EQ(CountLines(LogType::Error, "Resource path leaves its root: ../x"), 1);
  }
  // The unsafe forms test nothing, so they are still built.
  EXPECT_EQ(outside.UnsafePathInDocument(), DocumentFile("../x"));
  EXPECT_TRUE(outside.UnsafePathInApp().ends_with("/../x"));
}

// The profile name ends the test name, as in DocumentReads/MacFolder, which makes a failing
// profile easy to pick out.
INSTANTIATE_TEST_SUITE_P(Profiles, ResourcePathProfileTest, ::testing::ValuesIn(testing::PackageProfiles()),
                         [](const auto& info) { return info.param.name; });

TEST_F(ResourcePathTest, DesktopLogsEveryPackageProbe) {
  BootWith(testing::PackageProfiles()[2]);
  const std::string root = PackageLocation().string() + "/";
  struct Case {
    std::string rel;
    bool present;
  };
  // One file that is in the package and one that is not: the probe is logged in both cases,
  // whatever the answer.
  for (const Case& c : {Case{"a/b.txt", true}, Case{"PreReleaseUpdate/version.txt", false}}) {
    SCOPED_TRACE(c.rel);
    platform::Console().ClearEntries();
    const ResourcePath path(c.rel);
    EXPECT_EQ(path.PathInApp(), c.present ? Text(root + c.rel) : std::nullopt);
    // The same call again on purpose. If the first answer were kept, the second would log nothing
    // and the count below would be 1 instead of 2.
    EXPECT_EQ(path.PathInApp(), c.present ? Text(root + c.rel) : std::nullopt);
    EXPECT_EQ(CountLines(LogType::Log, "PathInApp: " + root + c.rel), 2) << "one line per read";
  }
  EXPECT_EQ(ResourcePath("a/b.txt").InAppContent(), "packaged");
  EXPECT_EQ(ResourcePath("a/list.gz").InAppUnzipContent(), "name=md5=1\n");
  EXPECT_EQ(ResourcePath("a/b.txt").UnsafePathInApp(), root + "a/b.txt");
}

// Needs no fixture, since no engine is booted here. A null path gives null, so the result of a
// failed lookup can be passed straight on to these readers.
TEST(ResourcePathStaticTest, NullPathsReadNull) {
  EXPECT_EQ(ResourcePath::GetFileContent(std::nullopt), std::nullopt);
  EXPECT_EQ(ResourcePath::GetUnzipFileContent(std::nullopt), std::nullopt);
  EXPECT_EQ(ResourcePath::GetFileMD5(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace zt::resources

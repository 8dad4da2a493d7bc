#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "shell_tools.hpp"
#include "support/temp_dir.hpp"
#include "util/errors.hpp"
#include "util/util.hpp"

namespace zt::util {
namespace {

namespace fs = std::filesystem;
using testing::Quoted;
using testing::TempDir;

// Entry names as the system's unzip lists them, sorted.
std::vector<std::string> ListedEntries(const fs::path& archive) {
  // RunCaptured leaves the code untouched if the pipe can't be opened, so starting at -1 turns
  // that case into a failure too.
  int code = -1;
  std::string listing = testing::RunCaptured("unzip -Z1 " + Quoted(archive) + " 2>&1", &code);
  std::vector<std::string> names;
  if (code != 0) {
    // ADD_FAILURE records the error and carries on; the ASSERT macros can't be used in a function
    // that returns a value.
    ADD_FAILURE() << "unzip failed on " << archive << ": " << listing;
    return names;
  }
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) names.push_back(line);
  // Archive order follows how the folder was walked, which isn't fixed, so sorting lets callers
  // compare with a literal list.
  std::sort(names.begin(), names.end());
  return names;
}

// unzip -t checks every entry's CRC-32 and the deflate data.
void ExpectIntact(const fs::path& archive) {
  int code = -1;
  std::string out = testing::RunCaptured("unzip -t " + Quoted(archive) + " 2>&1", &code);
  EXPECT_EQ(code, 0) << out;
}

// Error output isn't merged in here, since it would mix with the entry's bytes. The exit code is
// dropped as well: a missing entry shows up only as content that differs from what the caller
// expects.
std::string Extracted(const fs::path& archive, const std::string& entry) {
  return testing::RunCaptured("unzip -p " + Quoted(archive) + " " + Quoted(entry));
}

TEST(ZipFile, RelativeNamesNoFolderEntriesAndReleaseArchivesLeftOut) {
  TempDir dir;
  dir.Write("tree/a.txt", "alpha");
  // 20000 bytes exceed RunCaptured's 4096-byte buffer, so reading the entry back takes several
  // rounds.
  dir.Write("tree/folder1/folder2/file", std::string(20000, 'z'));
  dir.Write("tree/release.zip", "old release");
  dir.Write("tree/deep/er/develop.zip", "old develop");
  dir.Write("tree/deep/er/release.zip.bak", "substring counts too");
  fs::create_directories(dir / "tree/empty");
  auto archive = dir / "out/tree.zip";
  // The archive goes beside the tree, not inside it, so it can't be picked up as input on the
  // second pass.
  fs::create_directories(archive.parent_path());

  // A trailing separator on the root must not change entry names. Both passes write to the same
  // path, so the second also has to replace the first archive.
  for (const auto& root : {(dir / "tree").string(), (dir / "tree").string() + "/"}) {
    Util::ZipFolder(root, archive.string());
    EXPECT_EQ(ListedEntries(archive), (std::vector<std::string>{"a.txt", "folder1/folder2/file"})) << root;
    ExpectIntact(archive);
    EXPECT_EQ(Extracted(archive, "a.txt"), "alpha");
    EXPECT_EQ(Extracted(archive, "folder1/folder2/file"), std::string(20000, 'z'));
  }
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The same files give the same archive whatever their times and the clock: every entry carries
// the format's first time.
TEST(ZipFile, SameFilesGiveTheSameBytes) {
  struct Case {
    const char* name;
    void (*zip)(const std::string&, const std::string&);
  };
  for (const auto& c : {Case{"ZipFolder", &Util::ZipFolder}, Case{"PackZip", &Util::PackZip}}) {
    TempDir dir;
    dir.Write("tree/b.txt", "beta");
    dir.Write("tree/a/c.txt", std::string(5000, 'c'));
    std::vector<std::string> archives;
    for (int hour : {1, 30000}) {
      for (const char* file : {"tree/b.txt", "tree/a/c.txt"})
        fs::last_write_time(dir / file, fs::file_time_type::clock::now() - std::chrono::hours(hour));
      const fs::path archive = dir / ("out" + std::to_string(hour) + ".zip");
      c.zip((dir / "tree").string(), archive.string());
      archives.push_back(Bytes(archive));
      const std::string times = testing::RunCaptured("zipinfo -T " + Quoted(archive) + " 2>&1");
      EXPECT_NE(times.find("19800101.000000 a/c.txt"), std::string::npos) << c.name << times;
      EXPECT_NE(times.find("19800101.000000 b.txt"), std::string::npos) << c.name << times;
    }
    EXPECT_EQ(archives[0], archives[1]) << c.name;
  }
}

TEST(ZipFile, EmptyFolderGivesAValidEmptyArchive) {
  TempDir dir;
  fs::create_directories(dir / "empty/sub");
  auto archive = dir / "empty.zip";
  Util::ZipFile((dir / "empty").string(), archive.string());
  // Stops here if the file is missing, because file_size would throw.
  ASSERT_TRUE(fs::exists(archive));
  // An archive without entries is just the 22-byte end-of-central-directory record, so this also
  // proves that "sub" got no entry.
  EXPECT_EQ(fs::file_size(archive), 22u);
  int code = -1;
  testing::RunCaptured("unzip -l " + Quoted(archive) + " 2>&1", &code);
  EXPECT_LE(code, 1);  // unzip warns "zipfile is empty" with code 1
}

TEST(ZipFile, MissingFolderIsAnErrorAndWritesNothing) {
  TempDir dir;
  EXPECT_THROW(Util::ZipFile((dir / "nope").string(), (dir / "x.zip").string()), DirectoryNotFoundError);
  EXPECT_FALSE(fs::exists(dir / "x.zip"));
}

TEST(PackZip, IgnoreRule) {
  TempDir dir;
  auto hidden = dir.Write("pack/.hidden", "");
  auto plain = dir.Write("pack/plain.txt", "");
  struct Case {
    std::string path;
    bool ignored;
  };
  // Patterns such as ".rb" match anywhere in the path, folders included, as "lib.rb/readme" shows.
  // The expectation for plain.txt therefore also relies on the temporary directory's own path
  // containing none of them.
  const Case cases[] = {
      {".gitignore", true},
      {"a/.idea/workspace.xml", true},
      {"x.meta", true},
      {"proj/.vscode/settings.json", true},
      {"/a/b/a.rbz", true},  // ".rb" inside a longer name
      {"lib.rb/readme", true},
      {"game.iml", true},
      {hidden.string(), true},
      {plain.string(), false},
      {"scripts/main.lua", false},
      {"a/.git/config", false},  // only the file's own name makes it hidden
  };
  for (const auto& c : cases) EXPECT_EQ(Util::IsIgnoreFile(c.path), c.ignored) << c.path;
}

TEST(PackZip, LeavesIgnoredFilesOutAndReplacesAnEarlierArchive) {
  TempDir dir;
  dir.Write("src/main.lua", "print(1)");
  dir.Write("src/ui/panel.lua", "return {}");
  dir.Write("src/ui/panel.lua.meta", "guid");
  dir.Write("src/.gitkeep", "");
  dir.Write("src/ui/.DS_Store", "x");
  auto archive = dir / "scripts.zip";
  dir.Write("scripts.zip", "not an archive; must be replaced");

  Util::PackZip((dir / "src").string(), archive.string());
  EXPECT_EQ(ListedEntries(archive), (std::vector<std::string>{"main.lua", "ui/panel.lua"}));
  ExpectIntact(archive);

  // Packing again after a deletion shows the archive is rebuilt: merging into the old one would
  // keep main.lua listed.
  fs::remove(dir / "src/main.lua");
  Util::PackZip((dir / "src").string(), archive.string());
  EXPECT_EQ(ListedEntries(archive), (std::vector<std::string>{"ui/panel.lua"}));
  EXPECT_EQ(Extracted(archive, "ui/panel.lua"), "return {}");
}

TEST(PackZip, SourceWithTrailingSeparatorLosesTheFirstCharacterOfEachName) {
  // The entry name drops length(source) + 1 characters, so callers pass no trailing "/".
  TempDir dir;
  dir.Write("src/main.lua", "x");
  auto archive = dir / "scripts.zip";
  // Taking the source as "src/", 4 + 1 = 5 characters are dropped from "src/main.lua", which
  // removes "src/m" and leaves "ain.lua".
  Util::PackZip((dir / "src").string() + "/", archive.string());
  EXPECT_EQ(ListedEntries(archive), (std::vector<std::string>{"ain.lua"}));
}

}  // namespace
}  // namespace zt::util

/*
 * Checks the slash and URL forms of paths, then the pruning of empty folders on a real temporary
 * tree. Pruning reports true when the named folder itself went, and a file or a link anywhere
 * below keeps the folders above it.
 */
#include "debuglib/utility/path.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "expect_zt_exception.hpp"
#include "support/temp_dir.hpp"

namespace zt::debuglib::Utility {
namespace {
namespace fs = std::filesystem;

TEST(PathTest, RegularAndRemoteForms) {
  struct Case {
    const char* path;
    const char* regular;
    const char* remote;
  };
  const Case cases[] = {
      {"C:\\a\\b", "C:/a/b", "file:///C:/a/b"},
      {"/data/x", "/data/x", "file:///data/x"},
      {"http://h/a\\b", "http://h/a/b", "http://h/a/b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Path::GetRegularPath(c.path), c.regular);
    EXPECT_EQ(Path::GetRemotePath(c.path), c.remote);
  }
  // Null gives an empty optional here, not an exception.
  EXPECT_FALSE(Path::GetRegularPath(nullptr).has_value());
  EXPECT_FALSE(Path::GetRemotePath(nullptr).has_value());
}

TEST(PathTest, EmptyTreesGoAndFilesKeepTheirFolders) {
  zt::testing::TempDir temp;
  fs::create_directories(temp / "root/empty/deeper");
  temp.Write("root/full/file.txt", "x");
  // The result speaks for the named folder alone: root stays because of full/file.txt, yet its
  // empty branch is removed all the same.
  EXPECT_FALSE(Path::RemoveEmptyDirectory((temp / "root").string()));
  EXPECT_FALSE(fs::exists(temp / "root/empty"));
  EXPECT_TRUE(fs::exists(temp / "root/full/file.txt"));

  fs::create_directories(temp / "bare/a");
  // Children go before their parent: once "a" is removed, "bare" is empty as well and goes too.
  EXPECT_TRUE(Path::RemoveEmptyDirectory((temp / "bare").string()));
  EXPECT_FALSE(fs::exists(temp / "bare"));
  EXPECT_FALSE(Path::RemoveEmptyDirectory((temp / "missing").string()));
  ExpectZTException([] { Path::RemoveEmptyDirectory(""); }, "Directory name is invalid.");
}

TEST(PathTest, ALinkToAFolderIsContentAndNotFollowed) {
  zt::testing::TempDir temp;
  fs::create_directories(temp / "outside/empty");
  fs::create_directories(temp / "tree");
  fs::create_directory_symlink(temp / "outside", temp / "tree/link");
  EXPECT_FALSE(Path::RemoveEmptyDirectory((temp / "tree").string()));
  // outside/empty is itself an empty folder, so following the link would have deleted it.
  EXPECT_TRUE(fs::exists(temp / "outside/empty"));
  EXPECT_TRUE(fs::is_symlink(temp / "tree/link"));
  // The link itself named: not a folder to prune.
  EXPECT_FALSE(Path::RemoveEmptyDirectory((temp / "tree/link").string()));
  EXPECT_TRUE(fs::exists(temp / "outside/empty"));
}

}  // namespace
}  // namespace zt::debuglib::Utility

/*
 * Runs Util's file functions against real folders: writing whole files, reading text in several
 * encodings, deleting, stream copying and copying folder trees. Most tests work in their own
 * TempDir, prepare files through it and read the outcome back from disk, so what counts is the
 * state left behind. Failures are checked the same way: the error type first, then that old
 * content survives or that nothing was created.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/temp_dir.hpp"
#include "util/errors.hpp"
#include "util/file_ops.hpp"
#include "util/util.hpp"

namespace zt::util {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(Files, WriteFileCreatesFoldersAndReplacesWholeContent) {
  TempDir dir;
  auto path = (dir / "a/b/c/version.txt").string();
  // The longer text goes first, so that a write which failed to drop the old tail would show up in
  // the content and in the size of 5.
  Util::WriteFile(path, AsBytes("a much longer first content"), false);
  Util::WriteFile(path, AsBytes("short"), false);
  EXPECT_EQ(dir.Read("a/b/c/version.txt"), "short");
  EXPECT_EQ(Util::fileSize(path), 5);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "a/b/c"), fs::directory_iterator{}), 1);
}

TEST(Files, FailedWriteLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  auto path = dir.Write("v/version.txt", "old");
  // A file-size limit makes the write fail part way, as a full disk would.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going past the limit raises SIGXFSZ, which ends the process by default; once it is ignored,
  // the write reports an error instead. Only the soft limit is lowered, to 16 bytes against 4096
  // to write, so the saved one can be set again afterwards.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_THROW(Util::WriteFile(path.string(), AsBytes(std::string(4096, 'n')), false), FileSystemError);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(dir.Read("v/version.txt"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "v"), fs::directory_iterator{}), 1);
}

TEST(Files, WriteTextFileCompressedUnzipsToTheContent) {
  TempDir dir;
  const std::string content = "version 1.2.3 \xE4\xB8\xAD";
  auto plain = (dir / "v/plain.txt").string();
  auto packed = (dir / "v/packed.gz").string();
  Util::WriteTextFile(plain, content, false);
  Util::WriteTextFile(packed, content, true);
  EXPECT_EQ(dir.Read("v/plain.txt"), content);  // no byte-order mark
  EXPECT_EQ(Util::Unzip(ReadFileBytes(packed)), content);
}

TEST(Files, PathWithoutFolderIsAnError) {
  EXPECT_THROW(Util::EnsureHaveDir("nofolder.txt"), FileSystemError);
  EXPECT_THROW(Util::WriteFile("nofolder.txt", AsBytes("x"), false), FileSystemError);
  EXPECT_FALSE(fs::exists("nofolder.txt"));
}

TEST(Files, MissingFileIsFileNotFound) {
  TempDir dir;
  auto missing = (dir / "missing.txt").string();
  EXPECT_THROW(Util::fileSize(missing), FileNotFoundError);
  EXPECT_THROW(Util::GetFileText(missing), FileNotFoundError);
}

TEST(Files, GetFileTextHonoursByteOrderMarks) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::string expected = "a\xE4\xB8\xAD";  // "a" and U+4E2D
  // The UTF-32 little-endian mark FF FE 00 00 begins with the UTF-16 one, FF FE, so a reader must
  // try the longer mark first. The explicit lengths 6 and 12 keep the zero bytes, at which a plain
  // literal would end. Splitting a literal before "a" stops the hex escape from taking that letter
  // as another digit.
  const Case cases[] = {
      {"plain", expected},
      {"utf8-bom", "\xEF\xBB\xBF" + expected},
      {"utf16le", std::string("\xFF\xFE"
                              "a\0\x2D\x4E",
                              6)},
      {"utf16be", std::string("\xFE\xFF\0a\x4E\x2D", 6)},
      {"utf32le", std::string("\xFF\xFE\0\0"
                              "a\0\0\0\x2D\x4E\0\0",
                              12)},
      {"utf32be", std::string("\0\0\xFE\xFF\0\0\0a\0\0\x4E\x2D", 12)},
  };
  for (const auto& c : cases) {
    auto file = dir.Write(c.name, c.bytes);
    EXPECT_EQ(Util::GetFileText(file.string()), expected) << c.name;
  }
  // Invalid UTF-8 reads as replacement characters.
  auto broken = dir.Write("broken",
                          "a\xFF"
                          "b");
  EXPECT_EQ(Util::GetFileText(broken.string()),
            "a\xEF\xBF\xBD"
            "b");
  // Beyond the basic plane through a UTF-16 surrogate pair.
  auto pair = dir.Write("pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6));
  // The units D83D and DE00 combine as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which takes four
  // bytes in UTF-8.
  EXPECT_EQ(Util::GetFileText(pair.string()), "\xF0\x9F\x98\x80");
}

TEST(Files, DeleteFileAndDeleteDirIgnoreMissingTargets) {
  TempDir dir;
  auto file = dir.Write("x/y.txt", "1");
  dir.Write("x/sub/z.txt", "2");
  Util::DeleteFile((dir / "nothing").string());
  Util::DeleteDir((dir / "nothing").string());
  Util::DeleteFile((dir / "x").string());  // a folder is not a file: left alone
  EXPECT_TRUE(fs::exists(dir / "x/sub/z.txt"));
  Util::DeleteFile(file.string());
  EXPECT_FALSE(fs::exists(file));
  Util::DeleteDir((dir / "x").string());
  EXPECT_FALSE(fs::exists(dir / "x"));
}

TEST(Files, CopyToCopiesTheRestWithoutRewinding) {
  std::string source(10000, 'q');
  source += "tail";
  std::istringstream in(source);
  // Moves the read position to 3, so 10001 of the 10004 bytes remain to be copied, and they must
  // land behind the text already in the output.
  in.ignore(3);
  std::ostringstream out;
  out << "head:";
  Util::CopyTo(in, out);
  EXPECT_EQ(out.str(), "head:" + source.substr(3));
}

TEST(Files, DirectoryCopySkipsIgnoredNamesAtEveryDepthButKeepsFolders) {
  TempDir dir;
  dir.Write("src/keep.txt", "k");
  dir.Write("src/skip.meta", "m");
  dir.Write("src/deep/er/keep2.txt", "k2");
  dir.Write("src/deep/er/also.meta.bak", "m2");
  dir.Write("src/only.meta/inside.txt", "folder names are never ignored");
  dir.Write("dst/keep.txt", "old content is overwritten");
  // The pattern matches anywhere in a file name, so also.meta.bak is skipped too, but it is not
  // applied to folders, so only.meta is copied with its content. An existing target file is
  // overwritten.
  Util::DirectoryCopy((dir / "src").string(), (dir / "dst").string(), std::vector<std::string>{".meta"});
  struct stat info {};  // before any read touches the access time
  ASSERT_EQ(::stat((dir / "dst/deep/er/keep2.txt").c_str(), &info), 0);
  // Copies carry the epoch as both times rather than the time of copying.
  EXPECT_EQ(info.st_mtime, 0);
  EXPECT_EQ(info.st_atime, 0);
  EXPECT_EQ(dir.Read("dst/keep.txt"), "k");
  EXPECT_EQ(dir.Read("dst/deep/er/keep2.txt"), "k2");
  EXPECT_EQ(dir.Read("dst/only.meta/inside.txt"), "folder names are never ignored");
  EXPECT_FALSE(fs::exists(dir / "dst/skip.meta"));
  EXPECT_FALSE(fs::exists(dir / "dst/deep/er/also.meta.bak"));

  // Without a list no name is ignored, so the file skipped above is now copied.
  Util::DirectoryCopy((dir / "src").string(), (dir / "all").string(), std::nullopt);
  EXPECT_EQ(dir.Read("all/skip.meta"), "m");
}

TEST(Files, DirectoryCopyFromAMissingFolderCreatesNothing) {
  TempDir dir;
  auto missing = (dir / "nope").string();
  // Caught by hand because the message is checked too: it must end with the path as the caller
  // gave it.
  try {
    Util::DirectoryCopy(missing, (dir / "dst").string(), std::nullopt);
    ADD_FAILURE() << "no error";
  } catch (const DirectoryNotFoundError& e) {
    EXPECT_EQ(std::string(e.what()), "Source directory does not exist or could not be found: " + missing);
  }
  EXPECT_FALSE(fs::exists(dir / "dst"));
}

}  // namespace
}  // namespace zt::util

/*
 * Checks MD5 digests of text, bytes and files, and the cache that leads from a digest back to its
 * path. Known digests anchor the in-memory functions, and the external md5sum program serves as an
 * independent reference for files.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell_tools.hpp"
#include "support/temp_dir.hpp"
#include "util/errors.hpp"
#include "util/util.hpp"

namespace zt::util {
namespace {

using testing::TempDir;

TEST(Md5, KnownDigestsInLowerCase) {
  struct Case {
    std::string input;
    const char* digest;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      // A digest with leading zero nibbles keeps its padding.
      {"363", "00411460f7c92d2124a67ea0f4cb5f85"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Util::md5(c.input), c.digest) << c.input;
    // The byte version must agree with the text version for the same content.
    EXPECT_EQ(Util::MD5ForBytes(AsBytes(c.input)), c.digest);
  }
}

TEST(Md5, FileDigestMatchesMd5sum) {
  TempDir dir;
  std::string big(300000, '\0');
  // Bytes of i * 7 alone would repeat every 256 positions; adding i >> 9 shifts the pattern every
  // 512 bytes, so a block read twice or out of order is likely to change the digest.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + (i >> 9));
  for (const auto& [name, content] :
       {std::pair<std::string, std::string>{"empty", ""}, {"small", "hello\n"}, {"big.bin", big}}) {
    auto file = dir.Write(name, content);
    // md5sum prints 32 hex digits followed by the file name, so only the first 32 characters are
    // kept.
    std::string expected = testing::RunCaptured("md5sum " + testing::Quoted(file)).substr(0, 32);
    EXPECT_EQ(Util::md5file(file.string()), expected) << name;
    EXPECT_EQ(Util::md5file(file.string()), Util::MD5ForBytes(AsBytes(content)));
  }
}

TEST(Md5, UnreadableFileRaisesTheMd5fileError) {
  TempDir dir;
  // Tries a path that does not exist and one that is a directory; both must end in the same kind
  // of error.
  for (const auto& path : {(dir / "missing").string(), dir.Path().string()}) {
    try {
      Util::md5file(path);
      ADD_FAILURE() << "no error for " << path;
    } catch (const UtilError& e) {
      // rfind with start position 0 can match only at the beginning, so this tests for a prefix.
      EXPECT_EQ(std::string(e.what()).rfind("md5file() fail, error:", 0), 0u) << e.what();
    }
  }
}

TEST(Md5, PathCacheMapsBothWays) {
  const std::string path = "ui/panels/md5-path-cache-test.bundle";
  // Hashing a path is what records it, so the reverse lookup works only after this call. A digest
  // that was never recorded is returned unchanged.
  std::string hash = Util::MD5Path(path);
  EXPECT_EQ(hash, Util::md5(path));
  EXPECT_EQ(Util::MD5Path(path), hash);
  EXPECT_EQ(Util::MD5ToPath(hash), path);
  EXPECT_EQ(Util::MD5ToPath("never-produced"), "never-produced");
  // Hashed exactly as given: another case is another path.
  EXPECT_NE(Util::MD5Path("UI/panels/md5-path-cache-test.bundle"), hash);
}

}  // namespace
}  // namespace zt::util

// Build-time content encryption: AES-256-CBC as the openssl tool gives it, settings from the
// environment, and the in-place pass over a content folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/log_console.hpp"
#include "project_folder.hpp"
#include "util/errors.hpp"
#include "util/file_utility.hpp"

namespace zt::util {
namespace {

using ::testing::HasSubstr;

// The 32 characters are used as raw bytes and not decoded as hex, which gives the full AES-256 key
// length. The 16 characters of kIV likewise fill one cipher block.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kIV = "abcdef9876543210";

std::string Hex(ByteView bytes) {
  std::string out;
  // Two hex digits plus the terminating zero that snprintf writes.
  char digits[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", b);
    out += digits;
  }
  return out;
}

class FileUtilityTest : public ProjectFolderTest {
 protected:
  // Starts from cleared settings and then writes key and IV through the references the accessors
  // return, so these tests don't need the environment.
  FileUtilityTest() {
    FileUtility::ResetSettings();
    FileUtility::AesKey() = ToBytes(kKey);
    FileUtility::AesIV() = ToBytes(kIV);
  }
  ~FileUtilityTest() override {
    ::unsetenv(FileUtility::kKeyVariable);
    ::unsetenv(FileUtility::kIVVariable);
    // The settings are static and would outlast the fixture. With the variables unset first, a
    // later load can't pick up values from this test.
    FileUtility::ResetSettings();
  }
};

TEST_F(FileUtilityTest, EncryptIsAes256CbcWithTheKeyCutOrPaddedTo32Bytes) {
  struct Case {
    // Padding always adds bytes, so an empty text encrypts to one block of 16 and a 16-byte text
    // to two. The third row has a 40-byte key and must equal the first, as the bytes after the
    // 32nd are cut.
    std::string plain, key, expected;
  } cases[] = {
      {"", kKey, "78c2cc2b059119ec221519a7a86ddd77"},
      {"0123456789abcdef", kKey, "88de59c4dc6582d246c540942a595bea9198065e5fe27d16bc959bd5f27c3fb0"},
      {"", std::string(kKey) + "XXXXXXXX", "78c2cc2b059119ec221519a7a86ddd77"},
      // zero-padded to AES-256, not AES-128 (which gives 3ea4fa4e...)
      {"", "0123456789abcdef", "c2d678d869b407b6bd73c895bbd757db"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Hex(FileUtility::Encrypt(AsBytes(c.plain), AsBytes(c.key), AsBytes(kIV))), c.expected)
        << c.plain << " / " << c.key;
  const std::string big(3 << 20, 'x');  // more than one piece of the cipher loop
  // 3 << 20 is 3,145,728, a multiple of 16, so the padding is a whole extra block.
  EXPECT_EQ(FileUtility::Encrypt(AsBytes(big), AsBytes(kKey), AsBytes(kIV)).size(), big.size() + 16);

  // Lengths 15, 17 and 0. Unlike the key, the IV is neither cut nor padded and must have exactly
  // 16 bytes.
  for (const std::string iv : {"abcdef987654321", "abcdef98765432100", ""})
    EXPECT_THROW(FileUtility::Encrypt(AsBytes("x"), AsBytes(kKey), AsBytes(iv)), std::invalid_argument) << iv;
  Bytes kept = ToBytes("secret");
  FileUtility::Decrypt(kept);
  EXPECT_EQ(ToText(kept), "secret");
}

TEST_F(FileUtilityTest, TheFolderIsEncryptedInPlaceExceptMetaFiles) {
  const auto plain = [&](const std::string& name, const std::string& text) {
    temp().Write("Assets/StreamingAssets/" + name, text);
  };
  // The two files under ab use the plain texts of the Encrypt test, so their expected bytes are
  // the same as there. The .meta file and the sibling folder must stay as written.
  plain("ab/one.bundle", "0123456789abcdef");
  plain("ab/deep/two", "");
  plain("ab/one.bundle.meta", "guid: 1");
  plain("other/three.bundle", "untouched");
  platform::Console().ClearEntries();

  // The argument is a folder name below Assets/StreamingAssets, and the files are overwritten
  // where they lie.
  FileUtility::EncyptAssetBundle("ab");
  EXPECT_EQ(Hex(AsBytes(temp().Read("Assets/StreamingAssets/ab/one.bundle"))),
            "88de59c4dc6582d246c540942a595bea9198065e5fe27d16bc959bd5f27c3fb0");
  EXPECT_EQ(Hex(AsBytes(temp().Read("Assets/StreamingAssets/ab/deep/two"))),
            "78c2cc2b059119ec221519a7a86ddd77")
      << "every depth, names without an extension too";
  EXPECT_EQ(temp().Read("Assets/StreamingAssets/ab/one.bundle.meta"), "guid: 1");
  EXPECT_EQ(temp().Read("Assets/StreamingAssets/other/three.bundle"), "untouched");
  const auto logged = platform::Console().Messages(platform::LogType::Log);
  EXPECT_THAT(logged, ::testing::Contains(HasSubstr("开始加密...")));
  EXPECT_THAT(logged, ::testing::Contains(HasSubstr("加密完成...")));

  EXPECT_THROW(FileUtility::EncyptAssetBundle("missing"), DirectoryNotFoundError);
}

TEST_F(FileUtilityTest, SettingsComeFromTheEnvironmentAndAWrongOneStopsBeforeAnyFile) {
  temp().Write("Assets/StreamingAssets/ab/one.bundle", "plain");
  struct Case {
    const char* key;  // nullptr: unset
    const char* iv;
    const char* named;
  } cases[] = {
      {nullptr, kIV, FileUtility::kKeyVariable},
      {"short", kIV, FileUtility::kKeyVariable},
      {kKey, nullptr, FileUtility::kIVVariable},
      {kKey, "abcdef98765432101", FileUtility::kIVVariable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    const auto set = [](const char* variable, const char* value) {
      value ? ::setenv(variable, value, 1) : ::unsetenv(variable);
    };
    set(FileUtility::kKeyVariable, c.key);
    set(FileUtility::kIVVariable, c.iv);
    // Must follow the environment changes: the constructor has filled key and IV directly, and
    // without the reset those values would be used and no error raised.
    FileUtility::ResetSettings();
    try {
      FileUtility::EncyptAssetBundle("ab");
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.named));
      // A null key can't be given to HasSubstr, which builds a string from it.
      if (c.key) {
        EXPECT_THAT(e.what(), ::testing::Not(HasSubstr(c.key))) << "a secret stays out of the message";
      }
    }
    // The unchanged text shows that the settings are checked before the first file is written.
    EXPECT_EQ(temp().Read("Assets/StreamingAssets/ab/one.bundle"), "plain");
  }
  ::setenv(FileUtility::kKeyVariable, kKey, 1);
  ::setenv(FileUtility::kIVVariable, kIV, 1);
  // Drops what the failed rounds left, so the accessors now load the valid values from the
  // environment.
  FileUtility::ResetSettings();
  EXPECT_EQ(ToText(FileUtility::AesKey()), kKey);
  EXPECT_EQ(ToText(FileUtility::AesIV()), kIV);
}

}  // namespace
}  // namespace zt::util

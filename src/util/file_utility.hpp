#pragma once
// Build-time encryption of packaged content, compiled into the client but never called by it.
// The key and IV are settings of the build tool, read from the environment (never from the code):
// ZT_CONTENT_AES_KEY (32 characters) and ZT_CONTENT_AES_IV (16 characters). Whatever decrypts the
// content later must use the same pair.
#include <string>

#include "util/bytes.hpp"

namespace zt::util {

class FileUtility {
 public:
  static constexpr const char* kKeyVariable = "ZT_CONTENT_AES_KEY";
  static constexpr const char* kIVVariable = "ZT_CONTENT_AES_IV";
  static constexpr std::size_t kKeySize = 32;
  static constexpr std::size_t kIVSize = 16;

  // The UTF-8 bytes of the variables' texts, read on first use (empty when a variable is unset).
  static Bytes& AesKey();
  static Bytes& AesIV();

  // Encrypts in place every file below "Assets/StreamingAssets/" + path of the project (working)
  // folder, at every depth, except "*.meta" files; each file is replaced atomically. A key or IV of
  // the wrong length fails naming its variable before any file is touched; a missing folder is a
  // DirectoryNotFoundError. A file that fails leaves the ones before it encrypted.
  static void EncyptAssetBundle(const std::string& path);
  // AES-256-CBC with PKCS#7 padding: the key is the first 32 bytes of `Key`, or `Key` followed by
  // zero bytes; the IV must be 16 bytes (std::invalid_argument otherwise).
  static Bytes Encrypt(ByteView plainText, ByteView Key, ByteView IV);
  // The client has no decryption: `bytes` stays as it is.
  static void Decrypt(Bytes& bytes);

  // For tests: the settings are read from the environment again on next use.
  static void ResetSettings();
};

}  // namespace zt::util

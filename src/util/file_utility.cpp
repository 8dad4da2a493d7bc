/*
 * Encrypts packaged content in place with AES-256-CBC through OpenSSL's EVP interface. The bundle
 * step takes the key and IV from one process-wide Settings object filled from the environment on
 * first use, checks both lengths, gathers and sorts the files, then passes each through Encrypt
 * and an atomic write. Encrypt works from its arguments alone and never reads the settings.
 */
#include "util/file_utility.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "logging/log.hpp"
#include "util/atomic_file.hpp"
#include "util/errors.hpp"
#include "util/file_ops.hpp"

namespace zt::util {
namespace fs = std::filesystem;
namespace {

struct Settings {
  std::optional<Bytes> key;
  std::optional<Bytes> iv;
};

Settings& TheSettings() {
  static Settings settings;
  return settings;
}

// An unset variable is stored as an empty value, so the slot counts as filled and later changes to
// the environment go unseen until ResetSettings.
Bytes& Setting(std::optional<Bytes>& slot, const char* variable) {
  if (!slot) {
    const char* text = std::getenv(variable);
    slot = text == nullptr ? Bytes{} : ToBytes(text);
  }
  return *slot;
}

// The text never goes into the message: it is a secret.
void RequireLength(const Bytes& value, const char* variable, std::size_t size) {
  if (value.size() == size) return;
  throw std::invalid_argument(std::string(variable) + " must hold " + std::to_string(size) + " characters, " +
                              (value.empty() ? "it is not set" : "it holds " + std::to_string(value.size())));
}

struct CipherFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

[[noreturn]] void CipherFailed(const char* step) {
  throw std::runtime_error(std::string("AES encryption failed at ") + step);
}

bool IsMeta(const fs::path& file) {
  const std::string name = file.filename().string();
  // The size test keeps size() - 5 from wrapping for names such as "a.js"; the match is
  // case-sensitive.
  return name.size() >= 5 && name.compare(name.size() - 5, 5, ".meta") == 0;
}

}  // namespace

Bytes& FileUtility::AesKey() {
  return Setting(TheSettings().key, kKeyVariable);
}

Bytes& FileUtility::AesIV() {
  return Setting(TheSettings().iv, kIVVariable);
}

void FileUtility::ResetSettings() {
  // Destroys the stored values, so references taken earlier from AesKey or AesIV must not be used
  // afterwards.
  TheSettings() = {};
}

Bytes FileUtility::Encrypt(ByteView plainText, ByteView Key, ByteView IV) {
  // EVP takes the IV as a bare pointer and reads 16 bytes, so a shorter view would be read past
  // its end.
  if (IV.size() != kIVSize)
    throw std::invalid_argument("the IV must be 16 bytes, got " + std::to_string(IV.size()));
  std::uint8_t key[kKeySize] = {};
  // A 20-byte Key leaves bytes 20 to 31 zero; of a 40-byte Key the last 8 are ignored.
  std::copy_n(Key.begin(), std::min(Key.size(), kKeySize), key);
  std::unique_ptr<EVP_CIPHER_CTX, CipherFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, IV.data()) != 1)
    CipherFailed("init");
  OPENSSL_cleanse(key, sizeof key);

  constexpr std::size_t kBlock = 16;
  constexpr std::size_t kPiece = 1 << 20;  // EVP counts in int
  // Padding adds 1 to 16 bytes, so this is enough: 5 bytes give 16, 16 give 32, and empty input
  // gives 16.
  Bytes out(plainText.size() + kBlock);
  std::size_t written = 0;
  for (std::size_t at = 0; at < plainText.size(); at += kPiece) {
    const std::size_t n = std::min(kPiece, plainText.size() - at);
    int produced = 0;
    if (EVP_EncryptUpdate(ctx.get(), out.data() + written, &produced, plainText.data() + at,
                          static_cast<int>(n)) != 1)
      CipherFailed("update");
    written += static_cast<std::size_t>(produced);
  }
  int produced = 0;
  if (EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &produced) != 1) CipherFailed("final");
  out.resize(written + static_cast<std::size_t>(produced));
  return out;
}

void FileUtility::Decrypt(Bytes& /*bytes*/) {}

void FileUtility::EncyptAssetBundle(const std::string& path) {
  const Bytes& key = AesKey();
  const Bytes& iv = AesIV();
  RequireLength(key, kKeyVariable, kKeySize);
  RequireLength(iv, kIVVariable, kIVSize);
  logging::Log::Info("开始加密...");
  const fs::path root = fs::current_path() / ("Assets/StreamingAssets/" + path);
  if (!fs::is_directory(root))
    throw DirectoryNotFoundError("Could not find a part of the path '" + root.string() + "'");
  // The order of the walk is fixed, so a failure leaves the same files done on every run.
  std::vector<fs::path> files;
  // The walk ends before the first file is replaced, so it never runs over a folder that is being
  // rewritten.
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && !IsMeta(entry.path())) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  // Reading and encrypting finish before the write begins, so a failure in either leaves that file
  // as it was.
  for (const fs::path& file : files) WriteFileAtomically(file, Encrypt(ReadFileBytes(file), key, iv));
  logging::Log::Info("加密完成...");
}

}  // namespace zt::util

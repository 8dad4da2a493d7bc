/*
 * Computes MD5 through OpenSSL's EVP interface, for bytes in memory or for a file read in blocks.
 * Both routes start a context, feed it and finish it into text, in that order; a finished context
 * is not fed again. A smart pointer owns the context, so it is freed when a step throws.
 */
#include "util/md5.hpp"

#include <openssl/evp.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

#include "util/errors.hpp"

namespace zt::util {
namespace {

struct CtxFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_MD_CTX, CtxFree>;

Ctx StartMd5() {
  Ctx ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1)
    throw UtilError("MD5: cannot start the digest");
  return ctx;
}

void Feed(EVP_MD_CTX* ctx, const void* data, std::size_t size) {
  if (EVP_DigestUpdate(ctx, data, size) != 1) throw UtilError("MD5: digest update failed");
}

std::string FinishHex(EVP_MD_CTX* ctx) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx, digest.data(), &length) != 1) throw UtilError("MD5: digest final failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0x3a becomes "3a".
    text.push_back(kHex[digest[i] >> 4]);
    text.push_back(kHex[digest[i] & 0x0f]);
  }
  return text;
}

}  // namespace

std::string Md5Hex(ByteView data) {
  Ctx ctx = StartMd5();
  Feed(ctx.get(), data.data(), data.size());
  return FinishHex(ctx.get());
}

std::string Md5HexOfFile(const std::filesystem::path& file) {
  try {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      // Saved at once, because building the message may change errno.
      int saved = errno;
      throw FileNotFoundError("Could not open file '" + file.string() + "': " + std::strerror(saved));
    }
    Ctx ctx = StartMd5();
    std::array<char, 64 * 1024> buffer{};
    // A short last read fails the stream but still delivers bytes, hence the gcount test. A file
    // of 100,000 bytes is fed as 65,536 and then 34,464.
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
      Feed(ctx.get(), buffer.data(), static_cast<std::size_t>(in.gcount()));
      if (in.eof()) break;
    }
    if (in.bad()) throw FileSystemError("Could not read file '" + file.string() + "'");
    return FinishHex(ctx.get());
  } catch (const std::exception& e) {
    throw UtilError(std::string("md5file() fail, error:") + e.what());
  }
}

}  // namespace zt::util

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

Bytes Finish(EVP_MD_CTX* ctx) {
  Bytes digest(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx, digest.data(), &length) != 1) throw UtilError("MD5: digest final failed");
  digest.resize(length);
  return digest;
}

std::string FinishHex(EVP_MD_CTX* ctx) {
  const Bytes digest = Finish(ctx);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(digest.size() * 2);
  for (const std::uint8_t byte : digest) {
    text.push_back(kHex[byte >> 4]);
    text.push_back(kHex[byte & 0x0f]);
  }
  return text;
}

}  // namespace

Bytes Md5Digest(ByteView data) {
  Ctx ctx = StartMd5();
  Feed(ctx.get(), data.data(), data.size());
  return Finish(ctx.get());
}

std::string Md5Hex(ByteView data) {
  Ctx ctx = StartMd5();
  Feed(ctx.get(), data.data(), data.size());
  return FinishHex(ctx.get());
}

std::string Md5HexOfStream(std::istream& in) {
  Ctx ctx = StartMd5();
  std::array<char, 64 * 1024> buffer{};
  while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
    Feed(ctx.get(), buffer.data(), static_cast<std::size_t>(in.gcount()));
    if (in.eof()) break;
  }
  if (in.bad()) throw FileSystemError("Could not read the stream");
  return FinishHex(ctx.get());
}

std::string Md5HexOfFile(const std::filesystem::path& file) {
  try {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      int saved = errno;
      throw FileNotFoundError("Could not open file '" + file.string() + "': " + std::strerror(saved));
    }
    return Md5HexOfStream(in);
  } catch (const std::exception& e) {
    throw UtilError(std::string("md5file() fail, error:") + e.what());
  }
}

}  // namespace zt::util

/*
 * Produces MD5 digests of streams, files and text, as raw bytes or upper-case hex. Text is
 * converted to UTF-16 little-endian before hashing, so its digest differs from that of a file
 * holding the same characters in UTF-8.
 */
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <exception>
#include <fstream>
#include <system_error>

#include "platform/text/utf16.hpp"
#include "util/k_tool.hpp"
#include "util/md5.hpp"

namespace zt::util {

namespace {

std::string Upper(std::string hex) {
  // The unsigned char parameter matters: std::toupper is undefined for negative char values.
  std::transform(hex.begin(), hex.end(), hex.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return hex;
}

Bytes Utf16LittleEndian(std::string_view text) {
  Bytes bytes;
  for (const char16_t unit : platform::Utf8ToUtf16(text)) {
    // Low byte first: "A" becomes 41 00 in hex.
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

}  // namespace

std::string KTool::MD5_Stream(std::istream& stream) {
  return Upper(Md5HexOfStream(stream));
}

std::string KTool::MD5_File(const std::string& filePath) {
  std::ifstream in(filePath, std::ios::binary);
  // Failures come back in the same string as a digest would, so callers must tell the two apart.
  if (!in)
    return "Could not open file '" + filePath +
           "': " + std::error_code(errno, std::generic_category()).message();
  try {
    return MD5_Stream(in);
  } catch (const std::exception& e) {
    return "Could not read file '" + filePath + "': " + e.what();
  }
}

Bytes KTool::MD5_bytes(std::string_view str) {
  return Md5Digest(Utf16LittleEndian(str));
}

std::string KTool::MD5_16bit(std::string_view str) {
  return Upper(Md5Hex(Utf16LittleEndian(str)));
}

}  // namespace zt::util

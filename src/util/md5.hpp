#pragma once
// MD5 digests as the framework exchanges them: 32 lower-case hexadecimal digits.
#include <filesystem>
#include <iosfwd>
#include <string>

#include "util/bytes.hpp"

namespace zt::util {

std::string Md5Hex(ByteView data);
// The 16 bytes of the digest.
Bytes Md5Digest(ByteView data);
// The rest of the stream; a failed read throws FileSystemError.
std::string Md5HexOfStream(std::istream& in);

// Hashes the file's whole content, reading it in pieces. Throws UtilError with the text
// "md5file() fail, error:" followed by the reason when the file cannot be opened or read.
std::string Md5HexOfFile(const std::filesystem::path& file);

}  // namespace zt::util

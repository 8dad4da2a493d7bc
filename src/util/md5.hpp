#pragma once
// MD5 digests as the framework exchanges them: 32 lower-case hexadecimal digits.
#include <filesystem>
#include <string>

#include "util/bytes.hpp"

namespace zt::util {

std::string Md5Hex(ByteView data);

// Hashes the file's whole content, reading it in pieces. Throws UtilError with the text
// "md5file() fail, error:" followed by the reason when the file cannot be opened or read.
std::string Md5HexOfFile(const std::filesystem::path& file);

}  // namespace zt::util

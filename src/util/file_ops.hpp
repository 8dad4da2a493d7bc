#pragma once
// Plain file helpers. Paths are used as given: absolute, or relative to the working folder.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

#include "util/bytes.hpp"

namespace zt::util {

// Length in bytes. FileNotFoundError when there is no such file.
std::int64_t FileSize(const std::filesystem::path& file);

// The whole file. FileNotFoundError when there is no such file.
Bytes ReadFileBytes(const std::filesystem::path& file);

// The whole file as UTF-8 text: a leading byte-order mark of UTF-8, UTF-16 or UTF-32 selects
// that encoding (and is dropped); without one the content is taken as UTF-8.
std::string ReadFileText(const std::filesystem::path& file);

// Creates the folder that holds `path` (with every missing parent). A path without a folder
// part is an error, as an empty folder name cannot be created.
void EnsureHaveDir(const std::filesystem::path& path);

// Creates the folder of `path` and replaces the file with `data` atomically.
void WriteWholeFile(const std::filesystem::path& path, ByteView data);

// Remove when present; nothing otherwise.
void DeleteFileIfExists(const std::filesystem::path& path);
void DeleteDirIfExists(const std::filesystem::path& path);

// Copies what is left of `src` to `dest` in 4096-byte pieces; neither stream is rewound,
// flushed or closed.
void CopyStream(std::istream& src, std::ostream& dest);

}  // namespace zt::util

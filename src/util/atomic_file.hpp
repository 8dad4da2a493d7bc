#pragma once
// Replacing a file so that a crash leaves the old or the new content, never half of one.
#include <filesystem>

#include "util/bytes.hpp"

namespace zt::util {

// Writes `data` to a temporary file beside `path`, flushes it to disk and renames it over
// `path`. The folder must exist. Throws FileSystemError; the temporary file is removed then.
void WriteFileAtomically(const std::filesystem::path& path, ByteView data);

}  // namespace zt::util

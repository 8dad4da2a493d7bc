#pragma once
// gzip (RFC 1952) over zlib's deflate, level 6.
#include <cstddef>

#include "util/bytes.hpp"

namespace zt::util {

inline constexpr std::size_t kDefaultInflateLimit = 64u * 1024u * 1024u;

// Compresses `data` into one gzip member; the input is fed to the compressor 512 bytes at a time.
Bytes GzipCompress(ByteView data);

// Inflates every gzip member in `data` (concatenated members are joined, as gzip -d does).
// Throws DataFormatError for data that is not complete gzip, OutputLimitError when the
// output would grow past `outputLimit` bytes (data from a peer must not exhaust memory).
Bytes GzipDecompress(ByteView data, std::size_t outputLimit = kDefaultInflateLimit);

}  // namespace zt::util

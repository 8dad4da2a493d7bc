#pragma once
// Reading stored text the way a stream reader with encoding detection does.
#include <string>

#include "util/bytes.hpp"

namespace zt::util {

// UTF-8 text of `content`: a leading byte-order mark of UTF-8, UTF-16 (LE/BE) or UTF-32 (LE/BE)
// selects that encoding and is dropped; without a mark the content is UTF-8 as it stands.
std::string DecodeTextWithByteOrderMark(ByteView content);

// `bytes` read as UTF-8: each invalid sequence becomes U+FFFD, as a UTF-8 decoder reads it.
std::string DecodeUtf8(ByteView bytes);

}  // namespace zt::util

#pragma once
// The script archive (a zip of the "Lua/" tree): every entry is read through, so a damaged
// archive is found at preload time, and the protocol descriptor's bytes are kept.
#include <optional>
#include <string>
#include <string_view>

#include "util/bytes.hpp"

namespace zt::resources {

// The entry that is "Lua/gen/net/protocol.pb" once `prefix` is put before its name (backslashes
// read as slashes); none when the archive has no such entry. ResourceError naming `archiveName`
// when the bytes are not a zip archive or an entry cannot be read within the inflate limit.
std::optional<util::Bytes> ReadProtocolFromScriptArchive(const util::Bytes& zipBytes, std::string_view prefix,
                                                         const std::string& archiveName);

}  // namespace zt::resources

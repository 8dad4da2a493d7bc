#pragma once
// C++ conveniences over the native transforms: run one over a byte string the way the framework
// does (no output keeps the input). Obfuscation only, see transforms.h.
#include <string>
#include <string_view>

#include "platform/native/transforms.h"

namespace zt::platform {

// `content` passed through `transform`; empty input is returned without a call.
std::string ApplyNative(zt_native_transform transform, std::string_view content);

// The stored form of a script archive (what the builder writes) and back.
inline std::string StoreArchive(std::string_view zip) {
  return ApplyNative(&unstrip, zip);
}
inline std::string RecoverArchive(std::string_view stored) {
  return ApplyNative(&strip, stored);
}

}  // namespace zt::platform

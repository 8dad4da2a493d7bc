#pragma once
// The process-wide state of Util: created on first use, never cleared, main thread only.
#include <cstddef>
#include <string>
#include <unordered_map>

#include "util/gzip.hpp"
#include "util/util.hpp"

namespace zt::util {

struct Util::State {
  std::unordered_map<std::string, std::string> cachedMD5;  // path -> MD5 text
  std::unordered_map<std::string, std::string> md5ToPath;  // MD5 text -> path
  std::size_t unzipLimit = kDefaultInflateLimit;
  UtcTicksSource utcTicks;  // empty: the device clock
};

}  // namespace zt::util

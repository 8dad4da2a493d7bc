#pragma once
// What the activity was asked, read back from the shared call trace in a short form:
//   requestInit(SSZ)V "g", "1", true
// ("S" stands for java.lang.String, the rest as JNI writes it).
#include <string>
#include <vector>

#include "platform/core/call_trace.hpp"
#include "platform/java/android_player.hpp"

namespace zt::testing {

inline std::string ShortSignature(std::string call) {
  const std::string string = "Ljava/lang/String;";
  for (std::size_t at = call.find(string); at != std::string::npos; at = call.find(string, at))
    call.replace(at, string.size(), "S");
  return call;
}

// Instance calls on the activity, in order.
inline std::vector<std::string> ActivityCalls() {
  const std::string prefix = std::string(platform::kActivityClass) + ".";
  std::vector<std::string> calls;
  for (const auto& entry : platform::Trace().Entries()) {
    if (entry.layer != "java" || !entry.call.starts_with(prefix)) continue;
    std::string call = ShortSignature(entry.call.substr(prefix.size()));
    calls.push_back(entry.detail.empty() ? call : call + " " + entry.detail);
  }
  return calls;
}

}  // namespace zt::testing

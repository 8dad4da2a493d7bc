#pragma once
// For tests: the SDK layer as in a fresh process (stage "Develop", no versions, no SDK component,
// default hooks).
namespace zt::sdk {

void ResetSdkState();

}  // namespace zt::sdk

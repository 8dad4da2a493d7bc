#pragma once
// For tests: the SDK layer as in a fresh process (stage "Develop", no versions, no SDK component,
// default hooks, and the Android bridge takes the activity again at its next call; the
// singletons themselves live for the process).
namespace zt::sdk {

void ResetSdkState();

}  // namespace zt::sdk

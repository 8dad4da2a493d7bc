#pragma once
// For tests: the network layer's hooks back at their defaults, as in a fresh process. The network
// manager is an engine object and goes with the engine.
namespace zt::net {

void ResetNetState();

}  // namespace zt::net

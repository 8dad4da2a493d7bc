#pragma once
// For tests: the update layer as in a fresh process (no loading view, the gate configuration,
// version state and loading tips unread, default hooks).
namespace zt::update {

void ResetUpdateState();

}  // namespace zt::update

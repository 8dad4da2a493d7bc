#pragma once
// For tests: process-wide state back at its start values.
namespace zt::boot {

// The boot layer's own: no boot component, not restarted, no Lua events or behaviours, the
// default resource access and version check.
void ResetBootState();

// Every layer, from the top down (the upper layers hold on to the lower ones): boot, UI, audio, update, SDK,
// network, resources, utilities, logging, Lua, then the engine substitutes' records (the UI tree,
// loaded bundles, the Java side, the crash agent, the call trace and the console). Every fixture
// calls this at its start and its end, so a new piece of state is reset once for all of them.
void ResetProcessState();

}  // namespace zt::boot

#pragma once
// The update subsystem's answers to the upward calls of the layers below it: the logger's stage,
// the resource manager's local version, hot-update reset and funnel event, the device facts' SDK
// stage, the SDK layer's gate facts, and the script bindings of the SDK and update layers for
// every new Lua environment. The boot calls this once at start, after its own hooks.
namespace zt::update {

void InstallHooks();

}  // namespace zt::update

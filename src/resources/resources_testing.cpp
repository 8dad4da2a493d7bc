/*
 * Returns the resource layer to its starting state by resetting each stateful part in turn and
 * restoring the default hooks.
 */
#include "resources/resources_testing.hpp"

#include "resources/hooks.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/object_manager.hpp"
#include "resources/res_mgr.hpp"

namespace zt::resources {

void ResetResourceState() {
  KResourceModule::ResetForTests();
  ResMgr::ResetForTests();
  ObjectManager::Instance()->ResetForTests();
  RestoreDefaultHooks();
}

}  // namespace zt::resources

/*
 * Keeps one ObjectManager in a function-local static and writes a trace record for each DestroyAll
 * call.
 */
#include "resources/object_manager.hpp"

#include "platform/core/call_trace.hpp"

namespace zt::resources {

ObjectManager& ObjectManager::Instance() {
  static ObjectManager instance;
  return instance;
}

void ObjectManager::DestroyAll() {
  platform::Trace().Record("resources", "ObjectManager.DestroyAll");
}

}  // namespace zt::resources

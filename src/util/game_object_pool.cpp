/*
 * Keeps inactive copies of a template on a stack and hands out the one parked last. New and
 * returned objects both go through AddObjectToPool, so they get the same reset before reuse. The
 * pool grows when it runs empty, while poolSize keeps the initial count.
 */
#include "util/game_object_pool.hpp"

#include <utility>

#include "platform/core/log_console.hpp"
#include "platform/scene/instantiate.hpp"
#include "platform/scene/world_transform.hpp"

namespace zt::util {

GameObjectPool::GameObjectPool(std::string poolName, platform::Handle<platform::GameObject> poolObjectPrefab,
                               std::int32_t initCount, platform::Handle<platform::GameObject> pool)
    : poolSize(initCount),
      poolName(std::move(poolName)),
      poolRoot(std::move(pool)),
      poolObjectPrefab(std::move(poolObjectPrefab)) {
  // NewObjectInstance reads the member poolObjectPrefab, already set here; the parameter of that
  // name has been moved from. A count of 0 or less makes nothing.
  for (std::int32_t i = 0; i < poolSize; ++i) AddObjectToPool(NewObjectInstance());
}

platform::Handle<platform::GameObject> GameObjectPool::NewObjectInstance() const {
  return platform::Instantiate(*poolObjectPrefab);
}

void GameObjectPool::AddObjectToPool(platform::Handle<platform::GameObject> go) {
  go->SetActive(false);
  // An object must be parked only once at a time, as no duplicate check is made.
  availableObjStack.push_back(go);
  go->SetParent(poolRoot);  // the local placement stays, so the world one is set after
  // glm::quat takes w first, so this is the identity rotation.
  platform::SetWorldRotation(*go, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  platform::SetWorldPosition(*go, glm::vec3(0.0f));
  go->GetTransform().localScale = glm::vec3(1.0f);
}

platform::Handle<platform::GameObject> GameObjectPool::NextAvailableObject() {
  if (availableObjStack.empty()) AddObjectToPool(NewObjectInstance());
  platform::Handle<platform::GameObject> go = availableObjStack.back();
  availableObjStack.pop_back();
  // The object is still a child of poolRoot; the caller moves it where it is needed.
  go->SetActive(true);
  return go;
}

void GameObjectPool::ReturnObjectToPool(const std::string& pool, platform::Handle<platform::GameObject> po) {
  if (poolName == pool) {
    AddObjectToPool(std::move(po));
    return;
  }
  platform::Console().LogError("Trying to add object to incorrect pool " + poolName + " ");
}

}  // namespace zt::util

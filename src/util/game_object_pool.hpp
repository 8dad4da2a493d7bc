#pragma once
// A named pool of scene objects copied from one template and parked, inactive, under a root.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/game_object.hpp"

namespace zt::util {

// The settings of a pool.
struct PoolInfo {
  std::string poolName;
  platform::Handle<platform::GameObject> prefab;
  std::int32_t poolSize = 0;
  bool fixedSize = false;
};

class GameObjectPool {
 public:
  // Makes and parks initCount copies of the template.
  GameObjectPool(std::string poolName, platform::Handle<platform::GameObject> poolObjectPrefab,
                 std::int32_t initCount, platform::Handle<platform::GameObject> pool);

  // A new copy of the template at the scene's top level.
  platform::Handle<platform::GameObject> NewObjectInstance() const;
  // Deactivates the object and parks it under the root at the origin, unrotated, at scale 1.
  void AddObjectToPool(platform::Handle<platform::GameObject> go);
  // The last parked object, activated (one is made first when none is parked).
  platform::Handle<platform::GameObject> NextAvailableObject();
  // Parks the object when `pool` is this pool's name; otherwise logs and leaves it as it is.
  void ReturnObjectToPool(const std::string& pool, platform::Handle<platform::GameObject> po);

  std::int32_t poolSize = 0;
  std::string poolName;
  platform::Handle<platform::GameObject> poolRoot;
  platform::Handle<platform::GameObject> poolObjectPrefab;
  std::vector<platform::Handle<platform::GameObject>> availableObjStack;
};

}  // namespace zt::util

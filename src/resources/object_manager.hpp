#pragma once
// ObjectManager: the instance pool through which scripts reuse scene objects made from object
// templates. For now only the teardown's entry point exists: the pool itself (handles, delayed
// returns, batched destroys) comes with the pool's own work.
namespace zt::resources {

class ObjectManager {
 public:
  // The one pool, created on first use.
  static ObjectManager& Instance();

  // Destroys every pooled and live instance of the pool (recorded in the trace).
  void DestroyAll();

 private:
  ObjectManager() = default;
};

}  // namespace zt::resources

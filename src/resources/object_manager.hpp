#pragma once
// ObjectManager: the instance pool through which scripts reuse scene objects made from object
// templates. Scripts address instances by handle (the object's instance id), hand them back with
// an optional delay and get a free instance of the same template back instead of a new copy.
// Returned instances are hidden, parked under the pool root "ObjectPool" and destroyed in batches
// some seconds after their return unless taken again first. Scripts call OnUpdate every frame.
//
// "Now" is the engine's scaled time truncated to whole seconds. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"

namespace zt::resources {

// The record of one pooled instance.
class ObjData {
 public:
  // Instantiates the template `str` through ResMgr (each instance counts one template reference,
  // which Dispose keeps). Throws ResourceError when the template cannot be loaded, and when the
  // new object's instance id does not fit a 32-bit handle (the object is destroyed again).
  explicit ObjData(std::string str);

  // Clears RemoveAtParent and RecycleTimeSamp and asks the engine to destroy the object.
  void Dispose();
  // The instance, or nullptr once it has been destroyed.
  platform::GameObject* Live() const { return m_obj.Get(); }

  std::int32_t Uuid = 0;
  std::string PrefabName;
  bool RemoveAtParent = false;
  platform::Handle<platform::GameObject> m_obj;
  std::int32_t RecycleTimeSamp = 0;
  bool isUsed = false;
};

class ObjectManager {
 public:
  static constexpr int DestoryCount = 60;  // most handles destroyed per destroy check
  static constexpr int DestoryDelay = 8;   // seconds from a return falling due to its destroy
  static constexpr float kDestroyCheckSeconds = 3.0f;

  // The one pool, created on first use.
  static std::shared_ptr<ObjectManager> Instance();

  // A new empty root named "ObjectPool".
  void Init();
  // A free instance of the template (the oldest returned), or a new one.
  std::int32_t CreateOrGetObj(const std::string& PrefabName);
  // Hands an instance back: with a delay in whole seconds it stays as it is until then; without
  // one it is hidden and pooled now. Either way its destroy is scheduled.
  void RecycleObj(std::int32_t Uuid, std::int32_t timeStamp, bool isWithOutParent);
  void RecycleObjWithOutParent(std::int32_t Uuid, std::int32_t timeStamp) {
    RecycleObj(Uuid, timeStamp, true);
  }
  void ImmediatelyDestroy(std::int32_t Uuid);
  void MoveOneToPool(std::int32_t objId);
  // Pools the returns whose due second has come.
  void MoveToPool();
  // Every frame: a destroy check every 3 s of accumulated `dt`, then MoveToPool.
  void OnUpdate(float dt);
  // Destroys every instance and the pool root and forgets every schedule; Init must run again.
  void DestroyAll();
  // For tests: the pool as first made, forgetting (not destroying) its objects.
  void ResetForTests();

  platform::Handle<platform::GameObject> GetObjById(std::int32_t uuid) const;
  std::shared_ptr<ObjData> GetObjData(std::int32_t uuid) const;
  // The component of that type name on a live instance; without a live instance the engine log
  // line "没有找到该对象" and none.
  platform::Handle<platform::Component> GetComponent(std::int32_t Uuid,
                                                     const std::string& componentName) const;
  // A new empty scene object outside the pool.
  platform::Handle<platform::GameObject> NewObject() const;

  // Setters on a live instance by handle; anything else does nothing unless said.
  using Transform = platform::Handle<platform::GameObject>;  // a transform is its scene object
  // Keeps the world placement. A parentId without record raises ResourceError.
  void SetParentById(std::int32_t uuid, std::int32_t parentId);
  // Keeps the local placement; an empty parent moves the instance to the root.
  void SetParent(std::int32_t uuid, const Transform& parentTrans);
  void SetActive(std::int32_t uuid, bool active);
  void SetLocalPos(std::int32_t uuid, float x, float y, float z);
  void SetPos(std::int32_t uuid, float x, float y, float z);
  void SetRota(std::int32_t uuid, float x, float y, float z);
  void Rotate(std::int32_t uuid, float x, float y, float z);
  void SetScale(std::int32_t uuid, float mScale);
  void SetDetailScale(std::int32_t uuid, float x, float y, float z);
  // The layer of the instance and, with isSetChild, of every active object below it. A handle
  // without record raises ResourceError.
  void SetObjLayer(std::int32_t uuid, int targetLayer, bool isSetChild);
  void SetObjName(std::int32_t Uuid, const std::string& name);
  void SetAllInOne(std::int32_t uuid, bool active, const std::string& objName, const Transform& parent,
                   bool worldPositionStays, bool setPos, float posX, float posY, float posZ, bool setRot,
                   float rotX, float rotY, float rotZ, bool setScale, float scaleX, float scaleY,
                   float scaleZ, bool setObjLayer, int targetLayer, bool isSetChild, bool setObjSprite,
                   const std::string& atlasName, const std::string& spriteName, bool setSpriteOrder,
                   int sortOrder);
  void SetPosAndRotaAndScaleAndParent(std::int32_t uuid, bool active, const Transform& parent,
                                      bool worldPositionStays, bool setPos, float posX, float posY,
                                      float posZ, bool setRot, float rotX, float rotY, float rotZ,
                                      bool setScale, float scaleX, float scaleY, float scaleZ);

  // Every instance created and not destroyed, by handle.
  std::map<std::int32_t, std::shared_ptr<ObjData>> m_ObjectDict;
  // Free handles per template name, oldest first.
  std::map<std::string, std::vector<std::int32_t>> m_SameNameObjectPools;
  glm::vec3 m_RecyclePos{10000.0f, 10000.0f, 10000.0f};
  // Due second -> handles whose delayed return falls due then; the pending due seconds, ascending.
  std::map<std::int32_t, std::vector<std::int32_t>> m_WaitRecycleMap;
  std::vector<std::int32_t> m_WaitRecycleTimeSamp;
  std::int32_t nextTimeSamp = 0;  // the due second handled next; 0 when none
  // Destroy second -> handles; the pending destroy seconds, ascending.
  std::map<std::int32_t, std::vector<std::int32_t>> m_DestroyQueue;
  std::vector<std::int32_t> m_DestroyTimeList;
  // Handles left over from a destroy second that held more than DestoryCount, in queue order.
  std::vector<std::int32_t> m_FreeTimeDestroyList;
  platform::Handle<platform::GameObject> objectPool;
  platform::Handle<platform::GameObject> objectPoolTran;
  float m_delay = 0;

 private:
  ObjectManager() = default;

  static std::int32_t Now();
  // The live instance of a handle, or nullptr (no record, or destroyed).
  platform::GameObject* LiveObject(std::int32_t uuid) const;
  // Parks a live object under the pool root when there is one.
  void Park(platform::GameObject& object) const;
  void AddToFreeList(const ObjData& data);
  void RemoveFromFreeList(const ObjData& data);
  void ScheduleReturn(std::int32_t due, std::int32_t uuid);
  void ScheduleDestroy(std::int32_t second, std::int32_t uuid);
  void RunDestroyCheck();
  // Destroys a known record that is not in use.
  void DestroyFree(std::int32_t uuid);
};

}  // namespace zt::resources

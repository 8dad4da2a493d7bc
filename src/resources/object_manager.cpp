/*
 * Keeps a record per pooled instance in m_ObjectDict, and every queue holds bare handles that are
 * looked up there again when their turn comes. A return clears isUsed, puts the handle on its
 * template's free list now or at a due second, and schedules a destroy; taking it again sets
 * isUsed, which makes pending entries skip it. OnUpdate drives both schedules, so without it
 * delayed returns are never pooled and scheduled destroys never run. Init supplies the root that
 * returned objects are parked under.
 */
#include "resources/object_manager.hpp"

#include <algorithm>
#include <limits>

#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/scene/world_transform.hpp"
#include "resources/errors.hpp"
#include "resources/res_mgr.hpp"

namespace zt::resources {

namespace {

using platform::GameObject;

// Appends `value` to an ascending list unless it is there.
void InsertSorted(std::vector<std::int32_t>& list, std::int32_t value) {
  // Keeps the list ascending and free of duplicates, so front() is the earliest second: adding 106
  // to {105, 108} gives {105, 106, 108}, and adding 108 again changes nothing.
  auto at = std::lower_bound(list.begin(), list.end(), value);
  if (at == list.end() || *at != value) list.insert(at, value);
}

void EraseValue(std::vector<std::int32_t>& list, std::int32_t value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

ObjData::ObjData(std::string str) : PrefabName(std::move(str)) {
  auto object = ResMgr::Instance()->Instantiate(PrefabName);
  const std::int64_t id = object.InstanceId();
  // Checked before the narrowing cast below, which would otherwise turn an id such as 2147483648
  // into a different handle. No record holds the object yet, so it is destroyed here before the
  // throw.
  if (id > std::numeric_limits<std::int32_t>::max() || id < std::numeric_limits<std::int32_t>::min()) {
    platform::Destroy(object);
    throw ResourceError("ObjectManager: the instance id " + std::to_string(id) + " of " + PrefabName +
                        " does not fit a 32-bit handle");
  }
  m_obj = std::move(object);
  Uuid = static_cast<std::int32_t>(id);
  isUsed = true;
}

void ObjData::Dispose() {
  RemoveAtParent = false;
  RecycleTimeSamp = 0;
  platform::Destroy(m_obj);
}

std::shared_ptr<ObjectManager> ObjectManager::Instance() {
  // The constructor is private, so std::make_shared could not reach it; the static keeps the pool
  // alive until program exit.
  static const std::shared_ptr<ObjectManager> instance(new ObjectManager());
  return instance;
}

std::int32_t ObjectManager::Now() {
  // The cast drops the fraction: at 12.9 s this is still 12, so an entry due at 13 waits until the
  // clock reaches 13.0.
  return static_cast<std::int32_t>(platform::Time::ScaledTime());
}

void ObjectManager::Init() {
  objectPool = GameObject::Create("ObjectPool");
  objectPoolTran = objectPool;
}

GameObject* ObjectManager::LiveObject(std::int32_t uuid) const {
  auto it = m_ObjectDict.find(uuid);
  return it == m_ObjectDict.end() ? nullptr : it->second->Live();
}

void ObjectManager::Park(GameObject& object) const {
  // Before Init, or between DestroyAll and Init, there is no root to park under.
  if (objectPoolTran) object.SetParent(objectPoolTran, true);
}

void ObjectManager::AddToFreeList(const ObjData& data) {
  auto& list = m_SameNameObjectPools[data.PrefabName];
  // A handle listed twice would be given to two callers, so a repeated return must not add it
  // again.
  if (std::find(list.begin(), list.end(), data.Uuid) == list.end()) list.push_back(data.Uuid);
}

void ObjectManager::RemoveFromFreeList(const ObjData& data) {
  if (auto it = m_SameNameObjectPools.find(data.PrefabName); it != m_SameNameObjectPools.end())
    EraseValue(it->second, data.Uuid);
}

std::int32_t ObjectManager::CreateOrGetObj(const std::string& PrefabName) {
  auto& free = m_SameNameObjectPools[PrefabName];
  if (!free.empty()) {
    // The front is the oldest return. A reused instance is only marked used and activated; it
    // keeps the parent and position it had in the pool, which the caller has to set.
    const std::int32_t uuid = free.front();
    free.erase(free.begin());
    if (auto it = m_ObjectDict.find(uuid); it != m_ObjectDict.end()) {
      it->second->isUsed = true;
      if (GameObject* object = it->second->Live()) object->SetActive(true);
    }
    return uuid;
  }
  // If the constructor throws, nothing is added to m_ObjectDict and the exception reaches the
  // caller.
  auto data = std::make_shared<ObjData>(PrefabName);
  const std::int32_t uuid = data->Uuid;
  m_ObjectDict[uuid] = std::move(data);
  return uuid;
}

void ObjectManager::RecycleObj(std::int32_t Uuid, std::int32_t timeStamp, bool isWithOutParent) {
  auto it = m_ObjectDict.find(Uuid);
  if (it == m_ObjectDict.end()) return;
  ObjData& data = *it->second;
  // The engine object is already gone, so the record is dropped and nothing is scheduled.
  if (!data.Live()) {
    m_ObjectDict.erase(it);
    return;
  }
  data.isUsed = false;
  data.RemoveAtParent = isWithOutParent;
  if (isWithOutParent) Park(*data.Live());
  const std::int32_t now = Now();
  std::int32_t due = now;
  // With now = 100, a timeStamp of 5 pools the instance at 105 and makes its destroy due at 113; a
  // timeStamp of 0 pools it at once, with the destroy due at 108.
  if (timeStamp != 0) {
    data.RecycleTimeSamp = now;
    due = now + timeStamp;
    ScheduleReturn(due, Uuid);
  } else {
    // Relies on isUsed having been cleared above, since MoveOneToPool ignores instances in use.
    MoveOneToPool(Uuid);
    if (GameObject* object = data.Live()) {
      // Set after any parking, so the world position holds under the final parent. Delayed returns
      // are hidden by MoveToPool without this move.
      platform::SetWorldPosition(*object, m_RecyclePos);
      object->SetActive(false);
    }
  }
  ScheduleDestroy(due + DestoryDelay, Uuid);
}

void ObjectManager::ScheduleReturn(std::int32_t due, std::int32_t uuid) {
  m_WaitRecycleMap[due].push_back(uuid);
  InsertSorted(m_WaitRecycleTimeSamp, due);
  // An earlier second than the one waiting is handled first.
  if (nextTimeSamp == 0 || due < nextTimeSamp) nextTimeSamp = due;
}

void ObjectManager::ScheduleDestroy(std::int32_t second, std::int32_t uuid) {
  m_DestroyQueue[second].push_back(uuid);
  InsertSorted(m_DestroyTimeList, second);
}

void ObjectManager::ImmediatelyDestroy(std::int32_t Uuid) {
  auto it = m_ObjectDict.find(Uuid);
  if (it == m_ObjectDict.end()) return;
  // This copy keeps the record alive past the erase, so Dispose can still run on it. Unlike
  // DestroyFree, this path also destroys instances in use; handles left in the schedules then find
  // no record and are skipped.
  auto data = it->second;
  RemoveFromFreeList(*data);
  m_ObjectDict.erase(it);
  data->Dispose();
}

void ObjectManager::MoveOneToPool(std::int32_t objId) {
  if (objId == 0) return;
  auto it = m_ObjectDict.find(objId);
  if (it == m_ObjectDict.end() || it->second->isUsed) return;
  ObjData& data = *it->second;
  GameObject* object = data.Live();
  if (!object) {
    m_ObjectDict.erase(it);
    return;
  }
  AddToFreeList(data);
  if (data.RemoveAtParent) Park(*object);
}

void ObjectManager::MoveToPool() {
  if (nextTimeSamp == 0 || Now() < nextTimeSamp) return;
  // One due second is handled per call, so several overdue seconds are worked off over successive
  // frames, earliest first.
  const std::int32_t second = nextTimeSamp;
  std::vector<std::int32_t> due;
  if (auto it = m_WaitRecycleMap.find(second); it != m_WaitRecycleMap.end()) {
    due = std::move(it->second);
    m_WaitRecycleMap.erase(it);
  }
  EraseValue(m_WaitRecycleTimeSamp, second);
  for (std::int32_t uuid : due) {
    auto it = m_ObjectDict.find(uuid);
    // A handle may have been returned again without delay, pooled and taken before this second
    // came; it is then in use and must stay visible.
    if (uuid == 0 || it == m_ObjectDict.end() || it->second->isUsed) continue;
    ObjData& data = *it->second;
    GameObject* object = data.Live();
    if (!object) {
      m_ObjectDict.erase(it);
      continue;
    }
    AddToFreeList(data);
    object->SetActive(false);
    if (data.RemoveAtParent) Park(*object);
  }
  nextTimeSamp = m_WaitRecycleTimeSamp.empty() ? 0 : m_WaitRecycleTimeSamp.front();
}

void ObjectManager::OnUpdate(float dt) {
  m_delay += dt;
  if (m_delay >= kDestroyCheckSeconds) {
    RunDestroyCheck();
    // Time beyond the interval is dropped rather than carried over, so a long frame triggers one
    // check, not several.
    m_delay = 0;
  }
  MoveToPool();
}

void ObjectManager::DestroyFree(std::int32_t uuid) {
  auto it = m_ObjectDict.find(uuid);
  if (it == m_ObjectDict.end() || it->second->isUsed) return;
  auto data = it->second;
  // Taken off the free list before the record goes, so CreateOrGetObj cannot hand out a destroyed
  // instance.
  RemoveFromFreeList(*data);
  m_ObjectDict.erase(it);
  data->Dispose();
}

void ObjectManager::RunDestroyCheck() {
  // Leftovers go first and use up the whole check; no new destroy second is opened until they are
  // gone.
  if (!m_FreeTimeDestroyList.empty()) {
    const auto count = std::min<std::size_t>(m_FreeTimeDestroyList.size(), DestoryCount);
    std::vector<std::int32_t> batch(m_FreeTimeDestroyList.begin(),
                                    m_FreeTimeDestroyList.begin() + static_cast<std::ptrdiff_t>(count));
    m_FreeTimeDestroyList.erase(m_FreeTimeDestroyList.begin(),
                                m_FreeTimeDestroyList.begin() + static_cast<std::ptrdiff_t>(count));
    for (std::int32_t uuid : batch) DestroyFree(uuid);
    return;
  }
  if (m_DestroyTimeList.empty()) return;
  const std::int32_t second = m_DestroyTimeList.front();
  if (Now() < second) return;
  m_DestroyTimeList.erase(m_DestroyTimeList.begin());
  auto it = m_DestroyQueue.find(second);
  if (it == m_DestroyQueue.end()) return;
  std::vector<std::int32_t> handles = std::move(it->second);
  m_DestroyQueue.erase(it);
  // The last returned first; what passes the batch waits in the overflow queue, from the end back.
  int destroyed = 0;
  // With 150 handles due, this check takes the 150th down to the 91st, the next one the 90th to
  // the 31st and a third the last 30. Handles that DestroyFree skips count towards the batch too.
  while (!handles.empty() && destroyed < DestoryCount) {
    const std::int32_t uuid = handles.back();
    handles.pop_back();
    DestroyFree(uuid);
    ++destroyed;
  }
  m_FreeTimeDestroyList.insert(m_FreeTimeDestroyList.end(), handles.rbegin(), handles.rend());
}

void ObjectManager::DestroyAll() {
  platform::Trace().Record("resources", "ObjectManager.DestroyAll");
  auto records = std::move(m_ObjectDict);
  // A moved-from map has no guaranteed content, so it is emptied explicitly.
  m_ObjectDict.clear();
  for (auto& [uuid, data] : records)
    if (data->Live()) data->Dispose();
  m_SameNameObjectPools.clear();
  m_WaitRecycleMap.clear();
  m_DestroyQueue.clear();
  m_WaitRecycleTimeSamp.clear();
  m_DestroyTimeList.clear();
  // Its handles have no records left; kept, they would only hold back the next destroy check.
  m_FreeTimeDestroyList.clear();
  nextTimeSamp = 0;
  platform::Destroy(objectPool);
  objectPool = {};
  objectPoolTran = {};
}

void ObjectManager::ResetForTests() {
  // Assigning into the existing object keeps pointers obtained earlier from Instance() valid.
  ObjectManager fresh;
  *this = std::move(fresh);
}

platform::Handle<GameObject> ObjectManager::GetObjById(std::int32_t uuid) const {
  auto it = m_ObjectDict.find(uuid);
  return it == m_ObjectDict.end() ? platform::Handle<GameObject>() : it->second->m_obj;
}

std::shared_ptr<ObjData> ObjectManager::GetObjData(std::int32_t uuid) const {
  auto it = m_ObjectDict.find(uuid);
  // The caller shares ownership, so the record can outlive its removal from the pool; its Live()
  // tells whether the object still exists.
  return it == m_ObjectDict.end() ? nullptr : it->second;
}

platform::Handle<platform::Component> ObjectManager::GetComponent(std::int32_t Uuid,
                                                                  const std::string& componentName) const {
  GameObject* object = LiveObject(Uuid);
  if (!object) {
    platform::Console().Log("没有找到该对象");
    return {};
  }
  return object->ComponentByType(componentName);
}

platform::Handle<GameObject> ObjectManager::NewObject() const {
  return GameObject::Create("New Game Object");
}

}  // namespace zt::resources

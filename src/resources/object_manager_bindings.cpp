// Script bindings of the instance pool. A transform argument is its scene object (nil: none);
// components come back as their own bound class, others as Engine.Component.
#include "lua/kit.hpp"
#include "resources/lua_bindings.hpp"
#include "resources/object_manager.hpp"

namespace zt::resources {

namespace {

using platform::Component;
using platform::Handle;

// Scripts find these members by the quoted names, so renaming a C++ field is harmless here, while
// changing a string breaks every script that uses it. The odd spellings, such as RecycleTimeSamp,
// are part of that contract.
void RegisterObjData(lua_State* L) {
  lua::ClassBinder<ObjData>(L, "Zentharo", "ObjData")
      .Constructor<std::string>()
      .Property("Uuid", &ObjData::Uuid)
      .Property("PrefabName", &ObjData::PrefabName)
      .Property("RemoveAtParent", &ObjData::RemoveAtParent)
      .Property("m_obj", &ObjData::m_obj)
      .Property("RecycleTimeSamp", &ObjData::RecycleTimeSamp)
      .Property("isUsed", &ObjData::isUsed)
      .Method("Dispose", &ObjData::Dispose);
}

}  // namespace

// Binds the pool's record type and the manager to one Lua state in a single call, so a state that
// has the manager's class also has the class of its records. Another state needs its own call.
void RegisterObjectManagerBindings(lua_State* L) {
  RegisterObjData(L);
  using M = ObjectManager;
  // Instance is given as a lambda and not as a value, so this code only names the accessor and
  // fixes no pool object at registration. DestoryCount and DestoryDelay, by contrast, are passed
  // as plain values.
  lua::ClassBinder<M>(L, "Zentharo", "ObjectManager")
      .StaticProperty("Instance", [] { return M::Instance(); })
      .Constant("DestoryCount", M::DestoryCount)
      .Constant("DestoryDelay", M::DestoryDelay)
      .Property("m_ObjectDict", &M::m_ObjectDict)
      .Property("m_SameNameObjectPools", &M::m_SameNameObjectPools)
      .Property("m_RecyclePos", &M::m_RecyclePos)
      .Property("m_WaitRecycleMap", &M::m_WaitRecycleMap)
      .Property("m_WaitRecycleTimeSamp", &M::m_WaitRecycleTimeSamp)
      .Property("nextTimeSamp", &M::nextTimeSamp)
      .Property("m_DestroyQueue", &M::m_DestroyQueue)
      .Property("m_DestroyTimeList", &M::m_DestroyTimeList)
      .Property("m_FreeTimeDestroyList", &M::m_FreeTimeDestroyList)
      .Property("objectPool", &M::objectPool)
      .Property("objectPoolTran", &M::objectPoolTran)
      .Property("m_delay", &M::m_delay)
      .Method("Init", &M::Init)
      .Method("CreateOrGetObj", &M::CreateOrGetObj)
      .Method("RecycleObj", &M::RecycleObj)
      .Method("RecycleObjWithOutParent", &M::RecycleObjWithOutParent)
      .Method("ImmediatelyDestroy", &M::ImmediatelyDestroy)
      .Method("MoveOneToPool", &M::MoveOneToPool)
      .Method("MoveToPool", &M::MoveToPool)
      .Method("OnUpdate", &M::OnUpdate)
      .Method("DestroyAll", &M::DestroyAll)
      .Method("GetObjById", &M::GetObjById)
      .Method("GetObjData", &M::GetObjData)
      .Method("GetComponent",
              [](const M& self, std::int32_t uuid, const std::string& componentName) {
                // A bare member pointer, as in the neighbouring entries, would give the binder
                // only the static type Handle<Component>. The DynamicHandle wrapper marks the
                // result so that it reaches scripts as the class of the actual component. Taking
                // self as const keeps this entry to a lookup.
                return lua::DynamicHandle<Handle<Component>>{self.GetComponent(uuid, componentName)};
              })
      .Method("NewObject", &M::NewObject)
      .Method("SetParentById", &M::SetParentById)
      .Method("SetParent", &M::SetParent)
      .Method("SetActive", &M::SetActive)
      .Method("SetLocalPos", &M::SetLocalPos)
      .Method("SetPos", &M::SetPos)
      .Method("SetRota", &M::SetRota)
      .Method("Rotate", &M::Rotate)
      .Method("SetScale", &M::SetScale)
      .Method("SetDetailScale", &M::SetDetailScale)
      .Method("SetObjLayer", &M::SetObjLayer)
      .Method("SetObjName", &M::SetObjName)
      .Method("SetAllInOne", &M::SetAllInOne)
      .Method("SetPosAndRotaAndScaleAndParent", &M::SetPosAndRotaAndScaleAndParent);
}

}  // namespace zt::resources

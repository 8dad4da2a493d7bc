// Engine.GameObject's components by type: AddComponent(type) makes one with its type's builder,
// GetComponent(type) finds the first of that type. A type is a name ("SpriteRenderer") or a bound
// class table (Engine.SpriteRenderer; a base class such as Engine.Component matches its derived
// classes). Components come back as their own bound class.
#include <string>

#include "lua/kit.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/scene/component_builders.hpp"
#include "util/scene_bindings.hpp"

namespace zt::util {

namespace {

using platform::Component;
using platform::GameObject;
using platform::Handle;
using Pushed = lua::DynamicHandle<Handle<Component>>;

// The class key of a class table (nullptr for a name), and the type name either way.
struct ComponentType {
  const void* classKey = nullptr;
  std::string name;
};

ComponentType TypeOf(lua_State* L, const lua::Ref& type) {
  if (type.Type() == LUA_TSTRING) return {nullptr, type.As<std::string>()};
  type.Push(L);
  const void* key = lua::ClassKeyOfTable(L, -1);
  lua_pop(L, 1);
  if (key == nullptr) throw lua::TypeMismatch("a type name or a bound class table expected");
  return {key, lua::detail::ClassName(L, key, "")};
}

// Whether the component, pushed as its own class, is of the class `key` or derives from it.
bool IsOfClass(lua_State* L, const Handle<Component>& component, const void* key) {
  lua::detail::StackRestore restore(L);
  lua::Stack<Pushed>::Push(L, Pushed{component});
  try {
    return lua::detail::ObjectAs(L, -1, key, "", nullptr) != nullptr;
  } catch (const lua::TypeMismatch&) {
    return false;
  }
}

Pushed AddComponent(lua_State* L, GameObject& self, const lua::Ref& type) {
  const ComponentType wanted = TypeOf(L, type);
  const auto* builder = platform::ComponentBuilders::Shared().Find(wanted.name);
  if (builder == nullptr) throw std::invalid_argument("no component type is named '" + wanted.name + "'");
  return {self.AddComponent((*builder)(platform::ComponentFields(nlohmann::json::object(), {})))};
}

Pushed GetComponent(lua_State* L, const GameObject& self, const lua::Ref& type) {
  const ComponentType wanted = TypeOf(L, type);
  if (wanted.classKey == nullptr) return {self.ComponentByType(wanted.name)};
  for (const auto& component : self.Components())
    if (IsOfClass(L, component, wanted.classKey)) return {component};
  return {};
}

}  // namespace

void RegisterGameObjectComponents(lua_State* L) {
  lua::ClassBinder<GameObject>(L, "Engine", "GameObject")
      .Method("AddComponent", &AddComponent)
      .Method("GetComponent", &GetComponent);
}

}  // namespace zt::util

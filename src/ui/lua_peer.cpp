/*
 * Attaches a script table to a component as its extension and turns the component's callbacks into
 * calls of functions found in that table. SetLuaPeer installs the extension; CallLua and
 * LuaChildInit later find the table again through PeerOf. Hooks are looked up by name at each
 * call, so a function put in the table later is found too.
 */
#include "ui/lua_peer.hpp"

#include <memory>
#include <stdexcept>

namespace zt::ui {
namespace {

class LuaPeer final : public platform::ComponentExtension {
 public:
  explicit LuaPeer(lua::Table table) : table(std::move(table)) {}

  void Constructed(platform::GComponent& component) override {
    // Children go in first, so "ctor" can already read them from the table.
    LuaChildInit(component);
    CallLua(component, "ctor");
  }
  void Closed(platform::GComponent& component) override { CallLua(component, "OnExtendClose"); }
  void Disposed(platform::GComponent& component) override {
    // Released even when the hook fails.
    struct Release {
      platform::GComponent& component;
      // Runs after the hook: with the extension cleared earlier, PeerOf would find nothing and
      // "OnDispose" would be skipped.
      ~Release() { component.SetExtension(nullptr); }
    } release{component};
    CallLua(component, "OnDispose");
  }

  lua::Table table;
};

const lua::Table* PeerOf(const platform::GComponent& component) {
  // Null for no extension, one of another class, or a nil table. The pointer leads into the
  // extension and must not outlive it.
  auto* peer = dynamic_cast<LuaPeer*>(component.extension().get());
  return peer != nullptr && !peer->table.IsNil() ? &peer->table : nullptr;
}

lua::Dynamic<platform::GObject> Pushed(platform::GObject& object) {
  std::shared_ptr<platform::GObject> shared = object.weak_from_this().lock();
  if (!shared) throw std::logic_error(object.TypeName() + " is not a shared object; scripts cannot hold it");
  return {std::move(shared)};
}

}  // namespace

void SetLuaPeer(platform::GComponent& component, lua::Table peer) {
  component.SetExtension(std::make_shared<LuaPeer>(std::move(peer)));
}

bool HasLuaPeer(const platform::GComponent& component) {
  return PeerOf(component) != nullptr;
}

bool CallLua(platform::GComponent& component, const std::string& name) {
  const lua::Table* peer = PeerOf(component);
  if (!peer) return false;
  lua::Ref hook = peer->Get(name);
  if (hook.Type() != LUA_TFUNCTION) return false;
  lua::Function(std::move(hook)).Call(Pushed(component));
  return true;
}

void LuaChildInit(platform::GComponent& component) {
  const lua::Table* peer = PeerOf(component);
  if (!peer) return;
  StoreNamedChildren(component, lua::Table(*peer));  // a copy: a store may replace the peer
}

void StoreNamedChildren(const platform::GComponent& component, const lua::Table& table) {
  const auto children = component.children();  // scripts may change them meanwhile
  for (const auto& child : children)
    if (child->name().starts_with("_")) table.Set(child->name(), lua::Dynamic<platform::GObject>{child});
}

}  // namespace zt::ui

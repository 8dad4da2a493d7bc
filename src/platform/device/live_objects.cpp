/*
 * Starts from the live assets and appends the scene's objects, then their components; with no
 * current engine, the assets alone are returned.
 */
#include "platform/device/live_objects.hpp"

#include <typeinfo>

#include "platform/core/demangle.hpp"
#include "platform/engine/engine.hpp"

namespace zt::platform {
namespace {

// The class name without its namespaces, as the engine names component types.
std::string ClassName(const std::type_info& type) {
  std::string name = Demangle(type.name());
  // Keeps what follows the last "::", so "zt::platform::Component" becomes "Component"; a name
  // without colons stays whole.
  if (const std::size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

}  // namespace

std::vector<LiveObject> LiveObjects() {
  std::vector<LiveObject> objects = LiveAssets();
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) return objects;
  for (const Handle<GameObject>& object : engine->GetScene().AllObjects())
    objects.push_back({LiveKind::Other, "GameObject", object->Name(), kSceneObjectSize});
  // Component is polymorphic, so typeid of the dereferenced handle gives the derived class.
  for (const Handle<Component>& component : engine->GetScene().AllComponents())
    objects.push_back(
        {LiveKind::Other, ClassName(typeid(*component)), component->Owner().Name(), kComponentSize});
  return objects;
}

}  // namespace zt::platform

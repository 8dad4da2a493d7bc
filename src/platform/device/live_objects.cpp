#include "platform/device/live_objects.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/engine.hpp"

namespace zt::platform {
namespace {

// The class name without its namespaces, as the engine names component types.
std::string ClassName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> text(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && text ? std::string(text.get()) : std::string(type.name());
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
  for (const Handle<Component>& component : engine->GetScene().AllComponents())
    objects.push_back(
        {LiveKind::Other, ClassName(typeid(*component)), component->Owner().Name(), kComponentSize});
  return objects;
}

}  // namespace zt::platform

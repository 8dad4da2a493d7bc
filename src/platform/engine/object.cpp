/*
 * Gives every engine object a liveness record that its handles share, and cuts demangled C++ type
 * names down to their last part.
 */
#include "platform/engine/object.hpp"

#include <typeinfo>

#include "platform/core/demangle.hpp"
#include "platform/engine/engine.hpp"

namespace zt::platform {

EngineObject::EngineObject() : life_(std::make_shared<detail::Liveness>()) {
  life_->instanceId = Engine::Current().NextInstanceId();
}

EngineObject::~EngineObject() {
  life_->alive = false;
}

std::string EngineObject::TypeName() const {
  // While a constructor or destructor runs, typeid yields the class being built or torn down, not
  // the most derived one.
  return ShortTypeName(typeid(*this));
}

std::string ShortTypeName(const std::type_info& type) {
  const std::string name = Demangle(type.name());
  // Drop namespaces but keep template arguments whole: "a::B<c::D>" -> "B<c::D>".
  std::size_t depth = 0, cut = 0;
  // "x::y::Z" moves the cut to 3, then 6, leaving "Z".
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<')
      ++depth;
    else if (name[i] == '>' && depth > 0)
      --depth;
    else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':')
      cut = i + 2;
  }
  return name.substr(cut);
}

}  // namespace zt::platform

#pragma once
// Reading a display object as one of its classes, with an error that names both classes when it
// has another. Every class of the toolkit and every generated view has a kTypeName.
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/g_object.hpp"
#include "platform/ui/ui_errors.hpp"

namespace zt::platform {

// Null stays null; an object of another class raises InvalidCastError ("<what>: GTextField is not
// a GLoader").
template <class T>
std::shared_ptr<T> CastObject(const std::shared_ptr<GObject>& object, std::string_view what) {
  if (!object) return nullptr;
  auto cast = std::dynamic_pointer_cast<T>(object);
  if (!cast)
    throw InvalidCastError(std::string(what) + ": " + object->TypeName() + " is not a " +
                           std::string(T::kTypeName));
  return cast;
}

}  // namespace zt::platform

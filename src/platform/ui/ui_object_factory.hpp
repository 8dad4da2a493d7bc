#pragma once
// The UI toolkit's registry of component extensions: which class the toolkit creates for loaders
// (the loader class) and for components of extended types. Emptied at every game restart.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/ui/g_loader.hpp"

namespace zt::platform {

class UIObjectFactory {
 public:
  using LoaderCreator = std::function<std::unique_ptr<GLoader>()>;

  // Every loader created from now on is made by `creator`; `typeName` names the class.
  static void SetLoaderExtension(std::string typeName, LoaderCreator creator);
  template <class T>
  static void SetLoaderExtension() {
    static_assert(std::is_base_of_v<GLoader, T>, "a loader class derives from GLoader");
    SetLoaderExtension(T().TypeName(), [] { return std::make_unique<T>(); });
  }
  // The loader class name in use ("GLoader" when none is set).
  static std::string LoaderExtension();
  // A new loader of the class in use.
  static std::unique_ptr<GLoader> NewLoader();

  // Forgets the loader class and every extension (recorded in the trace).
  static void Clear();
};

}  // namespace zt::platform

#pragma once
// The UI toolkit's registry of component extensions: which class the toolkit creates for loaders
// (the loader class) and for the items of packages (by item URL). Emptied at every game restart.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/ui/g_component.hpp"
#include "platform/ui/g_loader.hpp"
#include "platform/ui/package_item.hpp"

namespace zt::platform {

class UIObjectFactory {
 public:
  using LoaderCreator = std::function<std::shared_ptr<GLoader>()>;
  using ComponentCreator = std::function<std::shared_ptr<GComponent>()>;

  // Every loader created from now on is made by `creator`; `typeName` names the class.
  static void SetLoaderExtension(std::string typeName, LoaderCreator creator);
  template <class T>
  static void SetLoaderExtension() {
    static_assert(std::is_base_of_v<GLoader, T>, "a loader class derives from GLoader");
    SetLoaderExtension(T().TypeName(), [] { return std::make_shared<T>(); });
  }
  // The loader class name in use ("GLoader" when none is set).
  static std::string LoaderExtension();
  // A new loader of the class in use (a shared object, so waiters can hold it weakly).
  static std::shared_ptr<GLoader> NewLoader();

  // Objects of the item at `url` ("ui://...") are made by `creator` from now on; a later
  // registration of the same URL replaces it. Recorded in the trace.
  static void SetPackageItemExtension(std::string url, ComponentCreator creator);
  template <class T>
  static void SetPackageItemExtension(std::string url) {
    static_assert(std::is_base_of_v<GComponent, T>, "an item class derives from GComponent");
    SetPackageItemExtension(std::move(url), [] { return std::make_shared<T>(); });
  }
  static bool HasPackageItemExtension(std::string_view url);
  // A new, not yet built object for the item: of its registered class, else GComponent, GButton
  // or GProgressBar by the item's type. InvalidCastError when the registered class does not fit
  // the item's type (a button item needs a GButton, a progress bar item a GProgressBar).
  static std::shared_ptr<GComponent> NewObject(const PackageItem& item);

  // Forgets the loader class and every extension (recorded in the trace).
  static void Clear();
};

}  // namespace zt::platform

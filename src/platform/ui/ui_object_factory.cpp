/*
 * Holds one process-wide set of creators, one for loaders and one per item URL, and makes objects
 * from them. NewObject asks the creator registered for the item's URL, falls back to a plain class
 * chosen by item type, and checks that a creator's object fits that type. The objects come back
 * unbuilt; the caller constructs them from the item.
 */
#include "platform/ui/ui_object_factory.hpp"

#include <map>
#include <utility>

#include "platform/core/call_trace.hpp"
#include "platform/ui/g_button.hpp"
#include "platform/ui/g_progress_bar.hpp"
#include "platform/ui/ui_errors.hpp"

namespace zt::platform {
namespace {

struct LoaderClass {
  std::string typeName;
  UIObjectFactory::LoaderCreator creator;
};

struct Extensions {
  LoaderClass loader;
  // The transparent comparison lets a string_view URL be looked up without making a string.
  std::map<std::string, UIObjectFactory::ComponentCreator, std::less<>> items;
};

Extensions& Current() {
  static Extensions extensions;
  return extensions;
}

// Tests by dynamic cast, so subclasses of T pass as well, and returns the object under its base
// type. The object must not be null, as the error message reads its class name.
template <class T>
std::shared_ptr<GComponent> Checked(std::shared_ptr<GComponent> object, const PackageItem& item) {
  if (!std::dynamic_pointer_cast<T>(object))
    throw InvalidCastError(item.URL() + " (" + std::string(ItemTypeName(item.description->type)) + " \"" +
                           item.description->name + "\"): class " + object->TypeName() + " is not a " +
                           T::kTypeName);
  return object;
}

}  // namespace

void UIObjectFactory::SetLoaderExtension(std::string typeName, LoaderCreator creator) {
  Trace().Record("ui", "UIObjectFactory.SetLoaderExtension", typeName);
  Current().loader = {std::move(typeName), std::move(creator)};
}

std::string UIObjectFactory::LoaderExtension() {
  return Current().loader.creator ? Current().loader.typeName : "GLoader";
}

std::shared_ptr<GLoader> UIObjectFactory::NewLoader() {
  if (Current().loader.creator) {
    // A creator that gives null falls through to the plain GLoader.
    if (auto loader = Current().loader.creator()) return loader;
  }
  return std::make_shared<GLoader>();
}

void UIObjectFactory::SetPackageItemExtension(std::string url, ComponentCreator creator) {
  Trace().Record("ui", "UIObjectFactory.SetPackageItemExtension", url);
  Current().items[std::move(url)] = std::move(creator);
}

bool UIObjectFactory::HasPackageItemExtension(std::string_view url) {
  // An entry with an empty creator counts here, though NewObject passes over it.
  return Current().items.find(url) != Current().items.end();
}

std::shared_ptr<GComponent> UIObjectFactory::NewObject(const PackageItem& item) {
  std::shared_ptr<GComponent> object;
  if (auto it = Current().items.find(item.URL()); it != Current().items.end() && it->second) {
    // A copy: the creator (a script's) may register the URL again while it runs.
    const ComponentCreator creator = it->second;
    object = creator();
  }
  const ItemType type = item.description->type;
  // Null here means no entry, an empty creator or a creator that returned null; all three get the
  // plain class, which needs no check.
  if (!object) {
    switch (type) {
      case ItemType::Button:
        return std::make_shared<GButton>();
      case ItemType::ProgressBar:
        return std::make_shared<GProgressBar>();
      case ItemType::Component:
      case ItemType::Image:  // the package refuses images before it asks
        return std::make_shared<GComponent>();
    }
  }
  switch (type) {
    case ItemType::Button:
      return Checked<GButton>(std::move(object), item);
    case ItemType::ProgressBar:
      return Checked<GProgressBar>(std::move(object), item);
    case ItemType::Component:
    case ItemType::Image:
      break;
  }
  return object;
}

void UIObjectFactory::Clear() {
  Trace().Record("ui", "UIObjectFactory.Clear");
  Current() = {};
}

}  // namespace zt::platform

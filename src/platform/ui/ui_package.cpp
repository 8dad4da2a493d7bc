/*
 * Keeps the added packages in one process-wide list, in the order they were added, and finds
 * packages and items in it by id, name or URL. Text is parsed into a description, checked against
 * the list and stored; the creating calls then resolve their argument to an item id and meet in
 * CreateObjectOfItem, which gets an object from the factory and builds it. Creating calls throw
 * when something is missing, while the getters return an empty result.
 */
#include "platform/ui/ui_package.hpp"

#include <algorithm>

#include "platform/core/call_trace.hpp"
#include "platform/ui/builtin_resources.hpp"
#include "platform/ui/ui_errors.hpp"
#include "platform/ui/ui_object_factory.hpp"

namespace zt::platform {
namespace {

// The list shares ownership: removing a package drops only the list's reference, so a caller's
// shared_ptr keeps it alive.
std::vector<std::shared_ptr<UIPackage>>& Packages() {
  static std::vector<std::shared_ptr<UIPackage>> packages;
  return packages;
}

std::shared_ptr<UIPackage> Find(std::string_view idOrName, bool byName) {
  auto& packages = Packages();
  auto it = std::find_if(packages.begin(), packages.end(),
                         [&](const auto& p) { return (byName ? p->name() : p->id()) == idOrName; });
  return it == packages.end() ? nullptr : *it;
}

}  // namespace

std::string PackageItem::URL() const {
  return std::string(UIPackage::URL_PREFIX) + owner->id() + description->id;
}

std::shared_ptr<UIPackage> UIPackage::AddPackage(std::string_view name) {
  Trace().Record("ui", "UIPackage.AddPackage", name);
  std::optional<std::string> text = BuiltinResources::LoadText(name);
  if (!text) throw PackageError("UI package " + std::string(name) + ": no such built-in resource");
  return AddPackageFromText(*text, name);
}

std::shared_ptr<UIPackage> UIPackage::AddPackageFromText(std::string_view text, std::string_view sourceName) {
  PackageDescription description = ParsePackageDescription(text, sourceName);
  // The id is checked before the name, so adding the same package twice returns the first one, its
  // description unchanged, instead of failing on its own name.
  if (auto existing = GetById(description.id)) return existing;
  // Names must be unique across ids, since GetByName returns the first match.
  if (GetByName(description.name))
    throw PackageError("UI package " + std::string(sourceName) + ": another package is named \"" +
                       description.name + "\"");
  auto package = std::make_shared<UIPackage>(std::move(description));
  Packages().push_back(package);
  return package;
}

void UIPackage::RemovePackage(std::string_view idOrName) {
  Trace().Record("ui", "UIPackage.RemovePackage", idOrName);
  auto& packages = Packages();
  // One package's id may equal another's name; the one added first is removed then.
  auto it = std::find_if(packages.begin(), packages.end(),
                         [&](const auto& p) { return p->id() == idOrName || p->name() == idOrName; });
  if (it == packages.end()) throw PackageError("UI package " + std::string(idOrName) + " is not added");
  packages.erase(it);
}

void UIPackage::RemoveAllPackages() {
  Trace().Record("ui", "UIPackage.RemoveAllPackages");
  Packages().clear();
}

std::shared_ptr<UIPackage> UIPackage::GetById(std::string_view id) {
  return Find(id, false);
}

std::shared_ptr<UIPackage> UIPackage::GetByName(std::string_view name) {
  return Find(name, true);
}

std::vector<std::shared_ptr<UIPackage>> UIPackage::GetPackages() {
  return Packages();
}

std::shared_ptr<GComponent> UIPackage::CreateObject(std::string_view packageName, std::string_view itemName) {
  Trace().Record("ui", "UIPackage.CreateObject", std::string(packageName) + "/" + std::string(itemName));
  // This shared_ptr keeps the package and its item alive during the build, even if a creator
  // removes the package from the list.
  auto package = GetByName(packageName);
  if (!package) throw PackageError("UI package " + std::string(packageName) + " is not added");
  const ItemDescription* item = package->description_.FindItemByName(itemName);
  if (!item)
    throw PackageError("UI package " + std::string(packageName) + " has no item \"" + std::string(itemName) +
                       "\"");
  return package->CreateObjectOfItem(item->id);
}

std::shared_ptr<GComponent> UIPackage::CreateObjectFromURL(std::string_view url) {
  Trace().Record("ui", "UIPackage.CreateObjectFromURL", url);
  if (url.substr(0, URL_PREFIX.size()) != URL_PREFIX)
    throw PackageError("not a UI item URL: " + std::string(url));
  const std::string_view rest = url.substr(URL_PREFIX.size());
  // Package ids do not have a fixed length: the package is the added one whose id starts the rest.
  for (const auto& package : Packages()) {
    if (rest.substr(0, package->id().size()) == package->id() &&
        package->description_.FindItem(rest.substr(package->id().size())))
      return package->CreateObjectOfItem(rest.substr(package->id().size()));
  }
  throw PackageError("no added UI package has the item " + std::string(url));
}

std::string UIPackage::GetItemURL(std::string_view packageName, std::string_view itemName) {
  auto package = GetByName(packageName);
  const ItemDescription* item = package ? package->description_.FindItemByName(itemName) : nullptr;
  return item ? PackageItem{package.get(), item}.URL() : std::string();
}

std::optional<UIPackage::Image> UIPackage::GetImage(std::string_view packageName, std::string_view itemName) {
  auto package = GetByName(packageName);
  const ItemDescription* item = package ? package->description_.FindItemByName(itemName) : nullptr;
  if (!item || item->type != ItemType::Image) return std::nullopt;
  return Image{PackageItem{package.get(), item}.URL(), item->width, item->height};
}

std::optional<UIPackage::Image> UIPackage::GetImageByURL(std::string_view url) {
  if (url.substr(0, URL_PREFIX.size()) != URL_PREFIX) return std::nullopt;
  const std::string_view rest = url.substr(URL_PREFIX.size());
  for (const auto& package : Packages()) {
    if (rest.substr(0, package->id().size()) != package->id()) continue;
    const ItemDescription* item = package->description_.FindItem(rest.substr(package->id().size()));
    if (item && item->type == ItemType::Image) return Image{std::string(url), item->width, item->height};
  }
  return std::nullopt;
}

std::shared_ptr<GComponent> UIPackage::CreateObjectOfItem(std::string_view itemId) const {
  const ItemDescription* description = description_.FindItem(itemId);
  if (!description)
    throw PackageError("UI package " + name() + " has no item with id \"" + std::string(itemId) + "\"");
  // Refused before the factory is asked, whose switch would give a plain GComponent for an image.
  if (description->type == ItemType::Image)
    throw PackageError("UI package " + name() + ": \"" + description->name +
                       "\" is an image, not a component");
  const PackageItem item{this, description};
  std::shared_ptr<GComponent> object = UIObjectFactory::NewObject(item);
  // The factory's object is unbuilt until this call. The item is a local holding plain pointers
  // into this package, so the object must not keep it.
  object->ConstructFromResource(item);
  return object;
}

}  // namespace zt::platform

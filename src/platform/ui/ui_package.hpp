#pragma once
// UI packages: added by name from the engine's built-in resources (or from a description text),
// removed by id or name, and the source of every object made from one of their items, by package
// and item name or by item URL ("ui://<package id><item id>"). Objects of an item whose URL has a
// registered class (UIObjectFactory::SetPackageItemExtension) are of that class.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/g_component.hpp"
#include "platform/ui/package_description.hpp"

namespace zt::platform {

class UIPackage {
 public:
  static constexpr std::string_view URL_PREFIX = "ui://";

  // Adds the package whose description is the built-in resource `name` (e.g. "HotUpdate"). A
  // package of the same id that is already added is returned as it is. PackageError when the
  // resource is missing or malformed, or another package has the same name. Recorded in the trace.
  static std::shared_ptr<UIPackage> AddPackage(std::string_view name);
  // The same from a description text; `sourceName` names it in errors.
  static std::shared_ptr<UIPackage> AddPackageFromText(std::string_view text, std::string_view sourceName);
  // By id or name; PackageError when no such package is added. Recorded in the trace.
  static void RemovePackage(std::string_view idOrName);
  // Recorded in the trace.
  static void RemoveAllPackages();

  static std::shared_ptr<UIPackage> GetById(std::string_view id);
  static std::shared_ptr<UIPackage> GetByName(std::string_view name);
  static std::vector<std::shared_ptr<UIPackage>> GetPackages();

  // A new object of the item; PackageError naming what is missing. Recorded in the trace.
  static std::shared_ptr<GComponent> CreateObject(std::string_view packageName, std::string_view itemName);
  static std::shared_ptr<GComponent> CreateObjectFromURL(std::string_view url);
  // "ui://..." of the item, or "" when there is no such package or item.
  static std::string GetItemURL(std::string_view packageName, std::string_view itemName);
  // An image item: its URL and natural size; nullopt when there is no such package or image.
  struct Image {
    std::string url;
    float width = 0;
    float height = 0;
  };
  static std::optional<Image> GetImage(std::string_view packageName, std::string_view itemName);
  static std::optional<Image> GetImageByURL(std::string_view url);

  explicit UIPackage(PackageDescription description) : description_(std::move(description)) {}
  const std::string& id() const { return description_.id; }
  const std::string& name() const { return description_.name; }
  const PackageDescription& description() const { return description_; }

  // A new object of this package's item with that id; PackageError when there is none or it is
  // an image.
  std::shared_ptr<GComponent> CreateObjectOfItem(std::string_view itemId) const;

 private:
  PackageDescription description_;
};

}  // namespace zt::platform

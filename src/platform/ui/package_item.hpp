#pragma once
// One item of an added UI package, as the toolkit hands it to the objects it builds from it.
// Valid only while the object is being built: objects keep the item's URL, never the item.
#include <string>

#include "platform/ui/package_description.hpp"

namespace zt::platform {

class UIPackage;

struct PackageItem {
  const UIPackage* owner = nullptr;
  const ItemDescription* description = nullptr;

  // "ui://" + package id + item id.
  std::string URL() const;
};

}  // namespace zt::platform

/*
 * Empties the root first, then the packages and the extensions; it makes no call to Stage or
 * StringsSource.
 */
#include "platform/ui/ui_testing.hpp"

#include "platform/ui/g_root.hpp"
#include "platform/ui/ui_object_factory.hpp"
#include "platform/ui/ui_package.hpp"

namespace zt::platform {

void ResetUiForTests() {
  GRoot::inst().RemoveChildren(true);
  UIPackage::RemoveAllPackages();
  UIObjectFactory::Clear();
}

}  // namespace zt::platform

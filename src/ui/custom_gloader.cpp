#include "ui/custom_gloader.hpp"

#include "platform/ui/ui_object_factory.hpp"

namespace zt::ui {

void CustomGLoader::Install() {
  platform::UIObjectFactory::SetLoaderExtension<CustomGLoader>();
}

}  // namespace zt::ui

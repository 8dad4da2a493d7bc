/*
 * Registers CustomGLoader with the UI toolkit's object factory; its dispose call writes a trace
 * record and does nothing else.
 */
#include "ui/custom_gloader.hpp"

#include "platform/core/call_trace.hpp"
#include "platform/ui/ui_object_factory.hpp"

namespace zt::ui {

void CustomGLoader::Install() {
  platform::UIObjectFactory::SetLoaderExtension<CustomGLoader>();
}

void CustomGLoader::DisposeLuaTable() {
  platform::Trace().Record("ui", "CustomGLoader.DisposeLuaTable");
}

}  // namespace zt::ui

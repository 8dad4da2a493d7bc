#include "platform/ui/ui_object_factory.hpp"

#include <utility>

#include "platform/core/call_trace.hpp"

namespace zt::platform {
namespace {

struct LoaderClass {
  std::string typeName;
  UIObjectFactory::LoaderCreator creator;
};

LoaderClass& Current() {
  static LoaderClass loader;
  return loader;
}

}  // namespace

void UIObjectFactory::SetLoaderExtension(std::string typeName, LoaderCreator creator) {
  Trace().Record("ui", "UIObjectFactory.SetLoaderExtension", typeName);
  Current() = {std::move(typeName), std::move(creator)};
}

std::string UIObjectFactory::LoaderExtension() {
  return Current().creator ? Current().typeName : "GLoader";
}

std::unique_ptr<GLoader> UIObjectFactory::NewLoader() {
  if (Current().creator) {
    if (auto loader = Current().creator()) return loader;
  }
  return std::make_unique<GLoader>();
}

void UIObjectFactory::Clear() {
  Trace().Record("ui", "UIObjectFactory.Clear");
  Current() = {};
}

}  // namespace zt::platform

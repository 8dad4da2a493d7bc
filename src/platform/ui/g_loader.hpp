#pragma once
// A UI loader: the display object that shows an image or a component named by URL. Subsystems
// replace the class the toolkit creates for every loader (UIObjectFactory::SetLoaderExtension).
#include <string>

#include "platform/ui/g_object.hpp"

namespace zt::platform {

class GLoader : public GObject {
 public:
  static constexpr const char* kTypeName = "GLoader";
  // The class name as scripts and the trace see it.
  std::string TypeName() const override { return kTypeName; }

  const std::string& url() const { return url_; }
  virtual void SetUrl(std::string url) { url_ = std::move(url); }

 private:
  std::string url_;
};

}  // namespace zt::platform

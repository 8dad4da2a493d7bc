#pragma once
// A UI loader: the display object that shows an image or a component named by URL. Subsystems
// replace the class the toolkit creates for every loader (UIObjectFactory::SetLoaderExtension).
#include <string>

namespace zt::platform {

class GLoader {
 public:
  virtual ~GLoader() = default;
  // The class name as scripts and the trace see it.
  virtual std::string TypeName() const { return "GLoader"; }

  const std::string& url() const { return url_; }
  virtual void SetUrl(std::string url) { url_ = std::move(url); }

 private:
  std::string url_;
};

}  // namespace zt::platform

#pragma once
// A UI loader: the display object that shows an image named by URL. A "ui://" URL names a
// package image, shown with its natural size (a missing one shows nothing) and never loaded
// externally; an empty URL shows nothing; any other URL goes to LoadExternal, whose answer comes
// through onExternalLoadSuccess or onExternalLoadFailed. An external texture the loader holds
// goes to FreeExternal when the URL changes or the loader is disposed. Subsystems replace the
// class the toolkit creates for every loader (UIObjectFactory::SetLoaderExtension).
#include <memory>
#include <string>

#include "platform/ui/g_object.hpp"
#include "platform/ui/n_texture.hpp"

namespace zt::platform {

class GLoader : public GObject {
 public:
  static constexpr const char* kTypeName = "GLoader";
  // The class name as scripts and the trace see it.
  std::string TypeName() const override { return kTypeName; }

  const std::string& url() const { return url_; }
  // Nothing when the URL is the same.
  void SetUrl(std::string url);

  // What it shows: a package image's URL, or an external texture (null when it shows nothing;
  // a disposed texture shows nothing).
  const std::string& shownItemURL() const { return shownItem_; }
  std::shared_ptr<NTexture> texture() const;
  float contentWidth() const { return contentWidth_; }
  float contentHeight() const { return contentHeight_; }

  void onExternalLoadSuccess(std::shared_ptr<NTexture> texture);
  void onExternalLoadFailed();

 protected:
  // The plain loader has no external source: it fails.
  virtual void LoadExternal() { onExternalLoadFailed(); }
  virtual void FreeExternal(const std::shared_ptr<NTexture>& /*texture*/) {}
  void OnDispose() override;

 private:
  void ClearContent();

  std::string url_;
  std::string shownItem_;
  std::shared_ptr<NTexture> external_;
  float contentWidth_ = 0, contentHeight_ = 0;
};

}  // namespace zt::platform

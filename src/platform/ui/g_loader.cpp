/*
 * Switches a loader between package images, looked up at once, and external textures, whose
 * results arrive through the onExternalLoad methods.
 */
#include "platform/ui/g_loader.hpp"

#include "platform/ui/ui_package.hpp"

namespace zt::platform {

void GLoader::SetUrl(std::string url) {
  if (url == url_) return;
  ClearContent();
  // Stored before LoadExternal runs, so an override can read url().
  url_ = std::move(url);
  if (url_.empty()) return;
  if (url_.starts_with(UIPackage::URL_PREFIX)) {
    if (auto image = UIPackage::GetImageByURL(url_)) {
      shownItem_ = image->url;
      contentWidth_ = image->width;
      contentHeight_ = image->height;
    }
    return;
  }
  LoadExternal();
}

std::shared_ptr<NTexture> GLoader::texture() const {
  return external_ && !external_->disposed() ? external_ : nullptr;
}

void GLoader::onExternalLoadSuccess(std::shared_ptr<NTexture> texture) {
  // Reporting the texture already held must not free it.
  if (external_ && external_ != texture) FreeExternal(external_);
  external_ = std::move(texture);
  const auto& native = external_ ? external_->nativeTexture() : nullptr;
  contentWidth_ = native ? static_cast<float>(native->Width()) : 0;
  contentHeight_ = native ? static_cast<float>(native->Height()) : 0;
}

void GLoader::onExternalLoadFailed() {
  // The URL stays, so setting the same one again does not retry.
  ClearContent();
}

void GLoader::ClearContent() {
  if (external_) {
    // Taken out of the member first, so FreeExternal runs on a loader that no longer holds the
    // texture.
    std::shared_ptr<NTexture> held = std::move(external_);
    external_ = nullptr;
    FreeExternal(held);
  }
  shownItem_.clear();
  contentWidth_ = contentHeight_ = 0;
}

void GLoader::OnDispose() {
  ClearContent();
}

}  // namespace zt::platform

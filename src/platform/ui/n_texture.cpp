/*
 * Sets its disposed flag first, so the trace entry and the texture's destruction happen at most
 * once; without a texture the recorded name is empty.
 */
#include "platform/ui/n_texture.hpp"

#include "platform/core/call_trace.hpp"

namespace zt::platform {

void NTexture::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  const std::string name = texture_ ? texture_->Name() : std::string();
  Trace().Record("ui", "NTexture.Dispose",
                 {name, destroyMethod == DestroyMethod::Unload ? " unload" : " destroy"});
  if (texture_) texture_->Destroy();
}

}  // namespace zt::platform

#pragma once
// The toolkit's texture wrapper: an engine texture and how to release it. Disposing applies the
// destroy method once (recorded in the trace); headless both destroy the texture.
#include <memory>
#include <string>

#include "platform/assets/texture.hpp"

namespace zt::platform {

enum class DestroyMethod { Destroy, Unload };

class NTexture {
 public:
  explicit NTexture(std::shared_ptr<Texture2D> texture) : texture_(std::move(texture)) {}

  const std::shared_ptr<Texture2D>& nativeTexture() const { return texture_; }
  DestroyMethod destroyMethod = DestroyMethod::Destroy;

  void Dispose();
  bool disposed() const { return disposed_; }

 private:
  std::shared_ptr<Texture2D> texture_;
  bool disposed_ = false;
};

}  // namespace zt::platform

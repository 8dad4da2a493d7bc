/*
 * Hands out newly allocated render textures and tracks each in a process-wide list until it is
 * released. The list holds raw pointers for identity and owns nothing, so dropping the last
 * shared_ptr without a release still leaves the texture counted.
 */
#include "platform/render/temporary_render_texture.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace zt::platform {
namespace {

std::vector<const RenderTexture*>& Live() {
  static std::vector<const RenderTexture*> live;
  return live;
}

}  // namespace

std::shared_ptr<RenderTexture> GetTemporaryRenderTexture(int width, int height, int depthBuffer,
                                                         RenderTextureFormat format) {
  RenderTextureDescriptor descriptor;
  descriptor.width = width;
  descriptor.height = height;
  descriptor.depthBufferBits = depthBuffer;
  descriptor.colorFormat = format;
  auto texture = std::make_shared<RenderTexture>(descriptor);
  // Listed only after construction succeeded, so a refused size or depth leaves the count
  // unchanged.
  Live().push_back(texture.get());
  return texture;
}

void ReleaseTemporaryRenderTexture(const std::shared_ptr<RenderTexture>& texture) {
  auto& live = Live();
  auto it = std::find(live.begin(), live.end(), texture.get());
  if (!texture || it == live.end())
    throw std::logic_error("ReleaseTemporary: the texture is no live temporary render texture");
  // Ends the tracking only; the pixels live on while a shared_ptr holds them.
  live.erase(it);
}

std::size_t LiveTemporaryRenderTextures() {
  return Live().size();
}

}  // namespace zt::platform

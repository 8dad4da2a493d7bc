#pragma once
// Temporary render textures for passes within a frame: taken by size, depth and format, given
// back when done. Live ones are counted, so a leak shows; giving one back twice is a logic error.
#include <cstddef>
#include <memory>

#include "platform/render/render_texture.hpp"

namespace zt::platform {

std::shared_ptr<RenderTexture> GetTemporaryRenderTexture(
    int width, int height, int depthBuffer = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);
// Throws std::logic_error for a texture that is not a live temporary one.
void ReleaseTemporaryRenderTexture(const std::shared_ptr<RenderTexture>& texture);
std::size_t LiveTemporaryRenderTextures();

}  // namespace zt::platform

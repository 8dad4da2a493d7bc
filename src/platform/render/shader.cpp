/*
 * Keeps a process-wide registry of shaders by name and supplies the two blur passes. A material
 * stores only the shader's name, and Blit looks that name up on each call before running the pass.
 * The shader must therefore be registered before Blit, and registering another under the same name
 * changes what existing materials draw. Neither MakeMaterial nor MakeBlurShader registers
 * anything.
 */
#include "platform/render/shader.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace zt::platform {
namespace {

// std::less<> lets Find search with a string_view without building a std::string.
std::map<std::string, std::shared_ptr<const Shader>, std::less<>>& Registry() {
  static std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders;
  return shaders;
}

// Byte index of a pixel's first channel: in a texture 4 wide, pixel (1, 2) starts at (2 * 4 + 1) *
// 4 = 36.
std::size_t Offset(const RenderTexture& t, int x, int y) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.Width()) + static_cast<std::size_t>(x)) *
         4;
}

void BoxDown(const RenderTexture& source, RenderTexture& destination) {
  const auto& in = source.Pixels();
  auto& out = destination.Pixels();
  for (int y = 0; y < destination.Height(); ++y) {
    const int y0 = y * source.Height() / destination.Height();
    // Integer bounds split the source rows without gaps when shrinking: 5 rows into 2 gives rows
    // 0-1 and 2-4. The max keeps at least one row when the destination is taller than the source,
    // so count below cannot be 0.
    const int y1 = std::max(y0 + 1, (y + 1) * source.Height() / destination.Height());
    for (int x = 0; x < destination.Width(); ++x) {
      const int x0 = x * source.Width() / destination.Width();
      const int x1 = std::max(x0 + 1, (x + 1) * source.Width() / destination.Width());
      for (int c = 0; c < 4; ++c) {
        unsigned sum = 0;
        for (int sy = y0; sy < y1; ++sy)
          for (int sx = x0; sx < x1; ++sx) sum += in[Offset(source, sx, sy) + c];
        const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
        // Adding half the count rounds to nearest instead of down: a sum of 10 over 4 pixels gives
        // (10 + 2) / 4 = 3.
        out[Offset(destination, x, y) + c] = static_cast<std::uint8_t>((sum + count / 2) / count);
      }
    }
  }
}

void BilinearUp(const RenderTexture& source, RenderTexture& destination) {
  const auto& in = source.Pixels();
  auto& out = destination.Pixels();
  const float sx = static_cast<float>(source.Width()) / static_cast<float>(destination.Width());
  const float sy = static_cast<float>(source.Height()) / static_cast<float>(destination.Height());
  for (int y = 0; y < destination.Height(); ++y) {
    // The half offsets line up pixel centres rather than corners. Going from 2 rows to 4, the rows
    // sample at -0.25, 0.25, 0.75 and 1.25, and the clamp turns the outer two into 0 and 1.
    const float fy =
        std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(source.Height() - 1));
    const int y0 = static_cast<int>(fy);
    // On the last row y1 equals y0, so the blend repeats the edge instead of reading past the
    // store.
    const int y1 = std::min(y0 + 1, source.Height() - 1);
    const float ty = fy - static_cast<float>(y0);
    for (int x = 0; x < destination.Width(); ++x) {
      const float fx = std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f,
                                  static_cast<float>(source.Width() - 1));
      const int x0 = static_cast<int>(fx);
      const int x1 = std::min(x0 + 1, source.Width() - 1);
      const float tx = fx - static_cast<float>(x0);
      for (int c = 0; c < 4; ++c) {
        const float top = in[Offset(source, x0, y0) + c] * (1 - tx) + in[Offset(source, x1, y0) + c] * tx;
        const float bottom = in[Offset(source, x0, y1) + c] * (1 - tx) + in[Offset(source, x1, y1) + c] * tx;
        out[Offset(destination, x, y) + c] =
            static_cast<std::uint8_t>(std::lround(top * (1 - ty) + bottom * ty));
      }
    }
  }
}

}  // namespace

void Shader::Run(int pass, const RenderTexture& source, RenderTexture& destination) const {
  if (pass < 0 || pass >= PassCount())
    throw std::out_of_range("shader " + name_ + " has no pass " + std::to_string(pass));
  passes_[static_cast<std::size_t>(pass)](source, destination);
}

void Shader::Register(std::shared_ptr<const Shader> shader) {
  if (!shader) throw std::invalid_argument("Shader.Register: shader is null");
  // std::move is only a cast here; the pointer is emptied inside the assignment, after its name
  // has been read for the key.
  Registry()[shader->Name()] = std::move(shader);
}

// The returned pointer shares ownership, so a shader in use survives being replaced or a
// ClearRegistry.
std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

void Shader::ClearRegistry() {
  Registry().clear();
}

std::shared_ptr<Material> MakeMaterial(const Shader& shader) {
  MaterialData data;
  data.shader = shader.Name();
  return std::make_shared<Material>(shader.Name(), std::move(data));
}

std::shared_ptr<Shader> MakeBlurShader(std::string name) {
  // The order fixes the pass numbers callers give to Blit: 0 shrinks, 1 enlarges.
  return std::make_shared<Shader>(std::move(name), std::vector<Shader::Pass>{&BoxDown, &BilinearUp});
}

void Blit(const RenderTexture& source, RenderTexture& destination, const Material& material, int pass) {
  auto shader = Shader::Find(material.Data().shader);
  if (!shader) throw std::invalid_argument("Blit: no shader named '" + material.Data().shader + "'");
  shader->Run(pass, source, destination);
}

}  // namespace zt::platform

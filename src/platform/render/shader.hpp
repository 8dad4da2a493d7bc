#pragma once
// Shaders by name. Headless a pass is a function over pixels: it fills the destination from the
// source. A material made from a shader is the ordinary material asset naming it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/material.hpp"
#include "platform/render/render_texture.hpp"

namespace zt::platform {

class Shader {
 public:
  using Pass = std::function<void(const RenderTexture& source, RenderTexture& destination)>;
  Shader(std::string name, std::vector<Pass> passes) : name_(std::move(name)), passes_(std::move(passes)) {}

  const std::string& Name() const { return name_; }
  int PassCount() const { return static_cast<int>(passes_.size()); }
  // Throws std::out_of_range for a pass the shader lacks.
  void Run(int pass, const RenderTexture& source, RenderTexture& destination) const;

  // The registry: a later shader of the same name replaces the earlier one.
  static void Register(std::shared_ptr<const Shader> shader);
  static std::shared_ptr<const Shader> Find(std::string_view name);
  static void ClearRegistry();

 private:
  std::string name_;
  std::vector<Pass> passes_;
};

// A new material naming the shader.
std::shared_ptr<Material> MakeMaterial(const Shader& shader);

// The headless blur: pass 0 averages the source pixels under each destination pixel (a box
// filter, for halving), pass 1 samples the source bilinearly (for doubling).
std::shared_ptr<Shader> MakeBlurShader(std::string name);

// Draws `source` into `destination` with `pass` of the shader the material names. Throws
// std::invalid_argument when no such shader is registered.
void Blit(const RenderTexture& source, RenderTexture& destination, const Material& material, int pass);

}  // namespace zt::platform

/*
 * Looks shaders up by name through a cache, and applies a render queue to the particle systems of
 * an object tree. The two tasks share no state.
 */
#include <map>
#include <string>

#include "logging/log.hpp"
#include "platform/render/particle_system_renderer.hpp"
#include "platform/scene/particle_system.hpp"
#include "util/k_tool.hpp"

namespace zt::util {

namespace {

using platform::GameObject;

// The process-wide cache, misses included: each missing name is logged once.
std::map<std::string, std::shared_ptr<const platform::Shader>, std::less<>>& ShaderCache() {
  // The transparent std::less<> lets find take a string_view without building a string for each
  // lookup.
  static std::map<std::string, std::shared_ptr<const platform::Shader>, std::less<>> cache;
  return cache;
}

void SetOwnRenderQueue(const GameObject& object, int renderQueue) {
  // Objects lacking a particle system, its renderer or a material are skipped silently, so the
  // tree walk needs no checks.
  if (!object.GetComponent<platform::ParticleSystem>()) return;
  const auto renderer = object.GetComponent<platform::ParticleSystemRenderer>();
  if (renderer && renderer->SharedMaterial()) renderer->SharedMaterial()->SetRenderQueue(renderQueue);
}

}  // namespace

std::shared_ptr<const platform::Shader> KTool::FindShader(std::string_view shaderName) {
  auto& cache = ShaderCache();
  if (const auto it = cache.find(shaderName); it != cache.end()) return it->second;
  auto shader = platform::Shader::Find(shaderName);
  // Nothing here removes entries: a name that missed once keeps returning null, and a found shader
  // stays referenced.
  cache.emplace(std::string(shaderName), shader);
  if (!shader)
    logging::Log::Error("缺少Shader：{0}  ， 检查Graphics Settings的预置shader", std::string(shaderName));
  return shader;
}

void KTool::SetParticleSystemRenderQueue(const GameObject& parent, int renderQueue) {
  for (const auto& child : parent.Children()) {
    // The recursive call ends by setting the child itself, so a child with children is set again
    // below, to the same value. Leaves rely on that second call alone.
    if (child->ChildCount() > 0) SetParticleSystemRenderQueue(*child, renderQueue);
    SetOwnRenderQueue(*child, renderQueue);
  }
  SetOwnRenderQueue(parent, renderQueue);
}

}  // namespace zt::util

/*
 * Registers a builder by type name that creates the renderer and reads its material directly into
 * the settings before handing it over.
 */
#include "platform/render/render_builders.hpp"

#include "platform/render/particle_system_renderer.hpp"

namespace zt::platform {

void AddRenderComponentBuilders(ComponentBuilders& builders) {
  builders.Add("ParticleSystemRenderer", [](const ComponentFields& fields) {
    auto renderer = std::make_unique<ParticleSystemRenderer>();
    fields.ReadAsset("sharedMaterial", renderer->Settings().sharedMaterial);
    return renderer;
  });
}

}  // namespace zt::platform

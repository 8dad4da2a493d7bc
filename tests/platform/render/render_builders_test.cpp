/*
 * Checks that the particle renderer's builder turns the reference text in its JSON into a material
 * through the lookup passed in with the fields. The lookup here knows one material, which sets a
 * resolved reference apart from an unknown one.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/assets/material.hpp"
#include "platform/render/particle_system_renderer.hpp"
#include "platform/render/render_builders.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

class RenderBuildersTest : public zt::testing::EngineTest {};

TEST_F(RenderBuildersTest, ParticleRenderersTakeTheirSharedMaterial) {
  ComponentBuilders builders;
  AddRenderComponentBuilders(builders);
  const auto material = std::make_shared<Material>("fx", MaterialData{});
  const AssetLookup assets = [&](std::string_view reference, AssetType type) -> AssetPtr {
    return reference == "fx.mat" && type == AssetType::Material ? material : nullptr;
  };
  const auto& build = *builders.Find("ParticleSystemRenderer");
  auto renderer = build(ComponentFields({{"sharedMaterial", "fx.mat"}}, assets));
  // Compares pointers: the renderer must share this very material, not hold an equal copy.
  EXPECT_EQ(dynamic_cast<ParticleSystemRenderer&>(*renderer).SharedMaterial(), material);
  // An unknown reference still yields a renderer, only without a material; a value that is not
  // text throws.
  auto missing = build(ComponentFields({{"sharedMaterial", "gone.mat"}}, assets));
  EXPECT_EQ(dynamic_cast<ParticleSystemRenderer&>(*missing).SharedMaterial(), nullptr);
  EXPECT_THROW(build(ComponentFields({{"sharedMaterial", 3}}, assets)), FieldKindError);
}

}  // namespace
}  // namespace zt::platform

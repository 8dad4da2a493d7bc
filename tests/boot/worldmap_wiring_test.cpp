// What the boot wires for the world map's components: template builders for both, script
// bindings for the particle node only.
#include <gtest/gtest.h>

#include <string>

#include "boot_fixture.hpp"
#include "platform/scene/component_builders.hpp"

namespace zt::boot {
namespace {

class WorldmapWiringTest : public BootTest {};

TEST_F(WorldmapWiringTest, TemplatesBuildBothComponentsAndScriptsSeeOnlyTheParticleNode) {
  for (const char* type : {"ParticleNode", "LoadMap", "Tilemap", "ParticleSystem"})
    EXPECT_NE(platform::ComponentBuilders::Shared().Find(type), nullptr) << type;

  EXPECT_TRUE(EvalLua<bool>("return type(Zentharo.ParticleNode) == 'table'"));
  for (const std::string name : {"LoadMap", "MapMeshData", "MapData", "ConinentInfo", "Country", "AreaType"})
    EXPECT_TRUE(EvalLua<bool>("return rawget(Zentharo, '" + name + "') == nil")) << name;
}

}  // namespace
}  // namespace zt::boot

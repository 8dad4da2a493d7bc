/*
 * Checks the cached shader lookup and the change of render queue on particle effects. Console
 * entries and registered shaders outlive a single test, so the fixture clears both before a test
 * counts messages or registers shaders of its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logging/log_testing.hpp"
#include "platform/assets/material.hpp"
#include "platform/core/log_console.hpp"
#include "platform/render/particle_system_renderer.hpp"
#include "platform/render/shader.hpp"
#include "platform/scene/particle_system.hpp"
#include "support/engine_fixture.hpp"
#include "util/k_tool.hpp"

namespace zt::util {
namespace {

using platform::GameObject;

class KToolRenderTest : public testing::EngineTest {
 protected:
  KToolRenderTest() {
    logging::ResetLogState();
    platform::Console().ClearEntries();
    platform::Shader::ClearRegistry();
  }
  // Clearing once more keeps the shaders of this test from being found by later ones.
  ~KToolRenderTest() override { platform::Shader::ClearRegistry(); }
  // The passes are default ones. Their number serves to tell apart two shaders of the same name.
  static std::shared_ptr<const platform::Shader> MakeShader(const char* name, int passes) {
    return std::make_shared<const platform::Shader>(name, std::vector<platform::Shader::Pass>(passes));
  }
  // Gives the object a renderer with a material of its own and returns that material, so the test
  // can read its queue later. Without the system, the object has a renderer alone.
  static std::shared_ptr<platform::Material> Effect(const platform::Handle<GameObject>& object,
                                                    bool withSystem = true) {
    if (withSystem) object->AddComponent<platform::ParticleSystem>();
    auto material = std::make_shared<platform::Material>(object->Name(), platform::MaterialData{});
    object->AddComponent<platform::ParticleSystemRenderer>()->SetSharedMaterial(material);
    return material;
  }
};

TEST_F(KToolRenderTest, ShadersAreCachedAndAMissingNameIsLoggedOnce) {
  platform::Shader::Register(MakeShader("Custom/Glow", 2));
  const auto glow = KTool::FindShader("Custom/Glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->PassCount(), 2);
  // A later registration under the same name must not displace the shader already looked up.
  platform::Shader::Register(MakeShader("Custom/Glow", 3));
  EXPECT_EQ(KTool::FindShader("Custom/Glow"), glow);  // the cached one

  // The two names alternate over three rounds: six misses but two messages, so logging once holds
  // for each name and not just for repeats in a row.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(KTool::FindShader("Custom/Gone"), nullptr);
    EXPECT_EQ(KTool::FindShader("Custom/Lost"), nullptr);
  }
  platform::Shader::Register(MakeShader("Custom/Gone", 1));
  EXPECT_EQ(KTool::FindShader("Custom/Gone"), nullptr);  // a miss stays cached
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Error),
              ::testing::ElementsAre(
                  ::testing::HasSubstr("缺少Shader：Custom/Gone  ， 检查Graphics Settings的预置shader"),
                  ::testing::HasSubstr("缺少Shader：Custom/Lost  ， 检查Graphics Settings的预置shader")));
}

TEST_F(KToolRenderTest, RenderQueuesReachEverySystemWithASharedMaterial) {
  auto root = GameObject::Create("R");
  auto own = Effect(root);
  auto child = GameObject::Create("C", root);
  auto inChild = Effect(child);
  auto deep = GameObject::Create("D", child);
  // An inactive object two levels down must be reached as well.
  deep->SetActive(false);
  auto inDeep = Effect(deep);
  // A renderer without a particle system is the counter-example: its material must keep the
  // default queue.
  auto rendererOnly = GameObject::Create("N", root);
  auto noSystem = Effect(rendererOnly, false);
  auto bare = GameObject::Create("B", root);
  bare->AddComponent<platform::ParticleSystem>();
  // The call has to get past a renderer that has nothing to change.
  bare->AddComponent<platform::ParticleSystemRenderer>();  // no material

  KTool::SetParticleSystemRenderQueue(*root, 3100);
  for (const auto& material : {own, inChild, inDeep}) EXPECT_EQ(material->RenderQueue(), 3100);
  EXPECT_EQ(noSystem->RenderQueue(), platform::kGeometryRenderQueue);
}

}  // namespace
}  // namespace zt::util

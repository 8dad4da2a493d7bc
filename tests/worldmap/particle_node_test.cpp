// The particle node: systems collected at wake in hierarchy order, a counted number started.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/engine/send_message.hpp"
#include "platform/scene/components_in_children.hpp"
#include "resources/template_instance.hpp"
#include "support/engine_fixture.hpp"
#include "worldmap/component_builders.hpp"
#include "worldmap/lua_bindings.hpp"
#include "worldmap/particle_node.hpp"

namespace zt::worldmap {
namespace {

using platform::ComponentData;
using platform::TemplateNode;

// Builds effects from templates, so the node wakes the way it does in a loaded prefab. Starts are
// observed through the call trace, which the tests clear after building and before the call they
// examine.
class ParticleNodeTest : public zt::testing::EngineTest {
 protected:
  ParticleNodeTest() {
    platform::AddSceneComponentBuilders(platform::ComponentBuilders::Shared());
    AddWorldmapComponentBuilders(platform::ComponentBuilders::Shared());
  }
  // The shared registry outlives the test, so the builders added by the constructor are taken out
  // again.
  ~ParticleNodeTest() override { platform::ComponentBuilders::Shared().Clear(); }

  // A system that does not start by itself, so only the node's starts show.
  static ComponentData System() { return {"ParticleSystem", {{"playOnAwake", false}}}; }
  // "fx" with the node, a system of its own, and systems on "a" (with "a1" below it), an inactive
  // "off" and "b".
  platform::Handle<platform::GameObject> Effect(int count) {
    TemplateNode a1{.name = "a1", .components = {System()}, .children = {}};
    TemplateNode a{.name = "a", .components = {System()}, .children = {a1}};
    // Placed between "a" and "b", so that if it were collected it would push "b" back and show in
    // the order.
    TemplateNode off{.name = "off", .active = false, .components = {System()}, .children = {}};
    TemplateNode b{.name = "b", .components = {System()}, .children = {}};
    TemplateNode root{.name = "fx",
                      .components = {{"ParticleNode", {{"_count", count}}}, System()},
                      .children = {a, off, b}};
    // The template refers to no assets, so the lookup can answer null to everything.
    return resources::InstantiateTemplate(
        root, "fx", [](std::string_view, platform::AssetType) { return platform::AssetPtr(); });
  }
  static std::vector<std::string> Started() {
    std::vector<std::string> names;
    // The trace keeps growing until cleared, so the result covers all starts since the last
    // Clear(), in call order, by the name of the object.
    for (const auto& e : platform::Trace().Entries())
      if (e.call == "ParticleSystem.Play") names.push_back(e.detail);
    return names;
  }
};

TEST_F(ParticleNodeTest, PlayStartsTheCountedSystemsInHierarchyOrder) {
  using Names = std::vector<std::string>;
  // The count limits how many of the four collected systems start, from the front: 3 reaches "a1",
  // which as a child of "a" precedes "b". Zero and negative counts start nothing, and 10 stops at
  // the end of the list.
  struct Case {
    int count;
    Names started;
  } cases[] = {
      {0, {}},
      {-1, {}},
      {1, {"fx(Clone)"}},
      {3, {"fx(Clone)", "a", "a1"}},
      {10, {"fx(Clone)", "a", "a1", "b"}},
  };
  for (const auto& c : cases) {
    auto fx = Effect(c.count);
    auto node = fx->GetComponent<ParticleNode>();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->_count, c.count);
    EXPECT_EQ(node->_particleList.size(), 4u) << "the inactive system is not collected";
    platform::Trace().Clear();
    node->Play();
    EXPECT_EQ(Started(), c.started) << c.count;
    // Only the started ones play: a root system does not set off those below it.
    for (const auto& system : platform::ComponentsInChildren<platform::ParticleSystem>(*fx, true)) {
      const auto& name = system->Owner().Name();
      EXPECT_EQ(system->IsPlaying(), std::find(c.started.begin(), c.started.end(), name) != c.started.end())
          << c.count << " " << name;
    }
    // Removed at once, so the next round does not share the scene with a second "fx(Clone)".
    engine().GetScene().DestroyImmediate(fx);
  }
}

TEST_F(ParticleNodeTest, ASystemActivatedAfterWakeIsNeverStarted) {
  // A count of 10 leaves room for a fifth system, so if "off" is missing it is because the list
  // was fixed at wake, not because of the limit.
  auto fx = Effect(10);
  fx->FindChild("off")->SetActive(true);
  platform::Trace().Clear();
  fx->GetComponent<ParticleNode>()->Play();
  EXPECT_EQ(Started(), (std::vector<std::string>{"fx(Clone)", "a", "a1", "b"}));
}

TEST_F(ParticleNodeTest, MessagesAndScriptsReachPlay) {
  auto fx = Effect(2);
  platform::Trace().Clear();
  platform::SendMessage("fx(Clone)", "Play");
  Step();
  EXPECT_EQ(Started(), (std::vector<std::string>{"fx(Clone)", "a"}));

  lua::StateOwner state;
  lua::RegisterEngineBindings(state);
  RegisterWorldmapBindings(state.L());
  // The handle is left on the Lua stack, and lua_setglobal pops it and stores it as "node" for the
  // chunk.
  lua::Stack<platform::Handle<ParticleNode>>::Push(state.L(), fx->GetComponent<ParticleNode>());
  lua_setglobal(state.L(), "node");
  // Without this the starts caused by the message would be counted again for the script.
  platform::Trace().Clear();
  lua::Run<void>(state.L(), "node:Play()", "=chunk");
  EXPECT_EQ(Started(), (std::vector<std::string>{"fx(Clone)", "a"}));
}

}  // namespace
}  // namespace zt::worldmap

// Property blocks and the copies a renderer keeps of them, per renderer and per material slot.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/assets/shader_properties.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/material_property_block.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

class MeshRendererTest : public zt::testing::EngineTest {};

TEST(PropertyBlock, KeepsEveryKindAndReadsZeroForAbsentValues) {
  MaterialPropertyBlock block;
  const int f = PropertyToID("_BlockFloat");
  const int v = PropertyToID("_BlockVector");
  const int m = PropertyToID("_BlockMatrix");
  EXPECT_TRUE(block.IsEmpty());
  EXPECT_EQ(block.GetFloat(f), 0.0f);
  // An absent matrix reads as all zeros, not as the identity.
  EXPECT_EQ(block.GetMatrix(m), glm::mat4(0.0f));
  block.SetFloat(f, 0.5f);
  block.SetVector(v, {7, 120, 0, 0});
  block.SetMatrix(m, glm::mat4(3.0f));
  // Setting the same id again replaces its value, so the count below is three and not four.
  block.SetVector(v, {8, 120, 0, 0});
  EXPECT_EQ(block.Properties().Count(), 3);
  EXPECT_EQ(block.GetFloat(f), 0.5f);
  EXPECT_EQ(block.GetVector(v), glm::vec4(8, 120, 0, 0));
  EXPECT_EQ(block.GetMatrix(m), glm::mat4(3.0f));
  // Values are looked up by kind as well as by id, so the stored 0.5 is not turned into a vector.
  EXPECT_EQ(block.GetVector(f), glm::vec4(0.0f));  // a float is not a vector
}

TEST_F(MeshRendererTest, KeepsACopyOfTheBlockPerSlot) {
  auto object = GameObject::Create("unit");
  auto renderer = object->AddComponent<MeshRenderer>();
  // Two materials give the renderer slots 0 and 1, the only ones a block may be set for.
  renderer->SetSharedMaterials({std::make_shared<Material>("body"), std::make_shared<Material>("shadow")});
  const int v = PropertyToID("_SlotVector");
  MaterialPropertyBlock block;
  block.SetVector(v, {1, 0, 0, 0});
  renderer->SetPropertyBlock(block, 1);
  // Reusing the block shows that slot 1 keeps its own copy: it must still read 1 afterwards. The
  // call without a slot sets the block for the whole renderer, which is stored apart from the
  // slots.
  block.SetVector(v, {2, 0, 0, 0});
  renderer->SetPropertyBlock(block);

  EXPECT_EQ(renderer->GetPropertyBlock(1).GetVector(v), glm::vec4(1, 0, 0, 0));
  EXPECT_EQ(renderer->GetPropertyBlock().GetVector(v), glm::vec4(2, 0, 0, 0));
  // Reading is lenient where writing is strict: a slot without a block, or one that does not
  // exist, reads as empty, while setting slot 2 or -1 throws.
  EXPECT_TRUE(renderer->GetPropertyBlock(0).IsEmpty());
  EXPECT_TRUE(renderer->GetPropertyBlock(5).IsEmpty());
  EXPECT_THROW(renderer->SetPropertyBlock(block, 2), std::out_of_range);
  EXPECT_THROW(renderer->SetPropertyBlock(block, -1), std::out_of_range);
  EXPECT_EQ(renderer->SharedMaterial()->Name(), "body");
}

}  // namespace
}  // namespace zt::platform

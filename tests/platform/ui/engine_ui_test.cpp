/*
 * Builds a canvas with one label below it, copies the pair with Instantiate and checks that the
 * canvas, rectangle and text settings of the copy equal those of the source.
 */
#include <gtest/gtest.h>

#include "platform/scene/instantiate.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

class EngineUiTest : public testing::EngineTest {};

TEST_F(EngineUiTest, CopiesKeepEveryElementsSettings) {
  auto canvasObject = GameObject::Create("Canvas");
  auto canvas = canvasObject->AddComponent<Canvas>();
  EXPECT_EQ(canvas->Settings().renderMode, RenderMode::ScreenSpaceOverlay);
  // Settings are changed in place before the copy is made, so the copy has to carry these values
  // over.
  canvas->Settings().sortingOrder = 3;
  auto label = GameObject::Create("Label", canvasObject);
  auto rect = label->AddComponent<RectTransform>();
  rect->Settings() = {{0, 1}, {0, 1}, {0, 1}, {300, 100}};
  auto text = label->AddComponent<Text>();
  text->Settings().text = "hello";
  text->Settings().font = LoadBuiltinFont("Arial.ttf");
  // Two missing fonts would compare equal, so the comparison of the text settings needs a font
  // that was really loaded.
  ASSERT_NE(text->Settings().font, nullptr);

  auto copy = Instantiate(*canvasObject);
  EXPECT_EQ(copy->GetComponent<Canvas>()->Settings(), canvas->Settings());
  auto copiedLabel = copy->FindChild("Label");
  ASSERT_TRUE(copiedLabel);
  EXPECT_EQ(copiedLabel->GetComponent<RectTransform>()->Settings(), rect->Settings());
  EXPECT_EQ(copiedLabel->GetComponent<Text>()->Settings(), text->Settings());
}

}  // namespace
}  // namespace zt::platform

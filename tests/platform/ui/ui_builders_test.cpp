#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_builders.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

class UiBuildersTest : public zt::testing::EngineTest {
 protected:
  UiBuildersTest() { AddUiComponentBuilders(builders_); }
  std::unique_ptr<Component> Build(const char* type, const nlohmann::json& fields) {
    return (*builders_.Find(type))(ComponentFields(fields, {}));
  }
  ComponentBuilders builders_;
};

TEST_F(UiBuildersTest, ElementsTakeTheirTemplateFields) {
  auto canvas = Build("Canvas", {{"renderMode", 2}, {"sortingOrder", 7}});
  EXPECT_EQ(dynamic_cast<Canvas&>(*canvas).Settings(), (CanvasSettings{RenderMode::WorldSpace, 7}));
  auto rect =
      Build("RectTransform",
            {{"pivot", {0, 1}}, {"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"sizeDelta", {300, 100}}});
  EXPECT_EQ(dynamic_cast<RectTransform&>(*rect).Settings(),
            (RectTransformSettings{{0, 1}, {0, 1}, {1, 1}, {300, 100}}));
  auto text =
      Build("Text", {{"text", "hi"}, {"font", "Arial.ttf"}, {"fontSize", 20}, {"color", {1, 0, 0, 1}}});
  const auto& t = dynamic_cast<Text&>(*text).Settings();
  EXPECT_EQ(t.text, "hi");
  EXPECT_EQ(t.font, LoadBuiltinFont("Arial.ttf"));
  EXPECT_EQ(t.fontSize, 20);
  EXPECT_EQ(t.color, (Vec4{1, 0, 0, 1}));
  EXPECT_EQ(dynamic_cast<Text&>(*Build("Text", {{"font", "Arial"}})).Settings().font,
            FindFontByName("Arial"));
  EXPECT_EQ(dynamic_cast<Text&>(*Build("Text", {{"font", "NoSuchFont"}})).Settings().font, nullptr);
}

TEST_F(UiBuildersTest, DefaultsAndBadFields) {
  EXPECT_EQ(dynamic_cast<Canvas&>(*Build("Canvas", nlohmann::json::object())).Settings(), CanvasSettings{});
  EXPECT_EQ(dynamic_cast<RectTransform&>(*Build("RectTransform", nlohmann::json::object())).Settings(),
            RectTransformSettings{});
  for (const char* bad : {R"({"renderMode": 3})", R"({"renderMode": -1})", R"({"sortingOrder": "x"})"})
    EXPECT_THROW(Build("Canvas", nlohmann::json::parse(bad)), FieldKindError) << bad;
  EXPECT_THROW(Build("RectTransform", nlohmann::json::parse(R"({"pivot": [1, 2, 3]})")), FieldKindError);
}

}  // namespace
}  // namespace zt::platform

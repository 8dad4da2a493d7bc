// The UI toolkit layer: content scale, root size, fonts by alias, the loader class and the stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/call_trace.hpp"
#include "platform/engine/screen.hpp"
#include "platform/ui/builtin_fonts.hpp"
#include "platform/ui/content_scaler.hpp"
#include "platform/ui/font_manager.hpp"
#include "platform/ui/g_root.hpp"
#include "platform/ui/stage.hpp"
#include "platform/ui/ui_object_factory.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

using UiToolkitTest = zt::testing::EngineTest;

TEST(ContentScalerTest, TheFactorFollowsTheMatchedSide) {
  struct Case {
    int designX, designY;
    ScreenMatchMode mode;
    int screenX, screenY;
    float factor;
  };
  // The factor is screen size over design size on the matched side: 1500 / 750 = 2 by width, 2668
  // / 1334 = 2 by height. In the third case the width would give 1.44, but the height gives 1334 /
  // 1334 = 1. Matching either side takes the smaller of 300 / 100 and 200 / 100. Without a design
  // size the factor is 1.
  for (const Case& c : {
           Case{750, 1334, ScreenMatchMode::MatchWidth, 1500, 2000, 2.0f},
           Case{750, 1334, ScreenMatchMode::MatchHeight, 1500, 2668, 2.0f},
           Case{750, 1334, ScreenMatchMode::MatchHeight, 1080, 1334, 1.0f},
           Case{100, 100, ScreenMatchMode::MatchWidthOrHeight, 300, 200, 2.0f},  // the smaller of the two
           Case{0, 0, ScreenMatchMode::MatchWidth, 1080, 1920, 1.0f},            // no design size
       }) {
    UIContentScaler scaler{c.designX, c.designY, c.mode};
    EXPECT_FLOAT_EQ(scaler.ScaleFactor(c.screenX, c.screenY), c.factor)
        << c.designX << "x" << c.designY << " " << ScreenMatchModeName(c.mode) << " on " << c.screenX << "x"
        << c.screenY;
  }
}

TEST_F(UiToolkitTest, TheRootMeasuresTheScreenInDesignUnits) {
  Screen::SetResolution(1500, 2000);
  auto& root = GRoot::inst();
  root.SetContentScaleFactor(750, 1334, ScreenMatchMode::MatchWidth);
  // The factor is 1500 / 750 = 2, so the root is 1500 / 2 = 750 wide and 2000 / 2 = 1000 high.
  EXPECT_FLOAT_EQ(root.width(), 750.0f);
  EXPECT_FLOAT_EQ(root.height(), 1000.0f);
  // Read before the next call, which could add an entry of its own and would then be the last one.
  EXPECT_EQ(Trace().Entries().back().Text(), "ui:GRoot.SetContentScaleFactor(750x1334 MatchWidth)");
  root.SetContentScaleFactor(0, 0, ScreenMatchMode::MatchWidthOrHeight);
  // A design size of zero sets the factor back to 1, so the root is as wide as the screen.
  EXPECT_FLOAT_EQ(root.width(), 1500.0f);
}

TEST(FontManagerTest, AnAliasNamesTheLatestFontRegisteredUnderIt) {
  // Aliases are static and this test has no fixture to reset them, so it clears them at both ends.
  FontManager::Clear();
  auto arvo = LoadBuiltinFont("fonts/ARVO-REGULAR");
  ASSERT_NE(arvo, nullptr);
  EXPECT_EQ(LoadBuiltinFont("fonts/ARVO-REGULAR"), arvo);  // one handle per resource
  EXPECT_EQ(LoadBuiltinFont("fonts/NoSuchFont"), nullptr);

  auto first = std::make_shared<DynamicFont>("Arvo", arvo);
  auto second = std::make_shared<DynamicFont>("Arvo", LoadBuiltinFont("fonts/ITCEDSCR"));
  FontManager::RegisterFont(first, "Arvo");
  // A font without a handle may be registered; it is a null font object that is refused below.
  FontManager::RegisterFont(std::make_shared<DynamicFont>("Thai", nullptr), "Thai");
  FontManager::RegisterFont(second, "Arvo");
  EXPECT_EQ(FontManager::GetFont("Arvo"), second);
  // Three registrations leave two aliases, because the second "Arvo" took the place of the first.
  EXPECT_EQ(FontManager::Aliases(), (std::vector<std::string>{"Arvo", "Thai"}));
  // Aliases are case-sensitive.
  EXPECT_EQ(FontManager::GetFont("arvo"), nullptr);
  EXPECT_THROW(FontManager::RegisterFont(nullptr, "Empty"), std::invalid_argument);
  FontManager::Clear();
}

// Differs from GLoader only in its type name, which is how the test tells which class the factory
// made.
class NamedLoader final : public GLoader {
 public:
  std::string TypeName() const override { return "NamedLoader"; }
};

TEST(UIObjectFactoryTest, TheLoaderClassAppliesToNewLoadersUntilCleared) {
  UIObjectFactory::Clear();
  EXPECT_EQ(UIObjectFactory::NewLoader()->TypeName(), "GLoader");
  UIObjectFactory::SetLoaderExtension<NamedLoader>();
  EXPECT_EQ(UIObjectFactory::LoaderExtension(), "NamedLoader");
  EXPECT_EQ(UIObjectFactory::NewLoader()->TypeName(), "NamedLoader");
  UIObjectFactory::Clear();
  EXPECT_EQ(UIObjectFactory::LoaderExtension(), "GLoader");
  EXPECT_EQ(UIObjectFactory::NewLoader()->TypeName(), "GLoader");
}

TEST(StageTest, TheRestartFlagAndANewStageAreRecorded) {
  Stage::Instantiate();
  auto shown = std::make_shared<GComponent>();
  GRoot::inst().AddChild(shown);
  // Drops the entries of the setup, so the list compared at the end holds just the calls made from
  // here on.
  Trace().Clear();
  const int generation = Stage::Generation();
  Stage::SetIsRestart(true);
  EXPECT_TRUE(Stage::IsRestart());
  Stage::Dispose();
  EXPECT_FALSE(Stage::Exists());
  EXPECT_EQ(GRoot::inst().numChildren(), 0) << "what was shown goes with the stage";
  // The test still holds the object, so it outlives the stage, but as a disposed one.
  EXPECT_TRUE(shown->isDisposed());
  Stage::SetIsRestart(false);
  Stage::Instantiate();
  Stage::Instantiate();  // already there
  // Two calls raise the generation by one and leave one trace entry: the second finds a stage and
  // does nothing.
  EXPECT_EQ(Stage::Generation(), generation + 1);
  EXPECT_EQ(Trace().Texts("ui"),
            (std::vector<std::string>{"ui:Stage.IsRestart(true)", "ui:Stage.Dispose",
                                      "ui:Stage.IsRestart(false)", "ui:Stage.Instantiate"}));
}

}  // namespace
}  // namespace zt::platform

#pragma once
// The update fixture with the example application's built-in resources (the UI package
// "HotUpdate" and the tips) in the package, and the loading view, tips and UI toolkit as in a new
// process.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/builtin_resources.hpp"
#include "platform/ui/g_root.hpp"
#include "platform/ui/ui_testing.hpp"
#include "update/hooks.hpp"
#include "update/loading/hu_loading.hpp"
#include "update/loading/loading_tips.hpp"
#include "update_fixture.hpp"

namespace zt::update {

inline const std::filesystem::path kShipped =
    std::filesystem::path(ZT_SOURCE_DIR) / "examples/package/Resources";

inline void ResetView() {
  HULoading::ins = nullptr;
  HULoading::packageAdded = false;
  LoadingTip::ResetForTests();
  GameVersion::IsWhiteDevice = false;
  platform::ResetUiForTests();
}

class LoadingViewTest : public testing::UpdateTest {
 protected:
  LoadingViewTest() {
    platform::BuiltinResources::Install(kShipped, Package());
    ResetView();
  }
  ~LoadingViewTest() override {
    FramesUntilIdle();  // reports still on their way would outlive this engine
    ResetView();
    Hooks().quitGame = nullptr;
  }

  static std::string Upper() { return HULoading::ins->m_txtUp->text(); }
  static double Bar() { return HULoading::ins->m_progressBar->value(); }
  // Dialogs on the root, bottom first.
  static std::vector<std::shared_ptr<HotUpdate::UI_Alert>> Dialogs() {
    std::vector<std::shared_ptr<HotUpdate::UI_Alert>> out;
    for (const auto& child : platform::GRoot::inst().children())
      if (auto alert = std::dynamic_pointer_cast<HotUpdate::UI_Alert>(child)) out.push_back(alert);
    return out;
  }
  std::vector<std::string> ProgressKeys() {
    FramesUntilIdle();
    return gate.endpoint.KeysOf("custom_loss");
  }
};

}  // namespace zt::update

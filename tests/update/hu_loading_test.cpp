// The loading view: opening and closing, every setter's text and bar, progress reports in tenths
// received by the devservers' report endpoint, and the two dialogs with their buttons.
#include "update/loading/hu_loading.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "loading_view_fixture.hpp"
#include "lua/kit.hpp"
#include "lua/state_owner.hpp"
#include "platform/ui/builtin_resources.hpp"
#include "platform/ui/g_root.hpp"
#include "platform/ui/ui_errors.hpp"
#include "platform/ui/ui_package.hpp"
#include "platform/ui/ui_testing.hpp"
#include "update/hooks.hpp"
#include "update/loading/loading_tips.hpp"
#include "update/loading/loading_view_bindings.hpp"

namespace zt::update {
namespace {

using HotUpdate::UI_Alert;
using platform::GRoot;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAreArray;

TEST_F(LoadingViewTest, OpensOnceFullScreenAndClosesCleanly) {
  HULoading::Open();
  auto view = HULoading::ins;
  ASSERT_TRUE(view);
  EXPECT_TRUE(HULoading::packageAdded);
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Log),
              ::testing::Contains("HotUpdate.UI_HotUpdate"));
  EXPECT_EQ(GRoot::inst().numChildren(), 1);
  EXPECT_FLOAT_EQ(view->width(), GRoot::inst().width());
  EXPECT_FLOAT_EQ(view->height(), GRoot::inst().height());
  EXPECT_FALSE(view->m_showTips);
  EXPECT_FALSE(view->m_closeTips);

  // A second Open keeps the existing view; a new one would put a second child on the root.
  HULoading::Open();
  EXPECT_EQ(HULoading::ins, view);
  EXPECT_EQ(GRoot::inst().numChildren(), 1);

  HULoading::Close();
  EXPECT_FALSE(HULoading::ins);
  EXPECT_TRUE(view->isDisposed());
  EXPECT_EQ(GRoot::inst().numChildren(), 0);
  // Closing with no view open has to pass without an error.
  HULoading::Close();

  // A restart removes the packages and disposes what the root shows; entering the game cleared
  // the flag: the next open adds the package again and shows a new view.
  HULoading::Open();
  // Holding the old view keeps its address in use, so the comparison below can't be fooled by a
  // new view allocated at the same place.
  auto before = HULoading::ins;
  platform::ResetUiForTests();
  HULoading::packageAdded = false;
  HULoading::Open();
  ASSERT_TRUE(HULoading::ins);
  EXPECT_NE(HULoading::ins, before);
  EXPECT_EQ(GRoot::inst().GetChildIndex(HULoading::ins.get()), 0);
}

TEST_F(LoadingViewTest, EverySetterShowsItsTextAndBar) {
  struct Case {
    const char* name;
    bool white;
    std::function<void()> set;
    std::string upper;
    double bar;
  };
  // The percent text is cut, not rounded, while the bar keeps the fraction: 13 of 40 reads 32%
  // with the bar at 32.5. On a white device the total picks one unit for both numbers and must
  // exceed the step: a total of 1048576 stays in K as 1024.00K, while 1025 is already 1.00K, which
  // makes 513 read 0.50K. A check of 0 files shows 0% but leaves the bar at NaN.
  const Case cases[] = {
      {"plain text", false, [] { HULoading::SetLoadingTipUp("init sdk"); }, "init sdk", 0},
      {"check start", false, [] { HULoading::SetFileCheckPercent(0, 40); }, "checking 0%", 0},
      {"check", false, [] { HULoading::SetFileCheckPercent(13, 40); }, "checking 32%", 32.5},
      {"check of nothing", false, [] { HULoading::SetFileCheckPercent(0, 0); }, "checking 0%", std::nan("")},
      {"transfer", false, [] { HULoading::SetTransferPercent(3, 8); }, "transfer 3/8", 37.5},
      {"download", false, [] { HULoading::SetLoadingPercent(0.4567, 1, 2); }, "downloading 45%", 45.67},
      {"white MiB", true, [] { HULoading::SetLoadingPercent(0.15, 1572864, 10485760); },
       "downloading 1.50M/10.00M", 15},
      {"white bytes", true, [] { HULoading::SetLoadingPercent(0.7, 700, 1000); },
       "downloading 700.00B/1000.00B", 70},
      {"white exactly 1 MiB is K", true, [] { HULoading::SetLoadingPercent(0.5, 524288, 1048576); },
       "downloading 512.00K/1024.00K", 50},
      {"white just over 1 KiB", true, [] { HULoading::SetLoadingPercent(0.5, 513, 1025); },
       "downloading 0.50K/1.00K", 50},
      {"bar only", false, [] { HULoading::setProgress(0.25); }, "", 25},
  };
  HULoading::Open();
  for (const auto& c : cases) {
    // Both widgets are reset so that no case passes on what the previous one left. The bar-only
    // case depends on it, since it expects the text to stay empty.
    HULoading::ins->m_txtUp->SetText("");
    HULoading::ins->m_progressBar->SetValue(0);
    GameVersion::IsWhiteDevice = c.white;
    c.set();
    EXPECT_EQ(Upper(), c.upper) << c.name;
    // NaN compares unequal to everything, itself included, so this case needs its own check.
    if (std::isnan(c.bar)) {
      EXPECT_TRUE(std::isnan(Bar())) << c.name;
    } else {
      EXPECT_DOUBLE_EQ(Bar(), c.bar) << c.name;
    }
    if (!c.upper.empty()) {
      EXPECT_TRUE(HULoading::ins->m_txtUp->visible()) << c.name;
    }
  }
  EXPECT_TRUE(HULoading::ins->m_progressBar->visible());

  HULoading::SetLoadingTip("check_version");
  EXPECT_EQ(HULoading::ins->m_textDown->text(), "Checking the version");
  EXPECT_TRUE(HULoading::ins->m_textDown->visible());
}

// The setters and both alerts silently do nothing without a view, and they neither create one nor
// add the package. ClosePlay is the exception and throws.
TEST_F(LoadingViewTest, NothingChangesWhileTheViewIsClosed) {
  HULoading::SetLoadingTipUp("init sdk");
  HULoading::setProgress(0.5);
  HULoading::SetFileCheckPercent(1, 2);
  HULoading::SetTransferPercent(1, 2);
  HULoading::SetLoadingPercent(0.5, 1, 2);
  HULoading::AlertUpdateApp();
  HULoading::AlertLoginFailed("E1");
  EXPECT_EQ(GRoot::inst().numChildren(), 0);
  EXPECT_FALSE(HULoading::packageAdded);
  EXPECT_THROW(HULoading::ClosePlay(), std::logic_error);

  // The tip is still looked up, so a broken tips resource shows even now.
  std::filesystem::remove(Package() / "Resources/configI18nLoadingtips.json");
  EXPECT_THROW(HULoading::SetLoadingTip("check_version"), LoadingTipsError);

  // The progress report is sent only by an open view.
  EXPECT_THAT(ProgressKeys(), ::testing::IsEmpty());
}

TEST_F(LoadingViewTest, DownloadProgressIsReportedOncePerTenth) {
  HULoading::Open();
  // Seven calls make four reports: 0.05 and 0.07 fall into tenth 0, 0.1 and 0.19 into 10, 0.55
  // into 50, and the second 1.0 repeats 100. The byte counts play no part in this, so they are
  // zero.
  for (double fraction : {0.05, 0.07, 0.1, 0.19, 0.55, 1.0, 1.0})
    HULoading::SetLoadingPercent(fraction, 0, 0);
  ASSERT_TRUE(FramesUntilReports(4));
  // Posts run in parallel, so arrival order is free.
  EXPECT_THAT(ProgressKeys(), UnorderedElementsAreArray({"resource_update_0per", "resource_update_10per",
                                                         "resource_update_50per", "resource_update_100per"}));
  for (const auto& report : gate.endpoint.Reports()) {
    EXPECT_EQ((*report.json)["value"], "1");
    EXPECT_EQ((*report.json)["player_id"], "");
    EXPECT_TRUE((*report.json)["server_id"].is_null());
  }

  // A new view reports every tenth again.
  gate.endpoint.Clear();
  // Which tenths were sent is remembered only as long as the view lives, so reopening it makes
  // 0.05 count as new.
  HULoading::Close();
  HULoading::Open();
  HULoading::SetLoadingPercent(0.05, 0, 0);
  ASSERT_TRUE(FramesUntilReports(1));
  EXPECT_THAT(ProgressKeys(), ElementsAre("resource_update_0per"));
}

TEST_F(LoadingViewTest, PastTheWholeTheHundredIsReportedUntilItIsMarked) {
  HULoading::Open();
  // Values above 1 are reported as 100 without marking it, so 1.2 and 1.5 each send one. The exact
  // 1.0 sends the third and sets the mark, which silences the last 1.5.
  HULoading::SetLoadingPercent(1.2, 0, 0);
  HULoading::SetLoadingPercent(1.5, 0, 0);
  HULoading::SetLoadingPercent(1.0, 0, 0);
  HULoading::SetLoadingPercent(1.5, 0, 0);
  ASSERT_TRUE(FramesUntilReports(3));
  EXPECT_THAT(ProgressKeys(),
              ElementsAre("resource_update_100per", "resource_update_100per", "resource_update_100per"));
}

TEST_F(LoadingViewTest, ForceUpdateDialogOpensTheStoreOfThePlatform) {
  WritePackage(
      "config.json",
      R"({"Develop": {"GPStore": "https://play.example/app", "APPStore": "https://apps.example/app"}})");
  int quits = 0;
  // Replaces the real quit with a counter, so the close button can be pressed without ending the
  // test process.
  Hooks().quitGame = [&] { ++quits; };
  HULoading::Open();
  HULoading::AlertUpdateApp();
  auto dialogs = Dialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  auto alert = dialogs[0];
  EXPECT_EQ(alert->m_content->text(), "Go to update app!");
  EXPECT_EQ(alert->m_btnLeft->title(), "Update");
  EXPECT_EQ(alert->m_btnRight->title(), "Contact GM");
  EXPECT_EQ(alert->width(), 600) << "shown at its designed size";
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Log),
              ::testing::Contains(HasSubstr("CheckUpdate: UpdateApp")));

  struct Case {
    platform::RuntimePlatform platform;
    const char* opened;
  };
  // A null entry means that the click must open no address on that platform.
  const Case cases[] = {
      {platform::RuntimePlatform::Android, "engine:Application.OpenURL(https://play.example/app)"},
      {platform::RuntimePlatform::IPhonePlayer, "engine:Application.OpenURL(https://apps.example/app)"},
      {platform::RuntimePlatform::WindowsPlayer, nullptr},
      {platform::RuntimePlatform::LinuxPlayer, nullptr}};
  for (const auto& c : cases) {
    // The platform changes while one and the same dialog stays open, so the button has to look it
    // up at the click and not when the dialog is built.
    platform::Application::SetPlatform(c.platform);
    // Without this an address opened by an earlier case would still be in the trace and be counted
    // again.
    platform::Trace().Clear();
    EXPECT_TRUE(alert->m_btnLeft->Click());
    auto opened = platform::Trace().Texts("engine");
    // The engine trace can hold other calls too, so only the OpenURL entries are counted.
    auto urls = std::count_if(opened.begin(), opened.end(),
                              [](const auto& t) { return t.starts_with("engine:Application.OpenURL"); });
    if (c.opened) {
      EXPECT_THAT(opened, ::testing::Contains(c.opened));
    } else {
      EXPECT_EQ(urls, 0) << static_cast<int>(c.platform);
    }
  }
  EXPECT_EQ(Dialogs().size(), 1u) << "the dialog stays";

  // The contact button takes the click but doesn't quit; only the close button raises the counter.
  EXPECT_TRUE(alert->m_btnRight->Click());
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(alert->m_btnClose->Click());
  EXPECT_EQ(quits, 1);
}

TEST_F(LoadingViewTest, FailureDialogShowsTheTipAndTheErrorAndReLoginChecksAgain) {
  int quits = 0;
  Hooks().quitGame = [&] { ++quits; };
  HULoading::Open();
  HULoading::AlertLoginFailed("timeout");
  auto dialogs = Dialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  auto alert = dialogs[0];
  EXPECT_EQ(alert->m_content->text(), "Could not reach the server, please try again. errCode:timeout");
  EXPECT_EQ(alert->m_btnLeft->title(), "ReLogin");
  EXPECT_EQ(alert->m_btnRight->title(), "Contact GM");
  EXPECT_FLOAT_EQ(alert->width(), GRoot::inst().width()) << "full screen";

  EXPECT_TRUE(alert->m_btnClose->Click());
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(alert->m_btnRight->Click());
  // Neither the close button, with quitting stubbed out, nor the contact button removes the
  // dialog; that is left to ReLogin.
  EXPECT_EQ(Dialogs().size(), 1u);

  // A package the check can start on.
  WritePackage("config.json", R"({"Develop": {"Gate": ")" + gate.Url() + R"("}})");
  WritePackage("version.txt", "1.0.0");
  // A weak pointer can tell whether the dialog is freed only once the test gives up its own strong
  // references, so alert and dialogs are emptied before the click.
  std::weak_ptr<UI_Alert> watch = alert;
  alert.reset();
  dialogs.clear();
  // The button is held on its own because its dialog leaves the root during the click. It is
  // released again before the expiry check, so that it can't influence the result.
  auto relogin = Dialogs()[0]->m_btnLeft;
  EXPECT_TRUE(relogin->Click());
  // No frame has run since the click, so the new check writes its first text within the click
  // itself.
  EXPECT_EQ(Upper(), "check version") << "a new check has begun";
  relogin.reset();
  EXPECT_TRUE(watch.expired()) << "the dialog left the root and was freed";
}

TEST_F(LoadingViewTest, APackageThatDoesNotFitItsClassesIsRefused) {
  // Starts from the shipped layout and changes a single element, so the type of txtUp is the one
  // thing that doesn't fit. The view class expects a text field there and finds an image.
  std::string text = *platform::BuiltinResources::LoadText("HotUpdate");
  const std::string line = R"(<text name="txtUp")";
  text.replace(text.find(line), line.size(), R"(<image name="txtUp")");
  WritePackage("Resources/HotUpdate.xml", text);
  try {
    HULoading::Open();
    FAIL() << "no error";
  } catch (const platform::InvalidCastError& e) {
    EXPECT_THAT(e.what(), HasSubstr("HotUpdate.UI_HotUpdate child 2: GImage is not a GTextField"));
  }
  // An Open that fails must not leave a half-built view in ins, or later calls would take the view
  // for open.
  EXPECT_FALSE(HULoading::ins);

  std::filesystem::remove(Package() / "Resources/HotUpdate.xml");
  // The package loaded by the first attempt and the flag that records it both have to go, so that
  // the next Open must load again and runs into the missing file.
  platform::UIPackage::RemoveAllPackages();
  HULoading::packageAdded = false;
  EXPECT_THROW(HULoading::Open(), platform::PackageError);
  EXPECT_FALSE(HULoading::ins);
}

TEST_F(LoadingViewTest, ScriptsDriveTheViewThroughItsBoundMembers) {
  lua::StateOwner state;
  // The bindings go into the Lua state before any script runs, since the scripts reach Zentharo
  // and HotUpdate as globals.
  RegisterLoadingViewBindings(state.L());
  auto [closed, added] = lua::Run<std::tuple<bool, bool>>(
      state.L(), "return Zentharo.HULoading.ins == nil, Zentharo.HULoading.packageAdded", "=test");
  // With no view open, the empty ins arrives in the script as nil.
  EXPECT_TRUE(closed);
  EXPECT_FALSE(added);

  auto [open, url, tip] = lua::Run<std::tuple<bool, std::string, std::string>>(state.L(), R"(
    local H = Zentharo.HULoading
    H.Open()
    H.SetFileCheckPercent(1, 4)
    H.SetLoadingTip("check_version")
    return H.ins ~= nil and H.packageAdded, HotUpdate.UI_HotUpdate.URL, Zentharo.LoadingTip.GetTip("login_failed")
  )",
                                                                               "=test");
  EXPECT_TRUE(open);
  EXPECT_EQ(url, "ui://7j8fcjo5tp5n0");
  EXPECT_EQ(tip, "Could not reach the server, please try again. ");
  // The script's calls act on the same static view that C++ sees: 1 of 4 files reads as 25%.
  EXPECT_EQ(Upper(), "checking 25%");
  EXPECT_EQ(HULoading::ins->m_textDown->text(), "Checking the version");

  lua::Run<void>(state.L(), R"(Zentharo.HULoading.AlertLoginFailed("E7"))", "=test");
  EXPECT_EQ(Dialogs().at(0)->m_content->text(), "Could not reach the server, please try again. errCode:E7");
  // A C++ error reaches the script as a Lua error.
  HULoading::Close();
  EXPECT_THROW(lua::Run<void>(state.L(), "Zentharo.HULoading.ClosePlay()", "=test"), lua::LuaError);
}

}  // namespace
}  // namespace zt::update

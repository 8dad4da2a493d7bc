// The one reset that every fixture calls reaches each layer's state.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "boot/boot_testing.hpp"
#include "boot/main.hpp"
#include "lua/hooks.hpp"
#include "net/hooks.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/ui/stage.hpp"
#include "sdk/init_sdk.hpp"
#include "ui/emoji_registry.hpp"
#include "update/loading/hu_loading.hpp"
#include "util/hooks.hpp"

namespace zt::boot {
namespace {

// One row of the suite: change puts the layer into a state that isFresh must reject, and isFresh
// must accept it again after the reset.
struct StateCase {
  const char* name;
  std::function<void()> change;
  std::function<bool()> isFresh;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const StateCase& c, std::ostream* out) {
  *out << c.name;
}

class ProcessState : public ::testing::TestWithParam<StateCase> {
 protected:
  // The reset also runs when an ASSERT leaves the test early, so a changed state does not reach
  // the tests that follow.
  ~ProcessState() override { ResetProcessState(); }
};

TEST_P(ProcessState, ResetBringsTheLayerBack) {
  const StateCase& c = GetParam();
  ResetProcessState();
  // isFresh has to answer true, then false, then true. The middle answer matters most: without it,
  // a change that did nothing would let the test pass although the reset was never put to work.
  ASSERT_TRUE(c.isFresh()) << "fresh before the change";
  c.change();
  ASSERT_FALSE(c.isFresh()) << "the change took";
  ResetProcessState();
  EXPECT_TRUE(c.isFresh());
}

// State that gets no row here is not checked. Fresh does not always mean empty: the Util hook must
// be callable after the reset and answer "Develop". The names become test names, so they have to
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Layers, ProcessState,
    ::testing::Values(
        StateCase{"Boot", [] { Main::_isRestarted = true; }, [] { return !Main::_isRestarted; }},
        StateCase{
            "Ui",
            [] {
              ui::EmojiMgr::getInstance().GetEmoji()[0x1F600] = platform::Emoji{"ui://emoji/smile", 32, 32};
            },
            [] { return ui::EmojiMgr::getInstance().GetEmoji().empty(); }},
        StateCase{"UiToolkit",
                  [] {
                    // Two pieces of state are changed, and isFresh asks for both to be back, so a
                    // reset that misses one of them fails.
                    platform::Stage::Instantiate();
                    platform::Stage::SetIsRestart(true);
                  },
                  [] { return !platform::Stage::Exists() && !platform::Stage::IsRestart(); }},
        StateCase{"Update", [] { update::HULoading::packageAdded = true; },
                  [] { return !update::HULoading::packageAdded; }},
        StateCase{"Sdk", [] { sdk::InitSdk::LocalVersion = "1.0.7"; },
                  [] { return sdk::InitSdk::LocalVersion.empty(); }},
        StateCase{"Net", [] { net::Hooks().importModule = [](const std::string&) { return lua::Ref(); }; },
                  [] { return !net::Hooks().importModule; }},
        StateCase{"Util", [] { util::DeviceUtilHooks().sdkStage = [] { return std::string("Release"); }; },
                  [] { return util::DeviceUtilHooks().sdkStage() == "Develop"; }},
        StateCase{"Lua", [] { lua::Hooks().environmentSetup.push_back([](lua_State*) {}); },
                  [] { return lua::Hooks().environmentSetup.empty(); }},
        StateCase{
            "PlatformRecords",
            [] {
              platform::Trace().Record("test", "call");
              platform::Console().Log("kept");
            },
            [] { return platform::Trace().Entries().empty() && platform::Console().Entries().empty(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zt::boot

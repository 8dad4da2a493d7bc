/*
 * Initialises the platform SDK for the packaged build stage, and answers the country and browser
 * calls. A fixed table maps a stage name to an environment and a flag; a stage without a row ends
 * the initialisation before the SDK is touched. The game id and country come through the hooks, so
 * the layer above must have installed them before Init for real values to arrive.
 */
#include "sdk/init_sdk.hpp"

#include <array>

#include "platform/engine/application.hpp"
#include "platform/java/android_player.hpp"
#include "sdk/hooks.hpp"
#include "sdk/package_stage.hpp"
#include "sdk/zentharo_unity_support_android.hpp"

namespace zt::sdk {
namespace {

struct StageRow {
  std::string_view stage;
  std::string_view operation;
  bool enablePGS;
};

// Each stage has one row, and the flag differs within an environment: "Release" and
// "ReleaseGoogle" both map to RELEASE, but only the first sets enablePGS. A new stage needs a row
// here, or Init does nothing for it.
constexpr std::array kInitialisingStages{
    StageRow{"Develop", ZentharoSDK::BETA, false},
    StageRow{"PreRelease", ZentharoSDK::ADVANCE, false},
    StageRow{"ReleaseLocal", ZentharoSDK::RELEASE, false},
    StageRow{"ReleaseRuBazar", ZentharoSDK::RELEASE, false},
    StageRow{"ReleaseGoogle", ZentharoSDK::RELEASE, false},
    StageRow{"FlexionRelease", ZentharoSDK::RELEASE, false},
    StageRow{"AptoideRelease", ZentharoSDK::RELEASE, false},
    StageRow{"BlueStackRelease", ZentharoSDK::RELEASE, false},
    StageRow{"Release", ZentharoSDK::RELEASE, true},
    StageRow{"TaiWanRelease", ZentharoSDK::RELEASE, true},
    StageRow{"JapanRelease", ZentharoSDK::RELEASE, true},
    StageRow{"KoreaRelease", ZentharoSDK::RELEASE, true},
    StageRow{"VietnamRelease", ZentharoSDK::RELEASE, true},
    StageRow{"ProductionRuBazar", ZentharoSDK::FORMAL, false},
    StageRow{"FlexionProduction", ZentharoSDK::FORMAL, false},
    StageRow{"AptoideProduction", ZentharoSDK::FORMAL, false},
    StageRow{"BlueStackProduction", ZentharoSDK::FORMAL, false},
    StageRow{"Production", ZentharoSDK::FORMAL, true},
    StageRow{"TaiWanProduction", ZentharoSDK::FORMAL, true},
    StageRow{"JapanProduction", ZentharoSDK::FORMAL, true},
    StageRow{"KoreaProduction", ZentharoSDK::FORMAL, true},
    StageRow{"VietnamProduction", ZentharoSDK::FORMAL, true},
    // "ChinaRelease", "ChinaQA", "ChinaProduction" and every other text: no initialisation.
};

}  // namespace

// The whole text must match: "Release" finds its row, while "release" and "ChinaQA" give nullopt.
std::optional<SdkEnvironment> EnvironmentForStage(std::string_view stage) {
  for (const auto& row : kInitialisingStages)
    if (row.stage == stage) return SdkEnvironment{row.operation, row.enablePGS};
  return std::nullopt;
}

// Checked on every call, so a facade set later is picked up from then on.
ZentharoSDK& InitSdk::Facade() {
  return zentharoSDKInstance ? *zentharoSDKInstance : *ZentharoSDK::getInstance();
}

void InitSdk::Init() {
  // Without a packaged stage the current value stays. At start-up that is "Develop", which has a
  // row, so the SDK is then initialised with BETA.
  if (auto stage = ReadPackagedStage()) Stage = *stage;
  auto environment = EnvironmentForStage(Stage);
  // Returns before the hooks are called, so a stage without a row asks for neither game id nor
  // country.
  if (!environment) return;
  util::NullableText gameId = Hooks().gameIdAndroid();
  std::string country = Hooks().country();
  // The game id is passed on as it came and may be null, as it is with the default hook.
  Facade().init(gameId, std::string("1"), std::string(environment->operation), country,
                environment->enablePGS);
}

// Walks from the activity to its locale one Java call at a time, afresh on each call, so a changed
// locale is seen the next time.
std::string InitSdk::GetCountry() {
  const platform::JavaObject& activity = ZentharoUnitySupportAndroid::getInstance().ao();
  auto resources = activity.Call<platform::JavaObject>("getResources");
  auto configuration = resources.Call<platform::JavaObject>("getConfiguration");
  auto locale = configuration.Get<platform::JavaObject>("locale");
  // Tested before the last step, since getCountry cannot be called on a null Java object.
  if (locale.IsNull()) return {};
  return locale.Call<std::string>("getCountry");
}

void InitSdk::OpenBrowser(const util::NullableText& url) {
  platform::Application::OpenURL(util::Shown(url));
}

}  // namespace zt::sdk

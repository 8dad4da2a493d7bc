/*
 * Checks the device facts read through SystemInfo, which come from the settings, from the machine
 * or from values a test writes into State(). That state and the call trace are shared between
 * tests, so the fixture clears the trace before each test and resets the facts after it. Traced
 * queries are compared as a complete list in call order. A separate table checks the flags derived
 * from the runtime platform, which need no fixture.
 */
#include <gtest/gtest.h>

#include "platform/core/call_trace.hpp"
#include "platform/device/build_constants.hpp"
#include "platform/device/system_info.hpp"

namespace zt::platform {
namespace {

class SystemInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { Trace().Clear(); }
  void TearDown() override { SystemInfo::Reset(); }
};

TEST_F(SystemInfoTest, SettingsGiveModelAndIdAndTheMachineTheRest) {
  SystemInfo::Reset({"Pixel 7", "id-from-settings"});
  EXPECT_EQ(SystemInfo::DeviceModel(), "Pixel 7");
  EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), "id-from-settings");
  EXPECT_GT(SystemInfo::SystemMemorySize(), 0);
  EXPECT_GE(SystemInfo::ProcessorCount(), 1);
  EXPECT_EQ(SystemInfo::Region().size(), 2u);

  SystemInfo::Reset();
  EXPECT_EQ(SystemInfo::DeviceModel(), kDefaultDeviceModel);
  const std::string id = SystemInfo::DeviceUniqueIdentifier();
  // What comes back depends on the machine running the test, so both outcomes pass: the constant
  // for "no identifier" or an id of 32 characters.
  EXPECT_TRUE(id == kUnsupportedIdentifier || id.size() == 32) << id;
}

TEST_F(SystemInfoTest, TestsReplaceFacts) {
  // A reference to the live state: assignments through it take effect at the next query.
  auto& facts = SystemInfo::State();
  facts.systemLanguage = SystemLanguage::Korean;
  facts.networkInterfaces = [] {
    return std::vector<NetworkInterface>{{"wlan0", true, {{AddressFamily::IPv4, "10.0.0.2"}}}};
  };
  EXPECT_EQ(SystemInfo::Language(), SystemLanguage::Korean);
  ASSERT_EQ(SystemInfo::NetworkInterfaces().size(), 1u);
  // An empty function has to be caught before the call, since invoking it would throw
  // std::bad_function_call; the answer is an empty list.
  facts.networkInterfaces = nullptr;
  EXPECT_TRUE(SystemInfo::NetworkInterfaces().empty());
}

TEST_F(SystemInfoTest, AdvertisingIdIsAnsweredOnlyBySource) {
  // With no source installed the request is refused with false and the callback is dropped; FAIL
  // would report any call to it.
  EXPECT_FALSE(SystemInfo::RequestAdvertisingIdentifierAsync([](auto&, bool, auto&) { FAIL(); }));

  AdvertisingIdCallback kept;
  // The source only stores the callback and accepts the request, which lets the test choose the
  // moment of the answer.
  SystemInfo::State().advertisingId = [&](AdvertisingIdCallback callback) {
    kept = std::move(callback);
    return true;
  };
  std::string answered;
  EXPECT_TRUE(SystemInfo::RequestAdvertisingIdentifierAsync(
      [&](const std::string& id, bool, const std::string&) { answered = id; }));
  EXPECT_TRUE(answered.empty());  // asynchronous: nothing until the source answers
  kept("ad-1", true, "");
  EXPECT_EQ(answered, "ad-1");
  // Two entries for two requests: the refused one is traced as well.
  EXPECT_EQ(Trace().Texts("device"),
            (std::vector<std::string>{"device:Application.RequestAdvertisingIdentifierAsync",
                                      "device:Application.RequestAdvertisingIdentifierAsync"}));
}

TEST_F(SystemInfoTest, MultiTouchSwitchIsTraced) {
  EXPECT_TRUE(SystemInfo::MultiTouchEnabled());
  SystemInfo::SetMultiTouchEnabled(false);
  EXPECT_FALSE(SystemInfo::MultiTouchEnabled());
  EXPECT_EQ(Trace().Texts("device"), std::vector<std::string>{"device:Input.multiTouchEnabled(false)"});
}

TEST(BuildConstants, FollowTheRuntimePlatform) {
  struct Case {
    RuntimePlatform platform;
    BuildConstants expected;
  };
  // The flags are positional. The first is set for both editors, the second for Android, the third
  // for Windows and the fourth for the iPhone. WindowsEditor sets two of them, while LinuxPlayer
  // sets none.
  const Case cases[] = {
      {RuntimePlatform::Android, {false, true, false, false}},
      {RuntimePlatform::IPhonePlayer, {false, false, false, true}},
      {RuntimePlatform::WindowsPlayer, {false, false, true, false}},
      {RuntimePlatform::WindowsEditor, {true, false, true, false}},
      {RuntimePlatform::LinuxPlayer, {false, false, false, false}},
      {RuntimePlatform::OSXEditor, {true, false, false, false}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BuildConstantsFor(c.platform), c.expected) << PlatformName(c.platform);
}

TEST_F(SystemInfoTest, TextureFormatsAnswerFromTheFactsAndRecordEachQuery) {
  struct Case {
    int format;
    bool supported;
  };
  // The headless device: the six ASTC sizes and nothing else.
  const Case defaults[] = {{47, false}, {48, true}, {51, true}, {53, true}, {54, false}, {-1, false}};
  for (const auto& c : defaults)
    EXPECT_EQ(SystemInfo::SupportsTextureFormat(c.format), c.supported) << c.format;

  // An override touches its own format only: 52 is switched off and 4 on, while 53 keeps its
  // default.
  SystemInfo::State().textureFormats[52] = false;
  SystemInfo::State().textureFormats[4] = true;
  const Case changed[] = {{52, false}, {4, true}, {53, true}};
  for (const auto& c : changed)
    EXPECT_EQ(SystemInfo::SupportsTextureFormat(c.format), c.supported) << c.format;

  // Six queries from the first table and three from the second, in loop order. Unsupported formats
  // and -1 are recorded too, and asking for 53 twice gives two entries.
  EXPECT_EQ(Trace().Texts("device"),
            (std::vector<std::string>{
                "device:SystemInfo.SupportsTextureFormat(47)", "device:SystemInfo.SupportsTextureFormat(48)",
                "device:SystemInfo.SupportsTextureFormat(51)", "device:SystemInfo.SupportsTextureFormat(53)",
                "device:SystemInfo.SupportsTextureFormat(54)", "device:SystemInfo.SupportsTextureFormat(-1)",
                "device:SystemInfo.SupportsTextureFormat(52)", "device:SystemInfo.SupportsTextureFormat(4)",
                "device:SystemInfo.SupportsTextureFormat(53)"}));
}

}  // namespace
}  // namespace zt::platform

namespace zt::platform {
namespace {

TEST_F(SystemInfoTest, HeapFiguresComeFromTheHeapOrWhatTestsSet) {
  const std::int64_t inUse = SystemInfo::HeapBytesInUse();
  const std::int64_t held = SystemInfo::HeapBytesHeld();
  EXPECT_GE(inUse, 0);
  EXPECT_GE(held, inUse);  // the allocator never hands out more than it holds
  // One function supplies both figures, bytes in use first and bytes held second.
  SystemInfo::State().heapFigures = [] { return HeapFigures{1536, 4096}; };
  EXPECT_EQ(SystemInfo::HeapBytesInUse(), 1536);
  EXPECT_EQ(SystemInfo::HeapBytesHeld(), 4096);
}

}  // namespace
}  // namespace zt::platform

/*
 * Drives DeviceUtil from both sides, as direct C++ calls and as Lua scripts that reach the same
 * members through Zentharo.Util. A test first sets the inputs, which are the platform in
 * Application, the facts in SystemInfo::State() and the callbacks in DeviceUtilHooks(), then reads
 * back results, console lines or call trace entries. Those inputs are shared state outside the
 * fixture, so the fixture's destructor puts hooks and facts back after a test. Console and trace
 * are cleared just before the calls whose output is counted.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "logging/log_testing.hpp"
#include "lua/kit.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/device/system_info.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/player_prefs.hpp"
#include "platform/scene/missing_object.hpp"
#include "support/engine_fixture.hpp"
#include "util/device_bindings.hpp"
#include "util/device_util.hpp"
#include "util/hooks.hpp"

namespace zt::util {
namespace {

using platform::AddressFamily;
using platform::NetworkInterface;
using platform::RuntimePlatform;
using platform::SystemInfo;

// The loop lets an empty string through, so the last line rejects it: "7482" passes, "" and "-1"
// fail. The cast is needed because isdigit is undefined for negative char values.
bool AllDigits(const std::string& s) {
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return !s.empty();
}

// The exact length is checked after the letters. For a count of 2, "TW" passes, while "T", "TWN"
// and "tw" fail.
bool AllUpper(const std::string& s, std::size_t count) {
  for (char c : s)
    if (!std::isupper(static_cast<unsigned char>(c))) return false;
  return s.size() == count;
}

// "<label>! use <ms> ms" with a non-negative number in invariant form.
bool IsTimingLine(const std::string& line, const std::string& label) {
  const std::string head = label + "! use ";
  const std::string tail = " ms";
  // Requiring more than head plus tail leaves at least one character for the number and keeps the
  // length in substr below from wrapping. For "MonoGc" the head has 12 characters and the tail 3,
  // so a line needs 16 or more.
  if (line.size() <= head.size() + tail.size() || line.compare(0, head.size(), head) != 0 ||
      line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  const std::string number = line.substr(head.size(), line.size() - head.size() - tail.size());
  char* end = nullptr;
  const double ms = std::strtod(number.c_str(), &end);
  // strtod stops at the first character it can't use, so comparing end with the string's end
  // rejects text such as "3x". The comma test is separate because a locale with a decimal comma
  // would let strtod accept "3,5" whole. NaN fails the comparison with 0.
  return end == number.c_str() + number.size() && ms >= 0 && number.find(',') == std::string::npos;
}

// An engine, a Lua state with the device members on Zentharo.Util, and the device facts of a
// phone unless a test probes the machine.
class DeviceUtilTest : public zt::testing::EngineTest {
 protected:
  // The bindings must be registered before the script runs, since it reads Zentharo.Util to make
  // the short global Util that the tests use.
  DeviceUtilTest() {
    logging::ResetLogState();
    RegisterDeviceBindings(state_);
    lua::Run(state_, "Util = Zentharo.Util", "setup");
  }
  // Hooks set by tests hold references to locals of the test body or to this fixture. This body
  // runs before state_ is destroyed, so the hooks are replaced while the Lua state still exists.
  ~DeviceUtilTest() override {
    RestoreDefaultDeviceHooks();
    SystemInfo::Reset();
  }

  // Writes through a reference into the shared state, so the values stay until SystemInfo::Reset.
  // The memory size is a number here, although scripts get it back as text.
  static void UsePhoneFacts() {
    auto& f = SystemInfo::State();
    f.deviceModel = "samsung SM-G991B";
    f.deviceUniqueIdentifier = "5f2c0d3e9a7b41c6a1e2f3d4c5b6a798";
    f.systemMemorySize = 7482;
    f.processorFrequency = 2841;
    f.processorCount = 8;
    f.systemLanguage = platform::SystemLanguage::ChineseTraditional;
    f.region = "TW";
  }
  // The callback keeps its own copy of the list, because the parameter is gone when this function
  // returns. A second call replaces the first list and the IPv6 flag together.
  static void UseInterfaces(std::vector<NetworkInterface> list, bool ipv6 = true) {
    SystemInfo::State().supportsIPv6 = ipv6;
    SystemInfo::State().networkInterfaces = [list] { return list; };
  }

  // Every call uses the same state_, so globals set by one script, such as received, can be read
  // by the next. R defaults to void for scripts that return nothing.
  template <class R = void>
  R Lua(const std::string& code) {
    return lua::Run<R>(state_, code, "test");
  }

  // As a member of the derived fixture it is destroyed before the EngineTest base, so the Lua
  // state ends while the base part still stands.
  lua::StateOwner state_;
};

// One table row is one platform and SDK stage, with all six answers DeviceUtil must give for that
// pair.
TEST_F(DeviceUtilTest, PlatformProfiles) {
  struct Case {
    RuntimePlatform platform;
    // What the sdkStage hook returns for this row. It changes the result just on Android, where a
    // stage containing "BlueStack" gives that name as the device OS; the match is case-sensitive,
    // so "bluestack" still gives "Android".
    const char* stage;
    const char* deviceOS;
    const char* platformStr;
    // The flags aren't exclusive: WindowsEditor is both editor and win, and OSXEditor is an editor
    // with an empty platform string. LinuxPlayer sets none of them.
    bool editor, android, win, ios;
  };
  const Case cases[] = {
      {RuntimePlatform::Android, "Develop", "Android", "ANDROID", false, true, false, false},
      {RuntimePlatform::Android, "Release_BlueStack_cn", "BlueStack", "ANDROID", false, true, false, false},
      {RuntimePlatform::Android, "bluestack", "Android", "ANDROID", false, true, false, false},
      {RuntimePlatform::IPhonePlayer, "BlueStack", "IOS", "IPHONE", false, false, false, true},
      {RuntimePlatform::WindowsPlayer, "Develop", "WindowsPlayer", "WINDOWS", false, false, true, false},
      {RuntimePlatform::WindowsEditor, "Develop", "WindowsEditor", "UNITYEDITOR", true, false, true, false},
      {RuntimePlatform::LinuxPlayer, "BlueStack", "LinuxPlayer", "", false, false, false, false},
      {RuntimePlatform::OSXEditor, "Develop", "OSXEditor", "", true, false, false, false},
  };
  for (const auto& c : cases) {
    platform::Application::SetPlatform(c.platform);
    // The reference capture is valid because the rows outlive the loop. Each pass installs a new
    // callback over the previous one.
    DeviceUtilHooks().sdkStage = [&] { return std::string(c.stage); };
    SCOPED_TRACE(c.deviceOS + std::string(" / ") + c.stage);
    EXPECT_EQ(DeviceUtil::GetDeviceOS(), c.deviceOS);
    EXPECT_EQ(DeviceUtil::GetPlatformStr(), c.platformStr);
    EXPECT_EQ(DeviceUtil::IsEditor(), c.editor);
    EXPECT_EQ(DeviceUtil::IsAndroid(), c.android);
    EXPECT_EQ(DeviceUtil::IsWin(), c.win);
    EXPECT_EQ(DeviceUtil::IsIos(), c.ios);
  }
}

// Covers the fixture's starting hook and then no hook at all. GetDeviceOS has to check for an
// empty hook before it asks for the stage, and both ways end at "Android".
TEST_F(DeviceUtilTest, AndroidStageIsDevelopUntilTheSdkSaysOtherwise) {
  platform::Application::SetPlatform(RuntimePlatform::Android);
  EXPECT_EQ(DeviceUtil::GetDeviceOS(), "Android");
  DeviceUtilHooks().sdkStage = nullptr;
  EXPECT_EQ(DeviceUtil::GetDeviceOS(), "Android");
}

TEST_F(DeviceUtilTest, AndroidFactsReachScripts) {
  platform::Application::SetPlatform(RuntimePlatform::Android);
  UsePhoneFacts();
  // The asserts run inside Lua so that the types scripts receive are checked too: memory is the
  // string "7482", while frequency and processor count are numbers. math.type is needed for the
  // count because 8 == 8.0 holds in Lua.
  Lua(R"(
    assert(Util.GetDevice() == "samsung SM-G991B")
    assert(Util.GetUdid() == "5f2c0d3e9a7b41c6a1e2f3d4c5b6a798")
    assert(Util.GetDeviceMemory() == "7482")
    assert(Util.GetSystemInfoProcessorFrequency() == 2841)
    assert(math.type(Util.GetProcessorCount()) == "integer" and Util.GetProcessorCount() == 8)
    assert(Util.GetLocalLanguage() == "ChineseTraditional")
    assert(Util.GetCountry() == "TW")
    assert(Util.GetDeviceOS() == "Android" and Util.GetPlatformStr() == "ANDROID")
    assert(not Util.IsEditor() and Util.IsAndroid() and not Util.IsWin() and not Util.IsIos())
  )");
  EXPECT_EQ(Lua<std::string>("return Util.GetPlatformUrl()"), platform::Application::PersistentDataPath());
  // Without this check, two empty paths would satisfy the comparison above.
  EXPECT_FALSE(DeviceUtil::GetPlatformUrl().empty());
}

// The values come from the machine that runs the test, so most checks here are on shape or range
// and not on fixed values.
TEST_F(DeviceUtilTest, DesktopProfileReadsThisMachine) {
  platform::Application::SetPlatform(RuntimePlatform::LinuxPlayer);
  SystemInfo::Reset({"", ""});
  EXPECT_EQ(DeviceUtil::GetDevice(), platform::kDefaultDeviceModel);
  // AllDigits alone would accept "0", so a zero memory size is excluded separately.
  EXPECT_TRUE(AllDigits(DeviceUtil::GetDeviceMemory()) && DeviceUtil::GetDeviceMemory() != "0")
      << DeviceUtil::GetDeviceMemory();
  EXPECT_GE(DeviceUtil::GetProcessorCount(), 1);
  // Zero is allowed for the frequency, unlike the processor count, which must be at least 1.
  EXPECT_GE(DeviceUtil::GetSystemInfoProcessorFrequency(), 0);
  EXPECT_TRUE(AllUpper(DeviceUtil::GetCountry(), 2)) << DeviceUtil::GetCountry();
  EXPECT_FALSE(DeviceUtil::GetLocalLanguage().empty());
  EXPECT_EQ(DeviceUtil::GetDeviceOS(), "LinuxPlayer");
  EXPECT_EQ(DeviceUtil::GetPlatformStr(), "");
  EXPECT_FALSE(DeviceUtil::IsEditor() || DeviceUtil::IsAndroid() || DeviceUtil::IsWin() ||
               DeviceUtil::IsIos());
  // The loopback interface always has 127.0.0.1, so some IPv4 address is found.
  EXPECT_FALSE(DeviceUtil::GetLocalIP(0).value_or("").empty());
}

TEST_F(DeviceUtilTest, OnlyGetDeviceIdLogsTheIdentifier) {
  UsePhoneFacts();
  // Entries written earlier would spoil the exact counts below.
  platform::Console().ClearEntries();
  // Both calls return the same identifier, yet one warning in total is expected, so just one of
  // them may log. The order in which the two arguments are evaluated doesn't matter.
  EXPECT_EQ(DeviceUtil::GetUdid(), DeviceUtil::GetDeviceId());
  const auto warnings = platform::Console().Messages(platform::LogType::Warning);
  // ASSERT stops the test here, because warnings[0] is read next and must exist.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("获取设备ID为 5f2c0d3e9a7b41c6a1e2f3d4c5b6a798"), std::string::npos)
      << warnings[0];
  // Counts entries of every type, so an extra line at another log level would also fail.
  EXPECT_EQ(platform::Console().Entries().size(), 1u);
}

// A later match replaces an earlier one, both among interfaces and within one interface. Argument
// 0 asks for IPv4 and 1 for IPv6.
TEST_F(DeviceUtilTest, LocalIpIsTheLastMatchOfTheLastInterface) {
  UseInterfaces({
      {"lo", true, {{AddressFamily::IPv4, "127.0.0.1"}, {AddressFamily::IPv6, "::1"}}},
      {"wlan0", true, {{AddressFamily::IPv4, "192.168.1.5"}, {AddressFamily::IPv6, "fe80::1"}}},
      {"rmnet0", false, {{AddressFamily::IPv4, "10.2.3.4"}, {AddressFamily::IPv4, "10.2.3.5"}}},
  });
  EXPECT_EQ(DeviceUtil::GetLocalIP(0), "10.2.3.5");  // down interfaces count
  // rmnet0 is last but has no IPv6 address, so the result found on wlan0 stays. "::1" on lo came
  // earlier and was replaced.
  EXPECT_EQ(DeviceUtil::GetLocalIP(1), "fe80::1");
  // Values other than 0 and 1 match no address family and give an empty string, not an error.
  EXPECT_EQ(DeviceUtil::GetLocalIP(2), "");
  EXPECT_EQ(DeviceUtil::GetLocalIP(-1), "");

  UseInterfaces({{"eth0", true, {{AddressFamily::IPv4, "10.0.0.1"}}}});
  // IPv6 is supported here but no interface has such an address, which gives an empty string and
  // not nullopt.
  EXPECT_EQ(DeviceUtil::GetLocalIP(1), "");
  UseInterfaces({{"eth0", true, {{AddressFamily::IPv6, "fd00::2"}}}}, false);
  // With IPv6 support off the answer is nullopt even though eth0 lists fd00::2, so the flag
  // decides before the list does. IPv4 requests are unaffected by the flag and give an empty
  // string when nothing matches.
  EXPECT_EQ(DeviceUtil::GetLocalIP(1), std::nullopt);
  EXPECT_EQ(DeviceUtil::GetLocalIP(0), "");
  // Scripts can tell the two cases apart: nullopt arrives as nil, an empty result as ''.
  Lua("assert(Util.GetLocalIP(1) == nil and Util.GetLocalIP(0) == '' and Util.GetLocalIP(2) == '')");
}

TEST_F(DeviceUtilTest, LocalIpPassesListingErrorsOn) {
  // The return type is spelled out because a lambda that just throws would be deduced as returning
  // void.
  SystemInfo::State().networkInterfaces = []() -> std::vector<NetworkInterface> {
    throw std::system_error(std::make_error_code(std::errc::too_many_files_open), "getifaddrs");
  };
  EXPECT_THROW(DeviceUtil::GetLocalIP(0), std::system_error);
  // The C++ exception has to become a Lua error that pcall can catch, with its text kept. tostring
  // makes the result a string whatever kind of error value arrives.
  const std::string error = Lua<std::string>("local ok, e = pcall(Util.GetLocalIP, 0); return tostring(e)");
  EXPECT_NE(error.find("getifaddrs"), std::string::npos) << error;
}

TEST_F(DeviceUtilTest, AdvertisingIdRaisesTheEventWithTheIdentifierOnly) {
  // The event channel as the boot layer provides it: a Lua function per event name.
  Lua(R"(
    received = {}
    function OnEvent(name, ...) received[#received + 1] = {name = name, n = select('#', ...), id = ...} end
  )");
  // OnEvent is looked up in the Lua state when the event is raised, then called with the name and
  // the one argument.
  DeviceUtilHooks().callLuaEvent = [&](const std::string& name, const std::string& argument) {
    lua::Run<lua::Function>(state_, "return OnEvent", "hook").Call(name, argument);
  };
  // The stub stores callbacks and doesn't answer them, which lets the test choose when and in what
  // order the answers come.
  std::vector<platform::AdvertisingIdCallback> requests;
  SystemInfo::State().advertisingId = [&](platform::AdvertisingIdCallback callback) {
    requests.push_back(std::move(callback));
    return true;
  };

  Lua("Util.GetDeviceAdId(); Util.GetDeviceAdId()");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(Lua<int>("return #received"), 0);  // nothing before the platform answers
  // The second request is answered first, with an error text beside the identifier. The event must
  // still be raised and must carry neither the flag nor the error; select('#', ...) in OnEvent
  // proves that one argument came.
  requests[1]("38400000-8cf0-11bd-b23e-10b96e40000d", false, "some error");
  Lua(R"(
    assert(#received == 1, "one event")
    local e = received[1]
    assert(e.name == "SetAdVertisingID" and e.n == 1, "one argument")
    assert(e.id == "38400000-8cf0-11bd-b23e-10b96e40000d")
  )");
  // The older request can still be answered afterwards. Events aren't merged, so two requests give
  // two.
  requests[0]("second", true, "");
  EXPECT_EQ(Lua<int>("return #received"), 2);
}

// Without an advertisingId callback from the test, the request leaves a trace entry but raises no
// event, so scripts can't count on an answer.
TEST_F(DeviceUtilTest, AdvertisingIdOnAPlatformThatCannotAnswer) {
  int raised = 0;
  DeviceUtilHooks().callLuaEvent = [&](const std::string&, const std::string&) { ++raised; };
  DeviceUtil::GetDeviceAdId();
  EXPECT_EQ(raised, 0);
  EXPECT_NE(platform::Trace().Find("device:Application.RequestAdvertisingIdentifierAsync"),
            platform::CallTrace::npos);
}

TEST_F(DeviceUtilTest, PlayerSettings) {
  Lua(R"(
    assert(Util.GetPlayerData("absent") == "")
    Util.SetPlayerData("volume", "0.5")
    Util.SetPlayerData("name", "")
    assert(Util.GetPlayerData("volume") == "0.5")
  )");
  // These two keys are written straight to PlayerPrefs, one of them as an int, to show that
  // CleanPlayerData empties the whole store and not just the keys set through Util.
  platform::PlayerPrefs::SetString("__my_country", "DE");
  platform::PlayerPrefs::SetInt("debugger.visible", 1);
  DeviceUtil::CleanPlayerData();
  for (const char* key : {"volume", "name", "__my_country", "debugger.visible"}) {
    // GetPlayerData gives "" both for a missing key and for one stored as "", as "name" is, so
    // HasKey is needed to prove removal.
    EXPECT_EQ(DeviceUtil::GetPlayerData(key), "") << key;
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(key)) << key;
  }
  DeviceUtil::SetPlayerData("kept", "yes");
  // Reading the value after a restart shows that it came back from the file and not from memory.
  RestartEngine();  // the store writes its file when the engine ends
  EXPECT_EQ(DeviceUtil::GetPlayerData("kept"), "yes");
}

TEST_F(DeviceUtilTest, TimedServicesWriteTheirLines) {
  platform::Console().ClearEntries();
  platform::Trace().Clear();
  // The order of the two calls matters, as lines[0] and lines[1] are matched to them below. The
  // times vary from run to run, so just the form of the lines is checked.
  Lua("Util.MonoGc(); Util.ResourcesUnloadUnusedAssets()");
  const auto lines = platform::Console().Messages(platform::LogType::Log);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(IsTimingLine(lines[0], "MonoGc")) << lines[0];
  EXPECT_TRUE(IsTimingLine(lines[1], "ResourcesUnloadUnusedAssets")) << lines[1];
  EXPECT_NE(platform::Trace().Find("assets:Resources.UnloadUnusedAssets"), platform::CallTrace::npos);
}

TEST_F(DeviceUtilTest, ForwardedServices) {
  Lua("Util.SetMultiTouchEnabled(false)");
  EXPECT_FALSE(SystemInfo::MultiTouchEnabled());

  int closed = 0;
  DeviceUtilHooks().closeSocket = [&] { ++closed; };
  Lua("Util.CloseSocket()");
  EXPECT_EQ(closed, 1);

  // No screenShot hook is set yet, so the call must raise. Scripts see an error whose text
  // contains "screenshot", and C++ callers see MissingObjectError.
  const std::string before =
      Lua<std::string>("local ok, e = pcall(Util.ScreenShot, 7, {}); return tostring(e)");
  EXPECT_NE(before.find("screenshot"), std::string::npos) << before;
  EXPECT_THROW(DeviceUtil::ScreenShot(7, {}), platform::MissingObjectError);

  DeviceUtilHooks().screenShot = [](std::int64_t roleId, const lua::Ref& gObject) {
    return "shots/" + std::to_string(roleId) + "_" + gObject.As<lua::Table>().Get<std::string>("name") +
           ".png";
  };
  // 9007199254740993 is 2^53 + 1, which a double can't hold; it would round to 9007199254740992.
  // The file name therefore proves that the id travels from Lua to the hook as a 64-bit integer.
  EXPECT_EQ(Lua<std::string>("return Util.ScreenShot(9007199254740993, {name = 'bag'})"),
            "shots/9007199254740993_bag.png");
}

}  // namespace
}  // namespace zt::util

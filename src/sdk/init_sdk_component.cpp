// InitSdk as a component: its wake and start steps, the Java side's messages to the scripts and
// the avatar cache.
#include <filesystem>
#include <stdexcept>

#include "platform/core/log_console.hpp"
#include "platform/engine/application.hpp"
#include "platform/java/android_player.hpp"
#include "sdk/hooks.hpp"
#include "sdk/init_sdk.hpp"
#include "sdk/sdk_event_handler.hpp"
#include "util/errors.hpp"
#include "util/hooks.hpp"
#include "util/json_reading.hpp"
#include "util/util.hpp"

namespace zt::sdk {
namespace {

// A file name that stays inside the avatar folder: not empty, not "." or "..", no separator and
// no control character.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The byte is unsigned so that the bytes of non-ASCII UTF-8 letters, 0x80 and above, pass. As
  // signed char they would be negative, fall below 0x20 and be refused.
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

InitSdk::InitSdk() {
  // The handler holds this object's address, so it may be called only while the object lives.
  RegisterOperation("JavaCallLua", [this](const std::string& text) { JavaCallLua(text); });
}

// The class wrapper has to exist before currentActivity can be read from it. The Java calls use
// the activity stored here, and the facade operations the instance, so this step comes before
// both.
void InitSdk::Awake() {
  androidJavaClass.emplace(std::string(platform::kUnityPlayerClass));
  androidJavaObject = androidJavaClass->GetStatic<platform::JavaObject>("currentActivity");
  versionInfo.emplace(std::string(platform::kBuildVersionClass));
  zentharoSDKInstance = ZentharoSDK::getInstance();
  // Debug is switched on for any stage whose name does not contain "Production". On the others
  // setDebug is not called, and the facade keeps the setting it has.
  if (Hooks().gateStage().find("Production") == std::string::npos) zentharoSDKInstance->setDebug(true);
}

// Needs the instance from Awake; without it this throws "InitSdk.Start: zentharoSDKInstance is
// nil".
void InitSdk::Start() {
  RequiredFacade("Start").setListener(ZentharoSDKEventHandler::Instance().Get());
}

void InitSdk::ForceCrash() {
  platform::Application::ForceCrash();
}

std::int32_t InitSdk::AndroidSDKVersion() {
  // Builds the version class on demand, so the level can be asked for before Awake. Later calls
  // reuse it.
  if (!versionInfo) versionInfo.emplace(std::string(platform::kBuildVersionClass));
  return versionInfo->GetStatic<std::int32_t>("SDK_INT");
}

// Routes a Java message by its "luaFun" text. Messages that are not JSON, or that lack a text
// under that name, are logged and dropped, so a JsonError from parsing does not reach the caller.
// Notch heights are kept here, the two init results end here, and the rest goes to the script
// hook.
void InitSdk::JavaCallLua(const std::string& jsonStr) {
  platform::Console().Log("JavaCallLua:" + SdkText(jsonStr));
  nlohmann::json message;
  try {
    message = util::ParseJson(jsonStr);
  } catch (const util::JsonError& e) {
    platform::Console().LogError(std::string("JavaCallLua: ") + e.what());
    return;
  }
  // Only an object is searched for the name; an array or a bare number takes the "not found"
  // branch below.
  auto luaFun = message.is_object() ? message.find("luaFun") : message.end();
  if (!message.is_object() || luaFun == message.end()) {
    platform::Console().LogError("========luaFun id not found ===============" + SdkText(jsonStr));
    return;
  }
  // Without this check, get<std::string>() would throw on a value such as 5.
  if (!luaFun->is_string()) {
    platform::Console().LogError("JavaCallLua: \"luaFun\" is " + util::DescribeJson(*luaFun) +
                                 ", not a text");
    return;
  }
  const std::string name = luaFun->get<std::string>();
  if (name == "NotchHeightInfo") {
    // Each height is taken on its own: a message with only "topNotchHeight": 80 sets the top to 80
    // and leaves the bottom as it was. A missing, fractional or text value changes nothing.
    for (auto [member, height] :
         {std::pair{"topNotchHeight", &topNotchHeight}, std::pair{"bottomNotchHeight", &bottomNotchHeight}})
      if (auto it = message.find(member); it != message.end() && it->is_number_integer())
        *height = it->get<int>();
    return;
  }
  if (name == "onInitSuccess" || name == "onInitFail") return;
  // The script gets the whole original text beside the name, so it can read the other members
  // itself. While no hook is set, the message is dropped.
  if (const auto& callLuaEvent = util::DeviceUtilHooks().callLuaEvent) callLuaEvent(name, jsonStr);
}

// Returns the path of the stored picture. The cache goes by file name alone: once a name is in
// convertedImg, later calls return the same path and do not write the file again, even with other
// data.
std::string InitSdk::Base64ToImg(const std::string& data, const std::string& imgFileName) {
  if (!IsPlainFileName(imgFileName))
    throw util::DataFormatError("Base64ToImg: \"" + imgFileName + "\" is not a plain file name");
  const std::filesystem::path folder =
      std::filesystem::path(platform::Application::PersistentDataPath()) / "Avatar";
  // Decoded before the folder is made, so an exception here leaves nothing on disk.
  const util::Bytes bytes = util::Util::FromBase64String(data);
  util::Util::EnsureHaveDir(folder.string());
  const std::string fileName = imgFileName + ".jpg";
  const std::string path = (folder / fileName).string();
  if (!convertedImg.contains(fileName)) {
    util::Util::WriteFile(path, bytes, false);
    // Entered only after the write, so if writing throws, the name stays unknown and the next call
    // tries again.
    convertedImg.emplace(fileName, data);
  }
  return path;
}

}  // namespace zt::sdk

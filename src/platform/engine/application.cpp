/*
 * Translates platforms to names and back through one table, and serves the Application accessors
 * from the current engine's ApplicationState. That state is looked up at each call, so answers
 * follow whichever engine is current. Quit, Fail and FailAtEnd record a trace entry, leave a
 * request in the state and return, so the calling code keeps running; ForceCrash ends the process
 * itself.
 */
#include "platform/engine/application.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "platform/core/call_trace.hpp"
#include "platform/engine/engine.hpp"

namespace zt::platform {

namespace {
struct PlatformNameEntry {
  RuntimePlatform platform;
  std::string_view name;
  std::string_view shortName;
};
// The size must equal the number of rows. A spare row would be zero-filled, that is platform 0
// with empty names, and ParsePlatform would then read an empty text as OSXEditor.
constexpr std::array<PlatformNameEntry, 8> kPlatforms{{
    {RuntimePlatform::Android, "Android", "android"},
    {RuntimePlatform::IPhonePlayer, "IPhonePlayer", "ios"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer", "windows"},
    {RuntimePlatform::OSXPlayer, "OSXPlayer", "osx"},
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer", "linux"},
    {RuntimePlatform::WindowsEditor, "WindowsEditor", "windows-editor"},
    {RuntimePlatform::OSXEditor, "OSXEditor", "osx-editor"},
    {RuntimePlatform::LinuxEditor, "LinuxEditor", "linux-editor"},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal takes no end for b and would read past a shorter
  // one.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values other than EOF, which a plain char can
           // hold for bytes above 127, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

ApplicationState& App() {
  return Engine::Current().GetApplication();
}
}  // namespace

std::string_view PlatformName(RuntimePlatform platform) {
  for (const auto& e : kPlatforms)
    if (e.platform == platform) return e.name;
  // Reached by a number cast to the enum without a row in the table, such as 3.
  return "Unknown";
}

// Both spellings of a row are tried on the whole text, so "ios" and "iphoneplayer" give
// IPhonePlayer, while "iphone" gives nullopt.
std::optional<RuntimePlatform> ParsePlatform(std::string_view text) {
  for (const auto& e : kPlatforms)
    if (SameIgnoringCase(text, e.shortName) || SameIgnoringCase(text, e.name)) return e.platform;
  return std::nullopt;
}

bool IsEditorPlatform(RuntimePlatform platform) {
  return platform == RuntimePlatform::WindowsEditor || platform == RuntimePlatform::OSXEditor ||
         platform == RuntimePlatform::LinuxEditor;
}

RuntimePlatform Application::Platform() {
  return App().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
  App().platform = platform;
}
bool Application::IsEditor() {
  return IsEditorPlatform(App().platform);
}
bool Application::IsMobilePlatform() {
  auto p = App().platform;
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

std::string Application::PersistentDataPath() {
  return App().persistentDataPath;
}
std::string Application::StreamingAssetsPath() {
  return App().streamingAssetsPath;
}
std::string Application::DataPath() {
  return App().dataPath;
}
std::string Application::TemporaryCachePath() {
  return App().temporaryCachePath;
}
std::string Application::ConsoleLogPath() {
  return App().consoleLogPath;
}
std::string Application::ProductName() {
  return App().productName;
}
std::string Application::Identifier() {
  return App().identifier;
}
std::string Application::Version() {
  return App().version;
}
bool Application::IsPlaying() {
  return App().isPlaying;
}
bool Application::IsDebugBuild() {
  return App().isDebugBuild;
}
bool Application::IsFocused() {
  return App().isFocused;
}
NetworkReachability Application::InternetReachability() {
  return App().internetReachability;
}

int Application::TargetFrameRate() {
  return App().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
  Trace().Record("engine", "Application.targetFrameRate", std::to_string(framesPerSecond));
  // Stored without a range check; the clocks take 0 or less as the platform default.
  App().targetFrameRate = framesPerSecond;
}

void Application::Quit(int code) {
  Trace().Record("engine", "Application.Quit", std::to_string(code));
  auto& app = App();
  // The first request wins: Quit(0) followed by Quit(3) still ends with 0, and a Quit after Fail
  // does not hide the failure.
  if (!app.quit) app.quit = QuitRequest{code, {}};
}

void Application::OpenURL(std::string_view url) {
  Trace().Record("engine", "Application.OpenURL", url);
}

void Application::ForceCrash() {
  Trace().Record("engine", "Application.ForceCrash");
  // abort does not unwind the stack or run destructors, so the trace entry has to be made before
  // it.
  std::abort();
}

void Application::Fail(std::string_view reason) {
  Trace().Record("engine", "Application.Fail");
  auto& app = App();
  // A failure overrides a pending quit with code 0 but not a non-zero one: after Quit(3) the code
  // stays 3. The first Fail sets code 1, so a second one cannot replace its reason.
  if (!app.quit || app.quit->code == 0) app.quit = QuitRequest{1, std::string(reason)};
}

void Application::FailAtEnd(std::string_view reason) {
  Trace().Record("engine", "Application.FailAtEnd");
  auto& app = App();
  // Kept apart from quit, so QuitRequested() does not turn true because of it.
  if (!app.failureAtEnd) app.failureAtEnd = std::string(reason);
}

bool Application::QuitRequested() {
  return App().quit.has_value();
}

ApplicationState& Application::State() {
  return App();
}

}  // namespace zt::platform

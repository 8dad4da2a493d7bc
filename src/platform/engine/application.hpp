#pragma once
// Application facts. The engine owns one ApplicationState; the static Application accessors read
// and write the current engine's (and throw when no engine exists). Tests set any fact.
#include <optional>
#include <string>
#include <string_view>

namespace zt::platform {

// Values as the engine numbers them, so scripts comparing numbers agree.
enum class RuntimePlatform : int {
  OSXEditor = 0,
  OSXPlayer = 1,
  WindowsPlayer = 2,
  WindowsEditor = 7,
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  LinuxEditor = 16,
};

std::string_view PlatformName(RuntimePlatform platform);  // "Android", "IPhonePlayer", ...
// "android", "ios", "windows", "osx", "linux", "windows-editor", "osx-editor", "linux-editor",
// or an engine name as PlatformName prints it (any case); nullopt for anything else.
std::optional<RuntimePlatform> ParsePlatform(std::string_view text);
bool IsEditorPlatform(RuntimePlatform platform);

enum class NetworkReachability : int {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2
};

struct QuitRequest {
  int code = 0;
  std::string reason;  // empty for an ordinary quit
};

struct ApplicationState {
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string persistentDataPath;
  std::string streamingAssetsPath;
  std::string dataPath;
  std::string temporaryCachePath;
  std::string consoleLogPath;
  std::string productName = "Zentharo";
  std::string identifier = "com.zentharo.game";
  std::string version = "1.0.0";
  bool isPlaying = true;
  bool isDebugBuild = false;
  bool isFocused = true;
  bool isPaused = false;
  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  int targetFrameRate = -1;  // -1: the platform default
  std::optional<QuitRequest> quit;
  // A failure the run goes on after (the game could not start); the run ends non-zero with it.
  std::optional<std::string> failureAtEnd;
};

class Application {
 public:
  static RuntimePlatform Platform();
  static void SetPlatform(RuntimePlatform platform);
  static bool IsEditor();
  static bool IsMobilePlatform();

  static std::string PersistentDataPath();
  static std::string StreamingAssetsPath();
  static std::string DataPath();
  static std::string TemporaryCachePath();
  static std::string ConsoleLogPath();
  static std::string ProductName();
  static std::string Identifier();
  static std::string Version();
  static bool IsPlaying();
  static bool IsDebugBuild();
  static bool IsFocused();
  static NetworkReachability InternetReachability();

  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);  // recorded in the call trace

  // Asks the runner to end after this frame with `code`. Recorded in the call trace.
  static void Quit(int code = 0);
  // Asks the runner to end with a non-zero code and a one-line reason (a fatal start-up error).
  static void Fail(std::string_view reason);
  // Lets the run go on, but makes it end non-zero with `reason` whenever it ends; the first
  // reason is kept. Recorded in the call trace.
  static void FailAtEnd(std::string_view reason);
  static bool QuitRequested();
  // Opens the address in the system browser. Recorded in the call trace; the headless engine
  // opens nothing.
  static void OpenURL(std::string_view url);
  // Ends the process at once with a fatal error, as a crash does (tests of crash reporting).
  // Recorded in the call trace first.
  [[noreturn]] static void ForceCrash();

  static ApplicationState& State();  // the current engine's facts, for tests and the runner
};

}  // namespace zt::platform

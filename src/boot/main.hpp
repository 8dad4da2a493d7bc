#pragma once
// Main: the boot component. It sits on the boot object, registers the UI fonts, fixes frame rate,
// sleep and culture, shows the debug console outside production, sets the UI content scale, opens
// the loading view and starts the version check; GotoGame enters the game by adding LuaGame. It is
// the process-wide host of the check, download and update routines and holds the string cache
// shared with the scripts and the crash reporter. The statics live for the whole process.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/ui/content_scaler.hpp"

namespace zt::boot {

// The UI design resolution the content scale matches.
inline constexpr int kDesignWidth = 750;
inline constexpr int kDesignHeight = 1334;

// Which side a root of this size must match: the height when it is wider than the design ratio
// (both ratios in single precision), else the width.
platform::ScreenMatchMode ScreenMatchFor(float width, float height);

class Main final : public platform::Component {
 public:
  // The boot component; set when it starts. A handle: it reads null once the component is gone.
  static inline platform::Handle<Main> Instance;
  // Set by every teardown; read through Restarted().
  static inline bool _isRestarted = false;

  static bool Restarted() { return _isRestarted; }

  // True from the start of a teardown until the version check has run again after the restart;
  // the Lua-driven components stop their per-frame hooks while it is set.
  bool isRestart = false;
  // The screen's safe area, captured each time the content scale is set.
  platform::Rect sArea;
  // The in-game log console of the boot scene, if any.
  platform::Handle<platform::GameObject> _DebugConsole;
  // True from FinishHotUpdate until the restart has consumed it.
  bool isFinishHotUpdate = false;

  // Font resource path to alias, in registration order.
  const std::vector<std::pair<std::string, std::string>>& fontDict() const { return fontDict_; }

  std::string TypeName() const override { return "Main"; }
  void Awake() override;
  void Start() override;

  // Starts the start routine again.
  void InitMain();
  void StartCheckUpdate();
  void GotoGame();
  // A hot update or a transfer has been installed: the restart follows 0.1 s later.
  void FinishHotUpdate();

  // The restart in place (restart.cpp). Restart asks for it at the next frame; two requests
  // before it runs give one restart.
  void Restart();
  // The teardown, then the rebuild. Reached from Lua (directly or through C++ that Lua called),
  // it runs at the next frame instead, as the rebuild disposes the environment Lua runs in.
  void executeRestart();
  // The teardown: every service that holds Lua references, UI state, tweens, pooled objects or
  // sounds is stopped; the time scale stays 0 and isRestart set. Synchronous, also from Lua.
  void StopGameService();
  // The rebuild after a teardown: a fresh UI stage and Lua environment; the version check runs
  // again 1 s later (DelayCheckUpdate). Does nothing but log when no teardown ran.
  void doStartGame();
  void DelayCheckUpdate();
  // The target of FinishHotUpdate's delayed invocation.
  void doFinishHotUpdate();

  // The shared data cache. A repeated key is logged and replaced; a missing key reads "".
  static void SetData(const std::string& key, const std::string& value);
  static std::string GetData(std::string_view key);
  static void DelData(std::string_view key);
  static const std::map<std::string, std::string, std::less<>>& DataCache() { return _dataCache; }

  // Targets of the debug console's shown and hidden notifications: they call the scripts'
  // listeners, outside production and only when a console exists.
  void OnShowDebugLogWindow();
  void OnHideDebugLogWindow();

  // Not bound to Lua.
  void OpenDebugConsole();
  void setScreenMatch();

 private:
  static inline std::map<std::string, std::string, std::less<>> _dataCache;

  void RegisterFonts();
  // Makes the restart's members targets of delayed invocation by name.
  void RegisterRestartOperations();
  void RunDebugWindowListener(std::string_view chunk);

  // True while executeRestart / StopGameService run: restarts and teardowns that hooks ask for
  // from inside them are served by the running one.
  bool restarting_ = false;
  bool stoppingGameService_ = false;
  std::vector<std::pair<std::string, std::string>> fontDict_ = {
      {"fonts/ARVO-REGULAR", "Arvo"},
      {"fonts/ITCEDSCR", "Itcedscr"},
      {"fonts/MyanmarText-Regular", "Thai"},
  };
};

// The start routine: 0.5 s, then the content scale, the loading view and the version check.
platform::Routine PlayTipsInternational(platform::Handle<Main> main);
// The other start routine, which nothing starts: scale, loading view, 3 s, the view's closing
// transition, 1 s, the version check.
platform::Routine PlayTips(platform::Handle<Main> main);

}  // namespace zt::boot

/*
 * Carries the restart and quit tests: it boots a game with the network manager and its script
 * bindings in place, and turns the call trace into step lists that can be compared with the
 * expected teardown. The hooks must be in place before a Lua state is created, so the fixture
 * checks them first and again after each start. A small loopback HTTP port answers one request at
 * a time and only when told to, which lets a test hold a download open while it steps the engine.
 */
#include "restart_fixture.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <stdexcept>

#include "boot/start_game.hpp"
#include "lua/hooks.hpp"
#include "lua/kit.hpp"
#include "lua/lua_module.hpp"
#include "net/hooks.hpp"
#include "net/lua_bindings.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/stage.hpp"

namespace zt::boot {
namespace {

// The zero timeout makes this a look without waiting. A connection closed by the other side also
// counts as readable; recv then returns 0.
bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0;
}

// Scripts reach the network manager (the boot installs this with its service hooks; a second
// InstallHooks replaces the list, so it is checked again after every start).
void EnsureScriptsReachTheNetwork() {
  auto& setup = lua::Hooks().environmentSetup;
  using Registration = void (*)(lua_State*);
  // std::function cannot be compared, so the stored function pointer is taken out and compared
  // instead. An entry that wraps the same function in a lambda would not be recognised and the
  // bindings would be added twice.
  const bool hasNet = std::any_of(setup.begin(), setup.end(), [](const std::function<void(lua_State*)>& f) {
    const Registration* target = f.target<Registration>();
    return target != nullptr && *target == &net::RegisterNetBindings;
  });
  if (!hasNet) setup.emplace_back(&net::RegisterNetBindings);
  if (!net::Hooks().importModule)
    net::Hooks().importModule = [](const std::string& luaPath) {
      // The module is looked up at each call, so imports go to the current one after ReCreate.
      return lua::LuaModule::Instance().Import(luaPath);
    };
}

}  // namespace

HeldHttpPort::HeldHttpPort() {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(listener_, 8) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("cannot listen on 127.0.0.1");
  port_ = ntohs(address.sin_port);
}

HeldHttpPort::~HeldHttpPort() {
  if (connection_ >= 0) ::close(connection_);
  if (listener_ >= 0) ::close(listener_);
}

std::string HeldHttpPort::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Made to be called repeatedly between engine steps: it returns false while the request is
// incomplete and keeps its progress in connection_ and received_. True means that one request was
// answered.
bool HeldHttpPort::TryAnswer(const std::string& body) {
  if (connection_ < 0) {
    if (!Readable(listener_)) return false;
    connection_ = ::accept(listener_, nullptr, nullptr);
    if (connection_ < 0) return false;
  }
  // The blank line that ends the headers may be split over two reads, so the search covers
  // everything received so far and not just the last piece.
  while (received_.find("\r\n\r\n") == std::string::npos) {
    if (!Readable(connection_)) return false;
    char buffer[1024];
    const ssize_t got = ::recv(connection_, buffer, sizeof(buffer), 0);
    if (got <= 0) return false;
    received_.append(buffer, static_cast<std::size_t>(got));
  }
  const std::string answer =
      "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
      "\r\nConnection: close\r\n\r\n" + body;
  ::send(connection_, answer.data(), answer.size(), MSG_NOSIGNAL);
  ::close(connection_);
  // Back to no connection and no text, so the next call accepts a new client.
  connection_ = -1;
  received_.clear();
  return true;
}

RestartTest::RestartTest() {
  // Comes before ReCreate, because the setup list is applied when a Lua state is made.
  EnsureScriptsReachTheNetwork();
  lua::LuaModule::ReCreate();
  platform::Stage::Instantiate();
  network_ = platform::GameObject::Create("Network")->AddComponent<net::NetworkManager>();
  // Cleared last, so the fixture's own preparation does not show up in the traces that tests
  // compare.
  platform::Trace().Clear();
}

RestartTest::~RestartTest() {
  net::NetworkManager::DropScriptCallbacks();
  net::RestoreDefaultHooks();
}

platform::Handle<Main> RestartTest::BootIntoGame() {
  platform::Handle<Main> main = StartGame(engine(), temp().Path() / "package");
  // Checked between the start and the first frame, before the entry module runs.
  EnsureScriptsReachTheNetwork();
  Step(3, 0.3);
  return main;
}

void RestartTest::RunUntilTheCheckHasRun(platform::Handle<Main> main) {
  StepUntil([&] { return !main->isRestart; }, 0.1);
}

std::vector<std::string> RestartTest::TraceOf(std::initializer_list<std::string_view> layers) {
  std::vector<std::string> out;
  for (const auto& entry : platform::Trace().Entries())
    if (std::find(layers.begin(), layers.end(), entry.layer) != layers.end()) out.push_back(entry.Text());
  return out;
}

// The order is part of the expectation. With neither flag there are 22 steps, with both 25: game
// adds two and audio one. TweenManager.Clean is expected twice.
std::vector<std::string> TeardownSteps(Present present) {
  std::vector<std::string> steps = {
      "boot:Time.timeScale(0)",
      "boot:Main.StopAllRoutines",
      "boot:GameVersion.NewRestartGeneration",
      "boot:Stage.IsRestart(true)",
      "boot:Main.isRestart(true)",
      "boot:EmojiMgr.ClearAll",
      "boot:NetworkManager.DisposeLuaTable",
      "boot:UIObjectFactory.Clear",
      "boot:HULoading.packageAdded(false)",
  };
  const auto add = [&](std::initializer_list<const char*> more) {
    steps.insert(steps.end(), more.begin(), more.end());
  };
  if (present.game) add({"boot:LuaGame.DestroyImmediate", "boot:LuaBehaviour.DestroyImmediate(bootui)"});
  add({"boot:ObjectManager.DestroyAll", "boot:TweenManager.Update", "boot:TweenManager.Clean",
       "boot:DOTween.Clear", "boot:InputCaret.Remove", "boot:DragDropManager.Dispose",
       "boot:CustomGLoader.DisposeLuaTable", "boot:LuaBehaviour.DisposeLuaTable", "boot:TweenManager.Clean",
       "boot:XLuaEvent.Clear"});
  if (present.audio) add({"boot:AudioManager.CleanAudios"});
  add({"boot:Log.DropScriptLogErrorSubscribers", "boot:NetworkManager.DropScriptCallbacks",
       "boot:Util.DropScriptReferences"});
  return steps;
}

std::vector<std::string> RestartTest::LatestRestartSteps() {
  const auto steps = TraceOf({"boot"});
  // Searches from the end for the last teardown's first step. base() points one past the match, so
  // std::prev includes it: in {timeScale(0), a, timeScale(0), b} the result is the last two.
  const auto start = std::find(steps.rbegin(), steps.rend(), "boot:Time.timeScale(0)");
  if (start == steps.rend()) return {};
  return {std::prev(start.base()), steps.end()};
}

std::size_t RestartTest::CountOf(const std::vector<std::string>& list, const std::string& item) {
  return static_cast<std::size_t>(std::count(list.begin(), list.end(), item));
}

std::weak_ptr<lua::StateLife> RestartTest::CurrentEnvironment() {
  // A weak pointer does not keep the environment alive, so a test can watch it expire.
  return lua::StateLife::Of(lua::LuaModule::Instance().L());
}

int RestartTest::LiveRegistryReferences() {
  // Live references are the registry's integer keys past the predefined ones; free slots hold the
  // next free index (a number), so only non-number values count.
  lua_State* L = lua::LuaModule::Instance().L();
  int count = 0;
  lua_pushnil(L);
  while (lua_next(L, LUA_REGISTRYINDEX) != 0) {
    if (lua_isinteger(L, -2) && lua_tointeger(L, -2) > LUA_RIDX_LAST && lua_type(L, -1) != LUA_TNUMBER)
      ++count;
    // Only the value is popped; the key stays for the next lua_next, which removes it itself at
    // the end and leaves the stack balanced.
    lua_pop(L, 1);
  }
  return count;
}

bool StepUntilDeadline(const std::function<bool()>& done, const std::function<void()>& step) {
  // Ten seconds of real time, not engine time. The condition is checked first, so no step runs if
  // it already holds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    step();
  }
  return true;
}

}  // namespace zt::boot

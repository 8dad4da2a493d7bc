// Images downloaded once per key: a success is kept, a failure stores nothing so the next run
// asks again, and two overlapping runs for one key keep the first.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "platform/assets/builder.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "resources/errors.hpp"
#include "resources/loading_fixture.hpp"
#include "resources/lua_bindings.hpp"
#include "support/loopback_http_server.hpp"

namespace zt::resources {
namespace {

using namespace platform;

// /avatar.png, a 404 that carries an image, a text, /hold (answers once released) and /gate.png
// (the image once the gate opens). Counts the requests per path.
class ImageServer {
 public:
  // The handlers run outside the test's thread and outlive this constructor, so they copy the
  // image bytes. Each one records its request before it waits or answers, which lets a test see
  // that a request has arrived while its answer is still held back.
  ImageServer() {
    const std::string png = EncodePng(SolidImage(3, 2, 1, 2, 3));
    auto& routes = server_.Routes();
    routes.Get("/avatar.png", [this, png](const httplib::Request& req, httplib::Response& res) {
      Record(req.path);
      res.set_content(png, "image/png");
    });
    routes.Get("/missing.png", [this, png](const httplib::Request& req, httplib::Response& res) {
      Record(req.path);
      // The body is a valid image, so only the status can make the download fail.
      res.status = 404;
      res.set_content(png, "image/png");
    });
    routes.Get("/text.png", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req.path);
      // The opposite case: the status is a success, but the body does not decode as an image.
      res.set_content("no image", "text/plain");
    });
    routes.Get("/hold", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req.path);
      Await([this] { return released_; });
      res.set_content("late", "text/plain");
    });
    routes.Get("/gate.png", [this, png](const httplib::Request& req, httplib::Response& res) {
      Record(req.path);
      // Also ends on release, so a test that stops before opening the gate does not leave this
      // handler waiting.
      Await([this] { return gateOpen_ || released_; });
      res.set_content(png, "image/png");
    });
    server_.Start();
  }
  // Runs before the members are destroyed. Handlers still held wake up here, so that server_ does
  // not have to stop with a handler that can never finish.
  ~ImageServer() {
    Change([this] { released_ = true; });
  }

  std::string Url(const std::string& path) const { return server_.Url(path); }
  int Hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Indexing adds a zero for a path not asked for yet, which is why this is not const and needs
    // the lock even for reading.
    return hits_[path];
  }
  void OpenGate() {
    Change([this] { gateOpen_ = true; });
  }

 private:
  void Record(const std::string& path) {
    Change([&] { ++hits_[path]; });
  }
  template <class F>
  void Change(F change) {
    // Changing under the mutex and then waking all waiters means that a handler about to wait
    // cannot miss the change.
    std::lock_guard lock(mutex_);
    change();
    changed_.notify_all();
  }
  template <class F>
  void Await(F condition) {
    std::unique_lock lock(mutex_);
    // The condition is checked with the mutex held, so it may read the flags directly. If it
    // already holds, there is no wait.
    changed_.wait(lock, condition);
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, int> hits_;
  bool released_ = false;
  bool gateOpen_ = false;
  testing::LoopbackHttpServer server_;  // last: stops before the state its handlers use
};

// Adds nothing to Component; it is there because a routine needs a component to run on.
class Host final : public Component {};

class DownloadImageTest : public testing::LoadingTest {
 protected:
  void SetUp() override {
    Start(testing::SmallContent());
    host_ = GameObject::Create("Host")->AddComponent<Host>();
    Res().imageLowSpeedSeconds = 1;  // a stalled host gives up after a second
  }
  // Key and path are separate, so two requests can share one key. The routine starts at once, up
  // to its first wait, inside StartRoutine.
  RoutineHandle Download(const std::string& key, const std::string& path) {
    return host_->StartRoutine(Res().DownloadImage(key, server_.Url(path)));
  }
  // Runs frames until `done` holds; false when it never did within a generous bound.
  static bool RunUntil(const std::function<bool()>& done) {
    // The limit is real time on a steady clock, not a number of frames, because the answers come
    // from another thread at their own speed. The short sleep between frames leaves that thread
    // time to work.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Engine::Current().RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // True means the routine has ended, whether it succeeded or failed; callers check the outcome
  // themselves.
  static bool Finish(const RoutineHandle& routine) {
    return RunUntil([&] { return !routine.Running(); });
  }
  // The list may not exist before something is stored, so a missing list counts as not stored.
  static bool Stored(const std::string& key) {
    return ResMgr::urlTextureList && ResMgr::urlTextureList->contains(key);
  }

  ImageServer server_;
  Handle<Host> host_;
};

TEST_F(DownloadImageTest, AKeyIsDownloadedOnce) {
  ASSERT_TRUE(Finish(Download("u1", "/avatar.png")));
  auto image = Res().GetImage("u1");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->nativeTexture()->Width(), 3);
  EXPECT_EQ(image->nativeTexture()->Height(), 2);

  // No frame is run here: the routine sees the stored key and ends at once, which is also why the
  // server still counts one request.
  EXPECT_FALSE(Download("u1", "/avatar.png").Running());  // ends inside the start
  EXPECT_EQ(Res().GetImage("u1"), image);
  EXPECT_EQ(server_.Hits("/avatar.png"), 1);
}

TEST_F(DownloadImageTest, OverlappingRunsKeepTheFirstAndTheSecondFailsOnTheKey) {
  auto first = Download("u2", "/gate.png");
  auto second = Download("u2", "/gate.png");
  // Both requests must have reached the server before the gate opens. If the first finished
  // earlier, the second would find the key stored and never ask, and the overlap would not be
  // tested.
  ASSERT_TRUE(RunUntil([&] { return server_.Hits("/gate.png") == 2; }));
  server_.OpenGate();
  ASSERT_TRUE(Finish(first));
  ASSERT_TRUE(Finish(second));
  EXPECT_EQ(ResMgr::urlTextureList->size(), 1u);
  EXPECT_NE(Res().GetImage("u2"), nullptr);
  // The second run has its image too, but adding it fails on the existing key. The exception ends
  // that routine and is logged, and the first image stays.
  EXPECT_EQ(CountLines(LogType::Exception, "an item with the same key has already been added. Key: u2"), 1);
}

TEST_F(DownloadImageTest, AFailureStoresNothingAndTheNextRunAsksAgain) {
  for (const char* path : {"/missing.png", "/text.png", "/hold"}) {
    SCOPED_TRACE(path);
    // The console is not cleared between paths, so the count starts from the lines already there;
    // two failed runs must add exactly two.
    const int warnings = CountLines(LogType::Warning, "DownloadImage");
    // The run number is also the expected number of requests: 1, then 2, as nothing stored by the
    // first run stops the second. For /hold each run ends through the low-speed limit set in
    // SetUp, since the server does not answer.
    for (int run = 1; run <= 2; ++run) {
      ASSERT_TRUE(Finish(Download(path, path)));
      EXPECT_FALSE(Stored(path));
      EXPECT_EQ(server_.Hits(path), run);
    }
    EXPECT_EQ(CountLines(LogType::Warning, "DownloadImage"), warnings + 2);
  }
  // Asking for a key that was never stored throws instead of returning null.
  EXPECT_THROW(Res().GetImage("/hold"), ResourceError);
}

TEST_F(DownloadImageTest, ScriptsStartTheDownloadAndSeeTheListLive) {
  lua::StateOwner state;
  lua::RegisterEngineBindings(state.L());
  RegisterResourcesBindings(state.L());
  lua::Stack<Handle<Component>>::Push(state.L(), host_);
  lua_setglobal(state.L(), "host");
  lua::Stack<std::string>::Push(state.L(), server_.Url("/avatar.png"));
  lua_setglobal(state.L(), "url");
  auto run = [&](const char* code) { return lua::Run<bool>(state.L(), code, "=chunk"); };
  // r is a Lua global, so the later chunks can ask the same routine whether it is still running.
  EXPECT_TRUE(
      run("r = host:StartCoroutine(Zentharo.ResMgr.Instance:DownloadImage('u3', url)) return r.running"));
  ASSERT_TRUE(RunUntil([&] { return !run("return r.running"); }));
  // The script works on the live list and not on a copy: setting u3 to nil removes the image on
  // the C++ side, as Stored confirms below. A value that is not a texture is refused with an
  // error.
  EXPECT_TRUE(run(R"(
    local list = Zentharo.ResMgr.urlTextureList
    assert(list.u3.nativeTexture.width == 3 and #list == 1)
    assert(not pcall(function() list.x = 'not a texture' end))
    list.u3 = nil
    return Zentharo.ResMgr.urlTextureList.u3 == nil
  )"));
  EXPECT_FALSE(Stored("u3"));
}

}  // namespace
}  // namespace zt::resources

/*
 * Drives a WebViewObject through an engine owned by the fixture and compares two outputs: the
 * callbacks it fires and the lines it leaves in the call trace. The callbacks passed to Init all
 * write into one vector of strings, so kind, text and order are checked together. Loads and
 * scripts report during a frame, so a test makes the call, runs a frame and then looks at the
 * vector. The trace line of a call does not depend on a callback having fired.
 */
#include "platform/webview/web_view_object.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/call_trace.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace zt::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WebViewObjectTest : public ::testing::Test {
 protected:
  WebViewObjectTest() {
    // The trace is reached through a free function and not owned by the fixture, so it is emptied
    // before the view is created.
    Trace().Clear();
    view_ = GameObject::Create("WebViewObject")->AddComponent<WebViewObject>();
  }

  void InitRecording(const std::string& ua = {}) {
    auto record = [this](std::string kind) {
      return [this, kind](const std::string& text) { reports_.push_back(kind + "[" + text + "]"); };
    };
    view_->Init(record("message"), false, true, ua, record("error"), record("httpError"), record("loaded"), 0,
                true, 0, record("started"), record("hooked"));
  }

  // Declared before the view's handle, so it exists when the constructor body creates the game
  // object and is destroyed after the handle and the reports.
  Engine engine_;
  Handle<WebViewObject> view_;
  std::vector<std::string> reports_;
};

TEST_F(WebViewObjectTest, ALoadReportsStartedThenLoadedAtTheNextFrameOrTheAskedError) {
  InitRecording();
  view_->LoadURL("http://a%20b");
  EXPECT_THAT(reports_, IsEmpty());
  engine_.RunFrame();
  EXPECT_THAT(reports_, ElementsAre("started[http://a%20b]", "loaded[http://a%20b]"));
  EXPECT_EQ(view_->Url(), "http://a%20b");

  reports_.clear();
  // The failure is used up by one load: the Reload further down succeeds without any reset. A
  // failed load reports the error alone, with no started before it.
  view_->FailNextLoad("net::ERR_NAME_NOT_RESOLVED");
  view_->LoadURL("http://nowhere");
  engine_.RunFrame();
  EXPECT_THAT(reports_, ElementsAre("error[net::ERR_NAME_NOT_RESOLVED]"));
  EXPECT_EQ(view_->Url(), "http://a%20b");  // the failed page never showed

  reports_.clear();
  view_->Reload();
  engine_.RunFrame();
  EXPECT_THAT(reports_, ElementsAre("started[http://a%20b]", "loaded[http://a%20b]"));
}

TEST_F(WebViewObjectTest, OnlyAppPostScriptsReachTheMessageCallback) {
  struct Case {
    std::string ua;
    std::string js;
    std::vector<std::string> reports;
  };
  const std::string agent(kHeadlessUserAgent);
  // A script posts when it is a single app.post call on a quoted text, optionally joined with
  // navigator.userAgent and closed by a semicolon. Two calls, an unclosed quote or an escaped
  // quote post nothing at all, not even a part.
  const Case cases[] = {
      {"", "app.post('hello')", {"message[hello]"}},
      {"", "app.post('ua=' + navigator.userAgent);", {"message[ua=" + agent + "]"}},
      {"Agent/1", "app.post('ua=' + navigator.userAgent)", {"message[ua=Agent/1]"}},
      {"", "document.title = 'x'", {}},
      {"", "app.post('a'); app.post('b')", {}},
      {"", "app.post('unclosed", {}},
      {"", "app.post('it\\'s')", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.js);
    // Init runs again on the same view for each case, and the latest user agent is the one scripts
    // see.
    InitRecording(c.ua);
    reports_.clear();
    // Drops the line Init has just written, so the trace holds the EvaluateJS line alone. That
    // line is expected for ignored scripts too.
    Trace().Clear();
    view_->EvaluateJS(c.js);
    EXPECT_THAT(reports_, IsEmpty());
    engine_.RunFrame();
    EXPECT_EQ(reports_, c.reports);
    EXPECT_THAT(Trace().Texts("webview"), ElementsAre("webview:WebViewObject.EvaluateJS(" + c.js + ")"));
  }
}

TEST_F(WebViewObjectTest, EveryCallIsRecordedAndItsStateKept) {
  InitRecording("ua-x");
  view_->SetMargins(0, 80, 0, 120);
  view_->SetTextZoom(100);
  view_->SetVisibility(true);
  view_->GoBack();
  view_->GoForward();
  EXPECT_TRUE(view_->Initialized());
  // The last member, false here, is what the trace spells as "absolute".
  EXPECT_EQ(view_->Margins(), (WebViewMargins{0, 80, 0, 120, false}));
  EXPECT_EQ(view_->TextZoom(), 100);
  EXPECT_TRUE(view_->GetVisibility());
  EXPECT_THAT(
      Trace().Texts("webview"),
      ElementsAre("webview:WebViewObject.Init(transparent=false, zoom=true, ua=\"ua-x\", "
                  "androidForceDarkMode=0, enableWKWebView=true, wkContentMode=0)",
                  "webview:WebViewObject.SetMargins(0, 80, 0, 120, absolute)",
                  "webview:WebViewObject.SetTextZoom(100)", "webview:WebViewObject.SetVisibility(true)",
                  "webview:WebViewObject.GoBack", "webview:WebViewObject.GoForward"));
}

}  // namespace
}  // namespace zt::platform

#pragma once
// The in-app web view, a component on its own scene object. The headless view draws nothing: each
// call is recorded in the call trace (layer "webview") and its state can be read back. A load
// reports started and then loaded at the next frame, or the error a test asked for. Pages talk to
// the application through the page function app.post(text), which arrives at the message
// callback; the headless view runs only the scripts `app.post('<text>')` and
// `app.post('<text>' + navigator.userAgent)`, posting at the next frame, and records any other.
// Main thread only.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/component.hpp"

namespace zt::platform {

// The page's user agent in the headless view.
inline constexpr std::string_view kHeadlessUserAgent = "Mozilla/5.0 (Linux; Android 13; Headless) WebView";

struct WebViewMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool relative = false;  // fractions of the screen instead of pixels
  bool operator==(const WebViewMargins&) const = default;
};

class WebViewObject : public Component {
 public:
  using Callback = std::function<void(const std::string& text)>;

  // The callbacks may be empty. The two iOS choices have no effect here.
  void Init(Callback cb = {}, bool transparent = false, bool zoom = true, const std::string& ua = {},
            Callback err = {}, Callback httpErr = {}, Callback ld = {}, int androidForceDarkMode = 0,
            bool enableWKWebView = false, int wkContentMode = 0, Callback started = {}, Callback hooked = {});

  void SetMargins(int left, int top, int right, int bottom, bool relative = false);
  void SetVisibility(bool visible);
  bool GetVisibility() const { return visible_; }
  void SetTextZoom(int percent);
  void LoadURL(const std::string& url);
  void EvaluateJS(const std::string& js);
  void GoBack();
  void GoForward();
  void Reload();

  bool Initialized() const { return initialized_; }
  const WebViewMargins& Margins() const { return margins_; }
  int TextZoom() const { return textZoom_; }
  const std::string& Url() const { return url_; }
  // The agent pages see: the one given to Init, else the headless default.
  std::string UserAgent() const;

  // Tests: the next load fails with this error text instead of loading.
  void FailNextLoad(std::string error) { failNextLoad_ = std::move(error); }

  void Update() override;

 private:
  struct Callbacks {
    Callback message, error, httpError, loaded, started, hooked;
  };
  // The text a supported app.post script posts, or nullopt for any other script.
  std::optional<std::string> PostedText(std::string_view js) const;
  static void Raise(const Callback& callback, const std::string& text);

  Callbacks callbacks_;
  bool initialized_ = false;
  bool transparent_ = false;
  bool zoom_ = true;
  std::string userAgent_;
  WebViewMargins margins_;
  bool visible_ = false;
  int textZoom_ = 100;
  std::string url_;
  std::optional<std::string> failNextLoad_;
  // What the next frame reports, in order.
  std::deque<std::function<void()>> pending_;
};

}  // namespace zt::platform

/*
 * Imitates a web view by recording calls, keeping their state and queueing what a page would
 * report. LoadURL and EvaluateJS call no callback themselves: they append closures to pending_,
 * which Update runs in order. The closures read callbacks_ only when they run, so an Init between
 * a load and the next Update decides who hears of it.
 */
#include "platform/webview/web_view_object.hpp"

#include <string>

#include "platform/core/call_trace.hpp"

namespace zt::platform {

namespace {

constexpr const char* kLayer = "webview";

std::string Flag(bool on) {
  return on ? "true" : "false";
}

}  // namespace

void WebViewObject::Init(Callback cb, bool transparent, bool zoom, const std::string& ua, Callback err,
                         Callback httpErr, Callback ld, int androidForceDarkMode, bool enableWKWebView,
                         int wkContentMode, Callback started, Callback hooked) {
  Trace().Record(kLayer, "WebViewObject.Init",
                 {"transparent=", Flag(transparent), ", zoom=", Flag(zoom), ", ua=\"", ua,
                  "\", androidForceDarkMode=", std::to_string(androidForceDarkMode), ", enableWKWebView=",
                  Flag(enableWKWebView), ", wkContentMode=", std::to_string(wkContentMode)});
  // Filled by position in the order Callbacks declares its members; as all six share one type, a
  // swapped pair would still compile.
  callbacks_ = {std::move(cb), std::move(err),     std::move(httpErr),
                std::move(ld), std::move(started), std::move(hooked)};
  initialized_ = true;
  transparent_ = transparent;
  zoom_ = zoom;
  userAgent_ = ua;
}

void WebViewObject::SetMargins(int left, int top, int right, int bottom, bool relative) {
  Trace().Record(kLayer, "WebViewObject.SetMargins",
                 {std::to_string(left), ", ", std::to_string(top), ", ", std::to_string(right), ", ",
                  std::to_string(bottom), relative ? ", relative" : ", absolute"});
  margins_ = {left, top, right, bottom, relative};
}

void WebViewObject::SetVisibility(bool visible) {
  Trace().Record(kLayer, "WebViewObject.SetVisibility", Flag(visible));
  visible_ = visible;
}

void WebViewObject::SetTextZoom(int percent) {
  Trace().Record(kLayer, "WebViewObject.SetTextZoom", std::to_string(percent));
  textZoom_ = percent;
}

void WebViewObject::LoadURL(const std::string& url) {
  Trace().Record(kLayer, "WebViewObject.LoadURL", url);
  if (failNextLoad_) {
    // The exchange empties failNextLoad_, so just one load fails. url_ keeps the previous address,
    // which a later Reload then loads.
    std::string error = std::exchange(failNextLoad_, std::nullopt).value();
    pending_.push_back([this, error] { Raise(callbacks_.error, error); });
    return;
  }
  url_ = url;
  // The address is captured by copy, because the caller's string may be gone by the time Update
  // runs this.
  pending_.push_back([this, url] {
    Raise(callbacks_.started, url);
    Raise(callbacks_.loaded, url);
  });
}

void WebViewObject::EvaluateJS(const std::string& js) {
  Trace().Record(kLayer, "WebViewObject.EvaluateJS", js);
  // The text is worked out now, so an appended user agent is the one in force at this call, not at
  // the next Update.
  if (auto text = PostedText(js))
    pending_.push_back([this, posted = *text] { Raise(callbacks_.message, posted); });
}

void WebViewObject::GoBack() {
  Trace().Record(kLayer, "WebViewObject.GoBack");
}

void WebViewObject::GoForward() {
  Trace().Record(kLayer, "WebViewObject.GoForward");
}

void WebViewObject::Reload() {
  Trace().Record(kLayer, "WebViewObject.Reload");
  // Goes through the full LoadURL, so it is traced as a load too and uses up a pending
  // FailNextLoad. Without an earlier successful load there is nothing to repeat.
  if (!url_.empty()) LoadURL(url_);
}

std::string WebViewObject::UserAgent() const {
  return userAgent_.empty() ? std::string(kHeadlessUserAgent) : userAgent_;
}

void WebViewObject::Update() {
  // Only what was pending at the frame's start: a report that loads again waits a frame more.
  for (std::size_t count = pending_.size(); count > 0 && !pending_.empty(); --count) {
    // Taken off the queue before it runs, so a report that throws is not run again. With two
    // queued and the first one loading a page, this call runs those two and leaves the new one.
    auto report = std::move(pending_.front());
    pending_.pop_front();
    report();
  }
}

std::optional<std::string> WebViewObject::PostedText(std::string_view js) const {
  constexpr std::string_view open = "app.post('";
  if (!js.starts_with(open)) return std::nullopt;
  js.remove_prefix(open.size());
  // For "app.post('hi' + navigator.userAgent);" the cut prefix leaves the quote at 2, so text is
  // "hi" and the rest must match exactly, spaces included. An escaped quote also ends the search
  // here, but leaves its backslash in text, which the next check refuses.
  const std::size_t close = js.find('\'');
  if (close == std::string_view::npos) return std::nullopt;
  std::string text(js.substr(0, close));
  if (text.find('\\') != std::string::npos) return std::nullopt;  // escapes are not read here
  const std::string_view rest = js.substr(close + 1);
  if (rest == ")" || rest == ");") return text;
  if (rest == " + navigator.userAgent)" || rest == " + navigator.userAgent);") return text + UserAgent();
  return std::nullopt;
}

void WebViewObject::Raise(const Callback& callback, const std::string& text) {
  if (callback) callback(text);
}

}  // namespace zt::platform

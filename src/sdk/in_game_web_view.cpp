/*
 * Shows a web page in a view on a scene object of its own and steers it through a handle that may
 * go empty. Opening a page makes sure the view exists, sets its margins and starts a routine that
 * shows it and picks the way to load. Remote addresses go straight to the view. Packaged pages are
 * first copied, three files per page, from the streaming to the persistent folder and then opened
 * by file address; any failure on that path is logged and ends the load.
 */
#include "sdk/in_game_web_view.hpp"

#include <exception>
#include <filesystem>
#include <optional>

#include "platform/core/log_console.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/web/web_request.hpp"
#include "platform/webview/web_view_object.hpp"
#include "resources/resource_paths.hpp"
#include "util/atomic_file.hpp"
#include "util/file_ops.hpp"
#include "util/text_replace.hpp"

namespace zt::sdk {

namespace {

using platform::Console;

constexpr const char* kWebViewObjectName = "WebViewObject";
// Sends the page's user agent back through the page-to-app channel.
constexpr const char* kUserAgentProbe = "app.post('ua=' + navigator.userAgent);";

std::string EncodeBlanks(const std::string& url) {
  return util::ReplaceAll(url, " ", "%20");
}

// The callback owns its label, so it can outlive this call; the label "CallOnError" and the text
// "x" are logged as "CallOnError[x]".
platform::WebViewObject::Callback LogWith(std::string format) {
  return [format = std::move(format)](const std::string& text) { Console().Log(format + "[" + text + "]"); };
}

// The bytes of a plain file, or nullopt with the error logged.
std::optional<std::string> ReadPlain(const std::string& source) {
  try {
    return util::ToText(util::ReadFileBytes(source));
  } catch (const std::exception& e) {
    Console().LogError("InGameWebView: cannot read " + source + ": " + e.what());
    return std::nullopt;
  }
}

}  // namespace

void InGameWebView::Start() {
  Instance = platform::HandleOf(this);
  CreateWebView();
}

void InGameWebView::CreateWebView() {
  webView_ = platform::GameObject::Create(kWebViewObjectName)->AddComponent<platform::WebViewObject>();
  platform::Handle<platform::WebViewObject> view = webView_;
  // Captures a handle rather than a pointer, so a load event that arrives after the view is
  // destroyed is only logged.
  auto loaded = [view](const std::string& url) {
    Console().Log("CallOnLoaded[" + url + "]");
    // The page answers through the first callback given to Init, so the user agent shows up in the
    // log as "CallFromJS[ua=...]".
    if (view) view->EvaluateJS(kUserAgentProbe);
  };
  webView_->Init(LogWith("CallFromJS"), false, true, "", LogWith("CallOnError"), {}, loaded, 0, true, 0,
                 LogWith("CallOnStarted"), LogWith("CallOnHooked"));
  // Stays hidden until LoadRoutine shows it for a page.
  webView_->SetVisibility(false);
}

void InGameWebView::OpenUrl(bool isFullScreen) {
  // Both tests are needed: the named object may be gone, or it may exist while this component's
  // own handle is empty, as before Start has run.
  if (!platform::GameObject::Find(kWebViewObjectName) || !webView_) CreateWebView();
  if (isFullScreen)
    webView_->SetMargins(0, 0, 0, 0);
  else
    webView_->SetMargins(0, 80, 0, 120);
  StartRoutine(LoadRoutine(platform::HandleOf(this)));
}

void InGameWebView::GoForward() {
  if (webView_) webView_->GoForward();
}

void InGameWebView::GoBack() {
  if (webView_) webView_->GoBack();
}

void InGameWebView::Reload() {
  if (webView_) webView_->Reload();
}

void InGameWebView::Close() {
  if (webView_) webView_->SetVisibility(false);
}

platform::Routine InGameWebView::LoadRoutine(platform::Handle<InGameWebView> self) {
  // Relies on OpenUrl, which makes sure there is a view before it starts this routine.
  auto view = self->webView_;
  view->SetTextZoom(100);
  view->SetVisibility(true);
  // A copy, so a SetUrl during the load affects only the next OpenUrl.
  const std::string url = self->Url;
  // The prefix covers "https" addresses as well.
  if (url.starts_with("http")) {
    view->LoadURL(EncodeBlanks(url));
    co_return;
  }
  co_await LoadPackagedPage(self, url);
}

// `url` is taken by value because the coroutine may be suspended during a fetch, and a reference
// could outlive its string by then.
platform::Routine InGameWebView::LoadPackagedPage(platform::Handle<InGameWebView> self, std::string url) {
  // The script's path stays below both folders it is joined to.
  if (!resources::StaysBelowRoot(url)) {
    resources::LogOutsideRoot(url);
    co_return;
  }
  const std::string streaming = platform::Application::StreamingAssetsPath();
  const std::string persistent = platform::Application::PersistentDataPath();
  // ".html" must stay last: `target` keeps the path of the final pass, and that is the file opened
  // at the end. For "web/a.html" the files are "web/a.jpg", "web/a.js" and "web/a.html", so the
  // page is also written after the files beside it.
  const char* const extensions[] = {".jpg", ".js", ".html"};
  // The copies create no folder: a missing one ends the load before anything is written.
  for (const char* extension : extensions) {
    const std::filesystem::path folder =
        std::filesystem::path(
            resources::JoinPath(persistent + "/", util::ReplaceAll(url, ".html", extension)))
            .parent_path();
    if (!std::filesystem::is_directory(folder)) {
      Console().LogError("InGameWebView: no folder " + folder.string());
      co_return;
    }
  }
  std::string target;
  for (const char* extension : extensions) {
    const std::string rel = util::ReplaceAll(url, ".html", extension);
    const std::string source = resources::JoinPath(streaming + "/", rel);
    target = resources::JoinPath(persistent + "/", rel);
    std::optional<std::string> bytes;
    // On Android the streaming folder lies inside the package and its path is a URL, which file
    // functions cannot open, so such a source is fetched by web request.
    if (source.find("://") != std::string::npos) {
      auto request = platform::WebRequest::Get(source);
      request->Send();
      co_await *request;
      if (request->result() != platform::WebResult::Success) {
        Console().LogError("InGameWebView: cannot fetch " + source + ": " + request->error());
        co_return;
      }
      bytes = request->text();
    } else {
      bytes = ReadPlain(source);
      // ReadPlain has already logged the reason. Files copied in earlier passes stay where they
      // are.
      if (!bytes) co_return;
    }
    try {
      util::WriteFileAtomically(target, util::AsBytes(*bytes));
    } catch (const std::exception& e) {
      Console().LogError("InGameWebView: cannot write " + target + ": " + e.what());
      co_return;
    }
  }
  if (auto view = self->webView_) view->LoadURL(EncodeBlanks("file://" + target));
}

}  // namespace zt::sdk

#pragma once
// A web page inside the game: a remote "http" address, or a page shipped in the package (name.jpg,
// name.js and name.html side by side, below the streaming folder), copied to the persistent folder
// first because the web view loads local pages by file address. The web view lives on its own
// scene object, "WebViewObject". Main thread only.
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"

namespace zt::platform {
class WebViewObject;
}

namespace zt::sdk {

class InGameWebView : public platform::Component {
 public:
  // The last one that started; reads empty once it is destroyed.
  static inline platform::Handle<InGameWebView> Instance;

  // An address starting with "http", or a packaged ".html" page relative to the streaming folder.
  std::string Url;

  void Start() override;

  void SetUrl(const std::string& url) { Url = url; }
  // Full screen, or 80 pixels free at the top and 120 at the bottom; recreates "WebViewObject" when
  // it is gone, then loads Url.
  void OpenUrl(bool isFullScreen);
  void GoForward();
  void GoBack();
  void Reload();
  // Hides the view; the page stays loaded.
  void Close();

  platform::Handle<platform::WebViewObject> WebView() const { return webView_; }

 private:
  void CreateWebView();
  static platform::Routine LoadRoutine(platform::Handle<InGameWebView> self);
  static platform::Routine LoadPackagedPage(platform::Handle<InGameWebView> self, std::string url);

  platform::Handle<platform::WebViewObject> webView_;
};

}  // namespace zt::sdk

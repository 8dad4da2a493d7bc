/*
 * Drives the in-game web page component in a headless engine and judges it by three records: the
 * "webview" lines of the call trace, the console log and the files below the persistent data
 * folder. A test that opens a page calls SetUrl before OpenUrl, then steps frames where loading
 * needs them. A remote address goes straight to the view, while a packaged one is first copied out
 * of the streaming assets and then loaded by its file address. Trace, console and streaming path
 * are shared state, so tests clear or reset them before the step they measure.
 */
#include "sdk/in_game_web_view.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/builder_zip.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/webview/web_view_object.hpp"
#include "support/engine_fixture.hpp"

namespace zt::sdk {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

enum class Profile { Folder, Zip };

class InGameWebViewTest : public testing::EngineTest {
 protected:
  // The frame lets the component start and create its view. Clearing comes after it, so that the
  // start-up calls stay out of the exact comparisons in the tests.
  InGameWebViewTest() {
    persistent_ = platform::Application::PersistentDataPath();
    fs::create_directories(persistent_);
    page_ = platform::GameObject::Create("Web")->AddComponent<InGameWebView>();
    Step();
    platform::Trace().Clear();
    platform::Console().ClearEntries();
  }

  // The package's files, plain below the streaming folder or as "assets/" entries of a zip.
  void Package(Profile profile, const std::vector<platform::ZipEntry>& files) {
    // The folder form leaves streamingAssetsPath untouched, so a Folder case that follows a Zip
    // case has to set the path back first.
    if (profile == Profile::Folder) {
      for (const auto& file : files) temp().Write("package/" + file.name, file.bytes);
      return;
    }
    std::vector<platform::ZipEntry> entries;
    for (const auto& file : files) entries.push_back({"assets/" + file.name, file.bytes});
    const std::string zip = (temp() / "game.apk").string();
    platform::WriteZip(zip, entries);
    platform::Application::State().streamingAssetsPath = "jar:file://" + zip + "!/assets";
  }

  // Frames until the view has loaded something and reported it, or a bound of frames.
  void StepUntilQuiet() {
    // The loop has no early exit, so it also serves the tests which expect that nothing loads.
    for (int frame = 0; frame < 8; ++frame) Step();
  }

  // Addresses in the order they were loaded; other view calls such as SetMargins drop out.
  std::vector<std::string> Loads() const {
    std::vector<std::string> loads;
    for (const auto& text : platform::Trace().Texts("webview"))
      if (text.starts_with("webview:WebViewObject.LoadURL(")) loads.push_back(text);
    return loads;
  }

  std::vector<std::string> PersistentFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(persistent_))
      if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), persistent_).generic_string());
    // Directory iteration has no defined order, so the names are sorted for the exact comparisons.
    // Folders are not listed: an empty "f" leaves the result empty.
    std::sort(files.begin(), files.end());
    return files;
  }

  static std::vector<std::string> Logs() { return platform::Console().Messages(platform::LogType::Log); }

  fs::path persistent_;
  platform::Handle<InGameWebView> page_;
};

TEST_F(InGameWebViewTest, StartCreatesTheHiddenViewWithItsCallbacks) {
  EXPECT_EQ(InGameWebView::Instance.Get(), page_.Get());
  auto object = platform::GameObject::Find("WebViewObject");
  ASSERT_TRUE(object);
  auto view = object->GetComponent<platform::WebViewObject>();
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->Initialized());
  EXPECT_FALSE(view->GetVisibility());
  // Destruction takes effect at once, so the cleared Instance can be checked without another
  // frame.
  platform::DestroyImmediate(page_.Get()->OwnerHandle());
  EXPECT_EQ(InGameWebView::Instance.Get(), nullptr);
}

TEST_F(InGameWebViewTest, RemotePagesLoadDirectlyWithBlanksEncoded) {
  struct Case {
    bool fullScreen;
    std::string margins;
  };
  // The windowed form has 80 and 120 as its second and fourth margin where full screen has 0.
  const Case cases[] = {{false, "0, 80, 0, 120, absolute"}, {true, "0, 0, 0, 0, absolute"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.margins);
    platform::Trace().Clear();
    page_->SetUrl("http://a b");
    page_->OpenUrl(c.fullScreen);
    // No frame runs between OpenUrl and this check: all four calls are made inside OpenUrl, and
    // the address is loaded last, into a view already laid out and visible.
    EXPECT_THAT(
        platform::Trace().Texts("webview"),
        ElementsAre("webview:WebViewObject.SetMargins(" + c.margins + ")",
                    "webview:WebViewObject.SetTextZoom(100)", "webview:WebViewObject.SetVisibility(true)",
                    "webview:WebViewObject.LoadURL(http://a%20b)"));
  }
  EXPECT_THAT(PersistentFiles(), IsEmpty());
}

TEST_F(InGameWebViewTest, PackagedPagesAreCopiedThenLoadedByFileAddress) {
  const std::string agent(platform::kHeadlessUserAgent);
  for (Profile profile : {Profile::Folder, Profile::Zip}) {
    SCOPED_TRACE(profile == Profile::Folder ? "folder" : "zip");
    // Files left by the Folder round would satisfy the Zip round, so the folder is emptied. It is
    // created again because the copy needs an existing target folder.
    fs::remove_all(persistent_ / "f");
    fs::create_directories(persistent_ / "f");
    Package(profile, {{"f/p.jpg", "jpg"}, {"f/p.js", "js"}, {"f/p.html", "<html>"}});
    platform::Trace().Clear();
    platform::Console().ClearEntries();
    page_->SetUrl("f/p.html");
    page_->OpenUrl(true);
    StepUntilQuiet();
    // The URL names just the page, yet its picture and script with the same base name come along.
    EXPECT_THAT(PersistentFiles(), ElementsAre("f/p.html", "f/p.jpg", "f/p.js"));
    EXPECT_EQ(temp().Read("persistent/f/p.html"), "<html>");
    EXPECT_EQ(temp().Read("persistent/f/p.js"), "js");
    const std::string address = "file://" + (persistent_ / "f/p.html").string();
    EXPECT_THAT(Loads(), ElementsAre("webview:WebViewObject.LoadURL(" + address + ")"));
    EXPECT_THAT(Logs(), ElementsAre("CallOnStarted[" + address + "]", "CallOnLoaded[" + address + "]",
                                    "CallFromJS[ua=" + agent + "]"));
  }
}

// The picture is copied first, then the script, then the page. With "f/p.js" absent the copy stops
// after "f/p.jpg", so the page is not written and no address is loaded. Addresses that lead out of
// the folder write nothing at all.
TEST_F(InGameWebViewTest, AnIncompleteOrOutsidePageWritesNoPageAndLoadsNothing) {
  struct Case {
    std::string name;
    Profile profile;
    std::string url;
    bool folder;
    std::vector<platform::ZipEntry> files;
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {"no target folder",
       Profile::Folder,
       "f/p.html",
       false,
       {{"f/p.jpg", "j"}, {"f/p.js", "s"}, {"f/p.html", "h"}},
       {}},
      {"no script", Profile::Folder, "f/p.html", true, {{"f/p.jpg", "j"}, {"f/p.html", "h"}}, {"f/p.jpg"}},
      {"no zip entry", Profile::Zip, "f/p.html", true, {{"f/p.jpg", "j"}, {"f/p.html", "h"}}, {"f/p.jpg"}},
      {"parent",
       Profile::Folder,
       "../p.html",
       true,
       {{"f/p.jpg", "j"}, {"f/p.js", "s"}, {"f/p.html", "h"}},
       {}},
      {"absolute",
       Profile::Folder,
       "/p.html",
       true,
       {{"f/p.jpg", "j"}, {"f/p.js", "s"}, {"f/p.html", "h"}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(persistent_);
    fs::create_directories(persistent_);
    if (c.folder) fs::create_directories(persistent_ / "f");
    // The first case writes "f/p.js"; left in place, it would complete the page of the "no script"
    // case.
    fs::remove_all(temp() / "package");
    // The zip case points this path at the archive, so the folder cases after it need it set back.
    platform::Application::State().streamingAssetsPath = (temp() / "package").string();
    Package(c.profile, c.files);
    platform::Trace().Clear();
    page_->SetUrl(c.url);
    page_->OpenUrl(false);
    StepUntilQuiet();
    EXPECT_EQ(PersistentFiles(), c.written);
    EXPECT_THAT(Loads(), IsEmpty());
    // From the persistent folder "../p.html" leads to its parent, where the picture, first in the
    // copy order, would have landed.
    EXPECT_FALSE(fs::exists(temp() / "p.jpg"));
  }
}

TEST_F(InGameWebViewTest, ALoadErrorIsLogged) {
  auto view = platform::GameObject::Find("WebViewObject")->GetComponent<platform::WebViewObject>();
  // The failure has to be armed before OpenUrl starts the load. The exact log match below also
  // shows that neither the started nor the loaded callback reported.
  view->FailNextLoad("net::ERR_CONNECTION_REFUSED");
  page_->SetUrl("http://x");
  page_->OpenUrl(true);
  StepUntilQuiet();
  EXPECT_THAT(Logs(), ElementsAre("CallOnError[net::ERR_CONNECTION_REFUSED]"));
}

TEST_F(InGameWebViewTest, ADestroyedViewIsRecreatedHiddenThenShownAndCloseHidesIt) {
  platform::DestroyImmediate(platform::GameObject::Find("WebViewObject"));
  platform::Trace().Clear();
  page_->SetUrl("http://x");
  page_->OpenUrl(true);
  auto texts = platform::Trace().Texts("webview");
  // Guards the indexing below, since a failed EXPECT would let the test run on.
  ASSERT_GE(texts.size(), 3u);
  EXPECT_TRUE(texts[0].starts_with("webview:WebViewObject.Init(")) << texts[0];
  EXPECT_EQ(texts[1], "webview:WebViewObject.SetVisibility(false)");
  EXPECT_THAT(texts, Contains("webview:WebViewObject.SetVisibility(true)"));
  auto view = platform::GameObject::Find("WebViewObject")->GetComponent<platform::WebViewObject>();
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->GetVisibility());
  page_->Close();
  EXPECT_FALSE(view->GetVisibility());
  // Close hides the view but neither destroys it nor drops its address.
  EXPECT_EQ(view->Url(), "http://x");
}

}  // namespace
}  // namespace zt::sdk

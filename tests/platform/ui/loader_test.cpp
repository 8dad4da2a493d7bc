// Loaders: package images, external loads and their answers, and the release of external textures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/call_trace.hpp"
#include "platform/ui/g_loader.hpp"
#include "platform/ui/ui_object_factory.hpp"
#include "platform/ui/ui_package.hpp"
#include "platform/ui/ui_testing.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

constexpr const char* kIcons = R"(<?xml version="1.0" encoding="utf-8"?>
<package id="ic01" name="Icons">
  <image id="i0" name="star" width="40" height="20"/>
</package>
)";

// Records the external requests and releases it is asked for.
class ExternalLoader final : public GLoader {
 public:
  // One list for both kinds of call, so the order of loads against frees can be checked too.
  std::vector<std::string> journal;

 protected:
  void LoadExternal() override { journal.push_back("load " + url()); }
  // Writes the name down and leaves the texture undisposed.
  void FreeExternal(const std::shared_ptr<NTexture>& texture) override {
    journal.push_back("free " + texture->nativeTexture()->Name());
  }
};

std::shared_ptr<NTexture> Texture(const std::string& name) {
  return std::make_shared<NTexture>(std::make_shared<Texture2D>(name, 8, 4));
}

class LoaderTest : public testing::EngineTest {
 protected:
  // The reset comes first; run after the package is added, it could take the package away again.
  LoaderTest() {
    ResetUiForTests();
    UIPackage::AddPackageFromText(kIcons, "Icons");
  }
  ~LoaderTest() override { ResetUiForTests(); }
};

TEST_F(LoaderTest, PackageURLsNeverLoadExternally) {
  struct Case {
    const char* url;
    const char* shown;
    float width;
  } cases[] = {
      {"ui://ic01i0", "ui://ic01i0", 40},
      {"ui://ic01zz", "", 0},  // missing: nothing
      {"", "", 0},
  };
  for (const auto& c : cases) {
    ExternalLoader loader;
    // Each case starts from an external address, so a leftover of it would show. The journal is
    // then cleared to leave just what the second SetUrl causes.
    loader.SetUrl("http://x/a.png");
    loader.journal.clear();
    loader.SetUrl(c.url);
    EXPECT_TRUE(loader.journal.empty()) << c.url;
    EXPECT_EQ(loader.shownItemURL(), c.shown) << c.url;
    EXPECT_EQ(loader.contentWidth(), c.width) << c.url;
  }
}

TEST_F(LoaderTest, ExternalAnswersSetWhatItShowsAndHeldTexturesAreFreed) {
  ExternalLoader loader;
  loader.SetUrl("http://x/a.png");
  loader.SetUrl("http://x/a.png");  // the same: nothing
  auto a = Texture("a");
  // The test plays the part of the download: nothing is shown until an answer is handed in through
  // these callbacks.
  loader.onExternalLoadSuccess(a);
  EXPECT_EQ(loader.texture(), a);
  EXPECT_EQ(loader.contentWidth(), 8);
  loader.SetUrl("http://x/b.png");
  EXPECT_EQ(loader.texture(), nullptr);
  auto b = Texture("b");
  loader.onExternalLoadSuccess(b);
  b->Dispose();
  EXPECT_EQ(loader.texture(), nullptr) << "a disposed texture shows nothing";
  // The failure arrives after b was already disposed, yet the journal holds a single "free b": a
  // texture is handed back once, however many events end its use.
  loader.onExternalLoadFailed();
  auto c = Texture("c");
  loader.onExternalLoadSuccess(c);
  // Disposing the loader counts as giving up the texture as well, which accounts for "free c".
  loader.Dispose();
  EXPECT_EQ(loader.journal, (std::vector<std::string>{"load http://x/a.png", "free a", "load http://x/b.png",
                                                      "free b", "free c"}));
  EXPECT_FALSE(a->disposed()) << "freeing is the class's business";
}

TEST_F(LoaderTest, TexturesApplyTheirDestroyMethodOnce) {
  for (DestroyMethod method : {DestroyMethod::Destroy, DestroyMethod::Unload}) {
    auto texture = Texture("t");
    texture->destroyMethod = method;
    Trace().Clear();
    texture->Dispose();
    // The second call must change nothing; the trace below would otherwise hold two entries.
    texture->Dispose();
    EXPECT_TRUE(texture->disposed());
    EXPECT_TRUE(texture->nativeTexture()->Destroyed());
    EXPECT_EQ(Trace().Texts("ui"),
              (std::vector<std::string>{method == DestroyMethod::Unload ? "ui:NTexture.Dispose(t unload)"
                                                                        : "ui:NTexture.Dispose(t destroy)"}));
  }
  // The factory returns the base type, so the cast is what proves that the registered class was
  // built.
  UIObjectFactory::SetLoaderExtension<ExternalLoader>();
  std::shared_ptr<GLoader> made = UIObjectFactory::NewLoader();
  EXPECT_TRUE(std::dynamic_pointer_cast<ExternalLoader>(made)) << "loaders are shared objects of the class";
}

}  // namespace
}  // namespace zt::platform

// The window's show and hide protocol and the components' extension slot.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/g_root.hpp"
#include "platform/ui/ui_object_factory.hpp"
#include "platform/ui/ui_package.hpp"
#include "platform/ui/ui_testing.hpp"
#include "platform/ui/window.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

std::vector<std::string> journal;

class TracedWindow : public Window {
 public:
  bool failInit = false;

 protected:
  void OnInit() override {
    journal.push_back("OnInit");
    if (failInit) throw std::runtime_error("no content");
  }
  void DoShowAnimation() override {
    journal.push_back("DoShowAnimation");
    Window::DoShowAnimation();
  }
  void OnShown() override { journal.push_back("OnShown"); }
  void DoHideAnimation() override {
    journal.push_back("DoHideAnimation");
    Window::DoHideAnimation();
  }
  void OnHide() override { journal.push_back(std::string("OnHide showing=") + (isShowing() ? "yes" : "no")); }
};

// Writes what it is told, with the component's name and what the component looks like then.
class Journal final : public ComponentExtension {
 public:
  void Constructed(GComponent& c) override {
    journal.push_back("Constructed " + c.name() + " children=" + std::to_string(c.numChildren()));
  }
  void Closed(GComponent& c) override { journal.push_back("Closed " + c.name()); }
  void Disposed(GComponent& c) override {
    journal.push_back("Disposed " + c.name() + " children=" + std::to_string(c.numChildren()));
    if (c.name() == "Fails") throw std::runtime_error("hook failed");
  }
};

class WindowProtocolTest : public testing::EngineTest {
 protected:
  WindowProtocolTest() {
    ResetUiForTests();
    journal.clear();
  }
  ~WindowProtocolTest() override { ResetUiForTests(); }
};

TEST_F(WindowProtocolTest, AShowInitialisesOnceAndAHideGoesThroughTheAnimationStep) {
  auto window = std::make_shared<TracedWindow>();
  window->Show();
  window->Show();
  window->Hide();
  window->Hide();  // not showing: nothing
  EXPECT_EQ(journal, (std::vector<std::string>{"OnInit", "DoShowAnimation", "OnShown", "DoShowAnimation",
                                               "OnShown", "DoHideAnimation", "OnHide showing=no"}));
  EXPECT_TRUE(window->inited());
}

TEST_F(WindowProtocolTest, AFailedInitialisationRaisesAndIsTriedAgain) {
  auto window = std::make_shared<TracedWindow>();
  window->failInit = true;
  EXPECT_THROW(window->Show(), std::runtime_error);
  EXPECT_FALSE(window->isShowing());
  EXPECT_FALSE(window->inited());
  window->failInit = false;
  window->Show();
  EXPECT_EQ(journal, (std::vector<std::string>{"OnInit", "OnInit", "DoShowAnimation", "OnShown"}));

  window->Dispose();
  journal.clear();
  EXPECT_THROW(window->Show(), std::logic_error);
  EXPECT_TRUE(journal.empty()) << "a disposed window runs no step";
}

constexpr const char* kNested = R"(<?xml version="1.0" encoding="utf-8"?>
<package id="pk02" name="Nested">
  <component id="c0" name="Outer" width="100" height="100">
    <instance name="first" src="c1"/>
    <text name="label" text="x"/>
    <instance name="second" src="c1"/>
  </component>
  <component id="c1" name="Inner" width="10" height="10">
    <text name="t" text="y"/>
  </component>
</package>
)";

TEST_F(WindowProtocolTest, TheExtensionHearsConstructionCloseAndDisposal) {
  UIPackage::AddPackageFromText(kNested, "Nested");
  auto journalOf = [](auto make) {
    return [make] {
      auto c = make();
      c->SetExtension(std::make_shared<Journal>());
      return c;
    };
  };
  UIObjectFactory::SetPackageItemExtension("ui://pk02c0",
                                           journalOf([] { return std::make_shared<GComponent>(); }));
  UIObjectFactory::SetPackageItemExtension("ui://pk02c1",
                                           journalOf([] { return std::make_shared<GComponent>(); }));

  auto outer = UIPackage::CreateObject("Nested", "Outer");
  EXPECT_EQ(journal, (std::vector<std::string>{"Constructed Inner children=1", "Constructed Inner children=1",
                                               "Constructed Outer children=3"}))
      << "each when its own construction ended";
  journal.clear();
  outer->OnExtendClose();
  EXPECT_EQ(journal, (std::vector<std::string>{"Closed first", "Closed second", "Closed Outer"}))
      << "nested components before their parent, in child order";

  journal.clear();
  outer->Dispose();
  EXPECT_EQ(journal, (std::vector<std::string>{"Disposed first children=0", "Disposed second children=0",
                                               "Disposed Outer children=0"}));

  // A component without an extension closes and disposes as before.
  auto plain = std::make_shared<GComponent>();
  plain->AddChild(std::make_shared<GComponent>());
  journal.clear();
  plain->OnExtendClose();
  plain->Dispose();
  EXPECT_TRUE(journal.empty());
}

TEST_F(WindowProtocolTest, AFailingDisposalHookStillReleasesEverything) {
  auto parent = std::make_shared<GComponent>();
  parent->SetName("Parent");
  auto failing = std::make_shared<GComponent>();
  failing->SetName("Fails");
  failing->SetExtension(std::make_shared<Journal>());
  auto after = std::make_shared<GComponent>();
  parent->AddChild(failing);
  parent->AddChild(after);
  GRoot::inst().AddChild(parent);
  EXPECT_THROW(parent->Dispose(), std::runtime_error) << "the hook's error reaches the caller";
  EXPECT_TRUE(after->isDisposed()) << "later children still go";
  EXPECT_TRUE(parent->isDisposed());
  EXPECT_EQ(GRoot::inst().numChildren(), 0);
}

}  // namespace
}  // namespace zt::platform

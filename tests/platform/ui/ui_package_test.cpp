// UI packages: reading descriptions, creating objects from items, registered item classes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/call_trace.hpp"
#include "platform/ui/builtin_resources.hpp"
#include "platform/ui/g_button.hpp"
#include "platform/ui/g_graph.hpp"
#include "platform/ui/g_image.hpp"
#include "platform/ui/g_loader.hpp"
#include "platform/ui/g_progress_bar.hpp"
#include "platform/ui/g_text_field.hpp"
#include "platform/ui/ui_errors.hpp"
#include "platform/ui/ui_object_factory.hpp"
#include "platform/ui/ui_package.hpp"
#include "platform/ui/ui_testing.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

using ::testing::HasSubstr;

constexpr const char* kPanel = R"(<?xml version="1.0" encoding="utf-8"?>
<package id="pk01" name="Panel">
  <component id="c0" name="Main" width="300" height="200">
    <controller name="state" pages="a,b,c"/>
    <loader name="bg" url="ui://pk01bg" width="300" height="200"/>
    <instance name="bar" src="p0" x="10" y="150"/>
    <text name="label" text="hello" visible="false"/>
    <instance name="ok" src="b0" title="OK"/>
    <transition name="fade"/>
  </component>
  <progressbar id="p0" name="Bar" width="280" height="20" max="50">
    <image name="fill"/>
    <graph name="spark"/>
  </progressbar>
  <button id="b0" name="Btn" width="80" height="30">
    <text name="title" text="design"/>
  </button>
</package>
)";

class UiPackageTest : public testing::EngineTest {
 protected:
  // Packages and registered classes live in static state, so each test starts from an empty set
  // and leaves one behind.
  UiPackageTest() { ResetUiForTests(); }
  ~UiPackageTest() override { ResetUiForTests(); }
};

TEST_F(UiPackageTest, BuildsTheItemTreeInDescriptionOrder) {
  UIPackage::AddPackageFromText(kPanel, "Panel");
  std::shared_ptr<GComponent> main = UIPackage::CreateObject("Panel", "Main");

  EXPECT_EQ(main->resourceURL(), "ui://pk01c0");
  EXPECT_EQ(main->width(), 300);
  // The controller and the transition are not display children, so six elements under Main make
  // four children. ASSERT stops the test here, since the lookups by position below depend on it.
  ASSERT_EQ(main->numChildren(), 4);

  auto bg = main->GetChildAt<GLoader>(0);
  EXPECT_EQ(bg->name(), "bg");
  EXPECT_EQ(bg->url(), "ui://pk01bg");
  EXPECT_EQ(bg->height(), 200);

  auto bar = main->GetChildAt<GProgressBar>(1);
  // An instance carries the URL of the item named by its src, not that of the component it sits
  // in.
  EXPECT_EQ(bar->resourceURL(), "ui://pk01p0");
  EXPECT_EQ(bar->max(), 50);
  EXPECT_EQ(bar->width(), 280) << "an instance keeps its item's size unless the child sets one";
  EXPECT_EQ(bar->x(), 10);
  // The typed GetChildAt throws on a wrong class, so these lines check the class of each child as
  // well as its presence.
  EXPECT_TRUE(bar->GetChildAt<GImage>(0));
  EXPECT_TRUE(bar->GetChildAt<GGraph>(1));

  auto label = main->GetChildAt<GTextField>(2);
  EXPECT_EQ(label->text(), "hello");
  EXPECT_FALSE(label->visible());

  auto ok = main->GetChildAt<GButton>(3);
  EXPECT_EQ(ok->title(), "OK") << "the instance's title overrides the design's";
  // The title lives in the button's child named "title"; the instance's "OK" has replaced the
  // "design" text there, so both ways of reading agree.
  EXPECT_EQ(std::dynamic_pointer_cast<GTextField>(ok->GetChild("title"))->text(), "OK");

  EXPECT_EQ(main->GetController("state")->pages(), (std::vector<std::string>{"a", "b", "c"}));
  // A new controller starts on its first page, index 0.
  EXPECT_EQ(main->GetControllerAt(0)->selectedIndex(), 0);
  EXPECT_TRUE(main->GetTransition("fade"));
  // Lookups by name return null for an unknown name, unlike the lookups by index, which throw.
  EXPECT_FALSE(main->GetTransition("missing"));
  EXPECT_FALSE(main->GetController("missing"));
}

TEST_F(UiPackageTest, BadIndexesAndWrongClassesNameWhatWasAsked) {
  UIPackage::AddPackageFromText(kPanel, "Panel");
  auto main = UIPackage::CreateObject("Panel", "Main");
  try {
    // Child 2 is the label, a text field, so asking for a loader fails on the class and not on the
    // index.
    main->GetChildAt<GLoader>(2);
    FAIL() << "no error";
  } catch (const InvalidCastError& e) {
    EXPECT_THAT(e.what(), HasSubstr("GComponent child 2: GTextField is not a GLoader"));
  }
  // Main has four children and one controller, so 0 to 3 and 0 are the valid indexes; the first
  // index past each end is refused, and so is a negative one.
  EXPECT_THROW(main->GetChildAt(4), std::out_of_range);
  EXPECT_THROW(main->GetChildAt(-1), std::out_of_range);
  EXPECT_THROW(main->GetControllerAt(1), std::out_of_range);
}

// A panel class that picks up its bar while it is being built, so a caller finds the member
// already set when creation returns.
class TaggedPanel : public GComponent {
 public:
  static constexpr const char* kTypeName = "Test.TaggedPanel";
  std::string TypeName() const override { return kTypeName; }
  std::shared_ptr<GProgressBar> bar;

 protected:
  void ConstructFromDescription(const PackageItem& item) override {
    // The base step has to run first: it builds the children, and without them the lookup of child
    // 1 would throw.
    GComponent::ConstructFromDescription(item);
    bar = GetChildAt<GProgressBar>(1);
  }
};

// Overrides nothing but the type name, so the maximum of 50 checked later can only come from the
// inherited construction step.
class TaggedBar : public GProgressBar {
 public:
  static constexpr const char* kTypeName = "Test.TaggedBar";
  std::string TypeName() const override { return kTypeName; }
};

TEST_F(UiPackageTest, RegisteredClassesApplyToTopObjectsAndInstances) {
  UIPackage::AddPackageFromText(kPanel, "Panel");
  // Registration goes by item URL and must come before creation. The first URL is the object asked
  // for, the second an instance nested inside it, so both routes to the factory are covered.
  UIObjectFactory::SetPackageItemExtension<TaggedPanel>("ui://pk01c0");
  UIObjectFactory::SetPackageItemExtension<TaggedBar>("ui://pk01p0");

  auto panel = std::dynamic_pointer_cast<TaggedPanel>(UIPackage::CreateObjectFromURL("ui://pk01c0"));
  // ASSERT and not EXPECT, because the following lines dereference both pointers.
  ASSERT_TRUE(panel);
  ASSERT_TRUE(panel->bar);
  EXPECT_EQ(panel->bar->TypeName(), "Test.TaggedBar");
  EXPECT_EQ(panel->bar->max(), 50) << "the subclass still ran the progress bar's own step";

  // Clearing forgets the registered classes but not the package, so Main can still be created and
  // is a plain GComponent again.
  UIObjectFactory::Clear();
  EXPECT_EQ(UIPackage::CreateObject("Panel", "Main")->TypeName(), "GComponent");
}

TEST_F(UiPackageTest, ARegisteredClassMustFitTheItemType) {
  UIPackage::AddPackageFromText(kPanel, "Panel");
  // The mismatch is reported when the object is created, not here: this call stands outside the
  // try block. A button item needs a class derived from GButton, and TaggedPanel derives only from
  // GComponent.
  UIObjectFactory::SetPackageItemExtension<TaggedPanel>("ui://pk01b0");  // a button item
  try {
    UIPackage::CreateObject("Panel", "Btn");
    FAIL() << "no error";
  } catch (const InvalidCastError& e) {
    EXPECT_THAT(e.what(), HasSubstr("ui://pk01b0 (button \"Btn\"): class Test.TaggedPanel is not a GButton"));
  }
}

TEST_F(UiPackageTest, LookupsOfMissingPackagesAndItemsFailClearly) {
  UIPackage::AddPackageFromText(kPanel, "Panel");
  EXPECT_EQ(UIPackage::GetItemURL("Panel", "Bar"), "ui://pk01p0");
  // Asking for a URL answers an unknown package or item with an empty string, while the calls in
  // the table below throw PackageError.
  EXPECT_EQ(UIPackage::GetItemURL("Panel", "Nope"), "");
  EXPECT_EQ(UIPackage::GetItemURL("Nope", "Bar"), "");

  struct Case {
    std::function<void()> call;
    std::string message;
  };
  const Case cases[] = {
      {[] { UIPackage::CreateObject("Nope", "Main"); }, "UI package Nope is not added"},
      {[] { UIPackage::CreateObject("Panel", "Nope"); }, "has no item \"Nope\""},
      {[] { UIPackage::CreateObjectFromURL("ui://pk01zz"); }, "no added UI package has the item ui://pk01zz"},
      {[] { UIPackage::CreateObjectFromURL("pk01c0"); }, "not a UI item URL"},
      {[] { UIPackage::RemovePackage("Nope"); }, "UI package Nope is not added"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      // ADD_FAILURE records the fault and goes on, so one case that fails to throw does not hide
      // the cases after it.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const PackageError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
}

TEST_F(UiPackageTest, AddingAgainKeepsThePackageAndRemovalWorksByIdOrName) {
  auto first = UIPackage::AddPackageFromText(kPanel, "Panel");
  // The same description added twice yields the same package object, so pointers taken earlier
  // stay valid and the list keeps one entry.
  EXPECT_EQ(UIPackage::AddPackageFromText(kPanel, "Panel"), first);
  EXPECT_EQ(UIPackage::GetPackages().size(), 1u);

  std::string other = kPanel;
  // Replaces only the first "pk01", the package's own id. The name remains Panel, so the clash is
  // over the name and not the id.
  other.replace(other.find("pk01"), 4, "pk02");
  EXPECT_THROW(UIPackage::AddPackageFromText(other, "Other"), PackageError) << "two packages named Panel";

  // The argument may be the id or the name: this removes by id, and after adding the package again
  // the second call removes it by name.
  UIPackage::RemovePackage("pk01");
  EXPECT_FALSE(UIPackage::GetByName("Panel"));
  UIPackage::AddPackageFromText(kPanel, "Panel");
  UIPackage::RemovePackage("Panel");
  EXPECT_TRUE(UIPackage::GetPackages().empty());
}

TEST_F(UiPackageTest, AddsPackagesFromBuiltInResourcesOnly) {
  // Both files hold the same valid description, so the failure for ui/Other comes from where it is
  // stored and not from its content.
  temp().Write("package/Resources/ui/Panel.xml", kPanel);
  temp().Write("persistent/Resources/ui/Other.xml", kPanel);  // a document copy is never a built-in

  auto package = UIPackage::AddPackage("ui/Panel");
  EXPECT_EQ(package->name(), "Panel");
  EXPECT_NE(Trace().Find("ui:UIPackage.AddPackage(ui/Panel)"), CallTrace::npos);
  try {
    UIPackage::AddPackage("ui/Other");
    FAIL() << "no error";
  } catch (const PackageError& e) {
    EXPECT_THAT(e.what(), HasSubstr("UI package ui/Other: no such built-in resource"));
  }
}

TEST_F(UiPackageTest, BuiltInResourcesAreFoundByNameWithoutExtension) {
  // A name without extension may match several files, so the search order decides between the two
  // "tips" files. "raw" shows that a file with no extension is found too.
  temp().Write("package/Resources/tips.json", "json");
  temp().Write("package/Resources/tips.txt", "txt");
  temp().Write("package/Resources/raw", "bare");
  temp().Write("package/Resources/empty.bytes", "");

  EXPECT_EQ(BuiltinResources::LoadText("tips"), "txt") << ".txt comes before .json";
  EXPECT_EQ(BuiltinResources::LoadText("raw"), "bare");
  // An empty file is found and gives an empty text; only a missing one gives nullopt.
  EXPECT_EQ(BuiltinResources::LoadText("empty"), "");
  EXPECT_EQ(BuiltinResources::LoadText("missing"), std::nullopt);

  // Names must be plain relative paths. Absolute paths, empty, "." and ".." segments, backslashes
  // and colons are refused outright, even "a/../b", which would resolve to a path inside the
  // folder.
  for (const char* bad : {"", "/etc/passwd", "../persistent/x", "a/../b", "a//b", "./a", "a\\b", "C:x"}) {
    EXPECT_THROW(BuiltinResources::Find(bad), std::invalid_argument) << bad;
  }
}

TEST(PackageDescriptionTest, FaultsNameTheSourceAndLine) {
  struct Case {
    const char* name;
    std::string xml;
    std::string message;
  };
  const std::string head = "<package id=\"p\" name=\"P\">\n";
  // Some cases sit close to valid input: "1e" starts with a digit but is not a whole number text,
  // and "inf" is refused although common number parsers accept it. In the cycle, a contains b and
  // b contains a.
  const Case cases[] = {
      {"not xml", "<package", "UI package t line 1: "},
      {"wrong root", "<items/>", "the root element must be <package>"},
      {"no package", "", "UI package t"},
      {"missing id", "<package name=\"P\"/>", "missing attribute \"id\""},
      {"unknown item", head + "<panel id=\"a\" name=\"A\"/></package>",
       "line 2: unknown item element <panel>"},
      {"unknown child", head + "<component id=\"a\" name=\"A\">\n<slider/></component></package>",
       "line 3: unknown element <slider>"},
      {"unknown attribute", head + "<component id=\"a\" name=\"A\" colour=\"red\"/></package>",
       "unknown attribute \"colour\" on <component>"},
      {"bad number", head + "<component id=\"a\" name=\"A\" width=\"1e\"/></package>",
       "attribute \"width\" is not a number: \"1e\""},
      {"infinite number", head + "<component id=\"a\" name=\"A\" width=\"inf\"/></package>",
       "is not a number"},
      {"bad flag", head + "<component id=\"a\" name=\"A\"><text visible=\"yes\"/></component></package>",
       "must be true or false"},
      {"duplicate id", head + "<component id=\"a\" name=\"A\"/><button id=\"a\" name=\"B\"/></package>",
       "duplicate item id \"a\""},
      {"duplicate name", head + "<component id=\"a\" name=\"A\"/><button id=\"b\" name=\"A\"/></package>",
       "duplicate item name \"A\""},
      {"dangling src", head + "<component id=\"a\" name=\"A\">\n<instance src=\"zz\"/></component></package>",
       "line 3: no item with id \"zz\""},
      {"cycle",
       head + "<component id=\"a\" name=\"A\"><instance src=\"b\"/></component>\n"
              "<component id=\"b\" name=\"B\"><instance src=\"a\"/></component></package>",
       "contains itself"},
      {"title on a component",
       head + "<component id=\"a\" name=\"A\"><instance src=\"b\" title=\"x\"/></component>"
              "<component id=\"b\" name=\"B\"/></package>",
       "a title needs a button, \"B\" is a component"},
      {"text content", head + "<component id=\"a\" name=\"A\">words</component></package>",
       "text outside attributes"},
      {"too deep", head + "<component id=\"a\" name=\"A\"><text><text/></text></component></package>",
       "<text> cannot have children here"},
  };
  for (const auto& c : cases) {
    try {
      // The second argument names the source and comes back in the messages as "UI package t".
      ParsePackageDescription(c.xml, "t");
      ADD_FAILURE() << c.name << ": no error";
    } catch (const PackageError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.name;
    }
  }
}

}  // namespace
}  // namespace zt::platform

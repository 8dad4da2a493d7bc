// Templates made into scene objects: the whole tree with its components' fields before anything
// wakes, asset references resolved in the template's bundle and its dependencies, and the
// templates whose fields do not fit.
#include <gtest/gtest.h>

#include <vector>

#include "platform/assets/builder.hpp"
#include "platform/assets/bundle_format.hpp"
#include "platform/engine/engine.hpp"
#include "platform/scene/component_builders.hpp"
#include "platform/scene/components_in_children.hpp"
#include "platform/scene/particle_system.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "resources/errors.hpp"
#include "resources/loaded_s_assets.hpp"
#include "resources/loading_fixture.hpp"

namespace zt::resources {
namespace {

using namespace platform;

// What a waking component of the instance finds: each particle system below the root, with its
// settings and whether it plays.
struct Sighting {
  // The two lists run in parallel: the same index in both is the same particle system, in the
  // order the search returns them.
  std::vector<bool> playOnAwake;
  std::vector<bool> playing;
};

// Looks from the root of its instance, not from its own object, so it would notice a tree that is
// still incomplete when the first component wakes.
class Watcher final : public Component {
 public:
  explicit Watcher(Sighting& out) : out_(out) {}
  std::string TypeName() const override { return "Watcher"; }
  void Awake() override {
    for (const auto& system : ComponentsInChildren<ParticleSystem>(*Owner().Root(), true)) {
      out_.playOnAwake.push_back(system->Main().playOnAwake);
      out_.playing.push_back(system->IsPlaying());
    }
  }

 private:
  // Refers to the test's own record and appends to it, so a second watcher in the same test would
  // add its findings to the first one's.
  Sighting& out_;
};

// Records the callbacks that show when a component wakes.
class WakeProbe final : public Component {
 public:
  explicit WakeProbe(std::vector<std::string>& out) : out_(out) {}
  std::string TypeName() const override { return "WakeProbe"; }
  // The object's name goes into the text, so one list shows the order across several objects, not
  // just within one.
  void Awake() override { out_.push_back(Owner().Name() + ".Awake"); }
  void OnEnable() override { out_.push_back(Owner().Name() + ".OnEnable"); }

 private:
  std::vector<std::string>& out_;
};

nlohmann::json Empty() {
  // An explicit empty object, because a default json value is null. Null fields are a case of
  // their own, tried by the Unset template.
  return nlohmann::json::object();
}

ComponentData Particles(bool playOnAwake) {
  // 2.5 has an exact float form, so the test can compare the duration with plain equality.
  return {"ParticleSystem", {{"playOnAwake", playOnAwake}, {"duration", 2.5}}};
}

TemplateNode Node(std::string name, std::vector<ComponentData> components,
                  std::vector<TemplateNode> children = {}) {
  TemplateNode node;
  node.name = std::move(name);
  node.components = std::move(components);
  node.children = std::move(children);
  return node;
}

// Keeps the small content's other parts but replaces its rules and assets. The fx templates, the
// atlas and the ui sprite go into separate bundles, so whether a reference resolves depends on the
// dependencies between them.
PackageSpec TemplateContent() {
  PackageSpec content = testing::SmallContent();
  content.rules = ParseBundleRules(R"([
    {"Dir": "Assets/BundleResources/fx", "Strategy": 0, "MD5": false},
    {"Dir": "Assets/BundleResources/atlas", "Strategy": 0, "MD5": false},
    {"Dir": "Assets/BundleResources/ui", "Strategy": 0, "MD5": false}
  ])");
  auto red = std::make_shared<Texture2D>("red", SolidImage(2, 2, 255, 0, 0));
  const std::vector<SpriteFrame> frames{{"a", {0, 0, 1, 1}}, {"b", {1, 1, 1, 1}}};
  // The watcher comes first, on the root: it wakes before the systems below it.
  TemplateNode burst = Node("Burst", {{"Watcher", Empty()}, Particles(true)},
                            {Node("Spark", {Particles(false)}), Node("Smoke", {Particles(true)})});
  // NoSuch stands here twice and AlsoMissing once, to tell a warning per type from a warning per
  // component.
  TemplateNode marker =
      Node("Marker", {{"SpriteRenderer", {{"sprite", "atlas/icons:a"}, {"sortingOrder", 3}}},
                      {"NoSuch", Empty()},
                      {"NoSuch", Empty()},
                      {"AlsoMissing", Empty()}});
  TemplateNode local = Node("Local", {{"SpriteRenderer", {{"sprite", "fx/dot.spr"}}}});
  // Its sprite lies in the ui bundle, but the asset entry below lists no reference to it, so the
  // fx bundle gets no dependency on ui and the sprite cannot resolve.
  TemplateNode stray = Node("Stray", {{"SpriteRenderer", {{"sprite", "ui/far/bg.spr"}, {"flipX", true}}}});
  // The bad value sits in a child, so the failure comes from inside the tree and the root must be
  // cleaned up as well.
  TemplateNode broken = Node("Broken", {}, {Node("Child", {{"SpriteRenderer", {{"sortingOrder", "high"}}}})});
  // Null as a sprite, or in place of all fields, means unset. Null for the number in the next
  // template is refused.
  TemplateNode unset =
      Node("Unset", {{"SpriteRenderer", {{"sprite", nullptr}}}, {"ParticleSystem", nullptr}});
  TemplateNode nullOrder = Node("NullOrder", {{"SpriteRenderer", {{"sortingOrder", nullptr}}}});
  TemplateNode off = Node("Off", {{"WakeProbe", Empty()}});
  // Has to be set before the node goes into Hidden's children, since the list takes a copy.
  off.active = false;
  TemplateNode hidden = Node("Hidden", {{"WakeProbe", Empty()}}, {off});
  // Shortens the entries below: the empty third field means no encoded source bytes, and
  // references default to none.
  auto asset = [](std::string path, std::shared_ptr<const Asset> a, std::vector<std::string> refs = {}) {
    return SourceAsset{std::move(path), std::move(a), {}, std::move(refs)};
  };
  content.assets = {
      asset("fx/burst.prefab", std::make_shared<ObjectTemplate>("Burst", burst)),
      asset("fx/marker.prefab", std::make_shared<ObjectTemplate>("Marker", marker), {"atlas/icons"}),
      asset("fx/local.prefab", std::make_shared<ObjectTemplate>("Local", local)),
      asset("fx/stray.prefab", std::make_shared<ObjectTemplate>("Stray", stray)),
      asset("fx/broken.prefab", std::make_shared<ObjectTemplate>("Broken", broken)),
      asset("fx/unset.prefab", std::make_shared<ObjectTemplate>("Unset", unset)),
      asset("fx/nullorder.prefab", std::make_shared<ObjectTemplate>("NullOrder", nullOrder)),
      asset("fx/hidden.prefab", std::make_shared<ObjectTemplate>("Hidden", hidden)),
      asset("fx/unreadable.prefab", std::make_shared<ObjectTemplate>("Unreadable", Node("Unreadable", {}))),
      asset("fx/dot.spr", std::make_shared<Sprite>(red, SpriteFrame{"dot", {1, 1, 1, 1}})),
      asset("atlas/icons", std::make_shared<SpriteAtlas>("icons", red, frames)),
      asset("ui/far/bg.spr", std::make_shared<Sprite>(red, frames[0])),
  };
  return content;
}

// The built package with the stored payload of `assetPath` replaced by bytes no reader takes.
PackageTree WithUnreadable(PackageTree tree, const std::string& assetPath) {
  const BuiltBundle* built = tree.FindBundle(tree.assetBundles.at(assetPath));
  // A reference into the tree, so the assignment at the end changes the stored file itself. The
  // tree is taken by value, and the caller's is left alone unless it was moved in.
  std::string& file = tree.files.at(built->file);
  // The bundle does not have to start at byte 0. With an offset of 16, bytes 0 to 15 are kept as
  // they are and the table is read from byte 16 on.
  const std::string prefix = file.substr(0, built->offset);
  const auto table = ReadBundleTable(std::string_view(file).substr(built->offset));
  BundleImage image{std::string(table.name), {}};
  // Copies the entries into strings of their own before `file` is overwritten, because the table
  // was read from a view of that same buffer. Entries are matched by the end of their path, so a
  // stored path may carry a longer prefix. Only the matching payload changes; its path, type and
  // name stay, so the bundle still lists the asset.
  for (const auto& e : table.entries)
    image.entries.push_back({std::string(e.path), e.type, std::string(e.name),
                             e.path.ends_with(assetPath) ? "\xff" : std::string(e.payload)});
  file = prefix + ComposeBundleImage(image);
  return tree;
}

class TemplateInstanceTest : public testing::LoadingTest {
 protected:
  // Boots with the damaged package, then registers builders for the two test components. A type
  // without a builder is left out of an instance, so this has to happen before the first
  // Instantiate.
  void SetUp() override {
    Start(WithUnreadable(BuildPackage(TemplateContent()), "fx/unreadable.prefab"));
    ComponentBuilders::Shared().Add(
        "Watcher", [this](const ComponentFields&) { return std::make_unique<Watcher>(seen); });
    ComponentBuilders::Shared().Add(
        "WakeProbe", [this](const ComponentFields&) { return std::make_unique<WakeProbe>(woken); });
  }
  // Filled by the Watcher when it wakes; `woken` below collects the WakeProbe callbacks in order.
  Sighting seen;
  std::vector<std::string> woken;
};

TEST_F(TemplateInstanceTest, FieldsPrecedeAwakeAndAWakingComponentFindsTheWholeInstance) {
  auto burst = Res().Instantiate("fx/burst.prefab");
  ASSERT_TRUE(burst);
  // The order is root, Spark, Smoke, which gives true, false, true. Seeing all three from the
  // root's first component shows that the children and their fields were there before anything
  // woke.
  EXPECT_EQ(seen.playOnAwake, (std::vector<bool>{true, false, true})) << "every system there with its fields";
  EXPECT_EQ(seen.playing, (std::vector<bool>{false, false, false})) << "none awake yet";
  std::vector<bool> playing;
  for (const auto& system : ComponentsInChildren<ParticleSystem>(*burst, true)) {
    playing.push_back(system->IsPlaying());
    EXPECT_EQ(system->Main().duration, 2.5f);
  }
  // Once Instantiate has returned, the systems are awake, and those set to play on awake are
  // playing: the same pattern as the setting.
  EXPECT_EQ(playing, (std::vector<bool>{true, false, true}));
}

TEST_F(TemplateInstanceTest, AssetReferencesResolveInTheTemplatesBundleAndItsDependenciesOnly) {
  struct Case {
    const char* prefab;
    const char* expectedSprite;  // nullptr: none
    int warnings;
  } cases[] = {
      {"fx/marker.prefab", "a", 0},  // an atlas's sprite in a dependency
      {"fx/local.prefab", "dot", 0},
      {"fx/stray.prefab", nullptr, 1},  // a bundle the template does not depend on
  };
  for (const auto& c : cases) {
    // The cases share one console, so each is judged by the lines it adds and not by the total.
    const int before = CountLines(LogType::Warning, "refers to");
    auto object = Res().Instantiate(c.prefab);
    ASSERT_TRUE(object) << c.prefab;
    auto renderer = object->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(renderer) << c.prefab;
    if (c.expectedSprite) {
      ASSERT_NE(renderer->GetSprite(), nullptr) << c.prefab;
      EXPECT_EQ(renderer->GetSprite()->Name(), c.expectedSprite);
    } else {
      // An unresolved reference does not stop the instance: the renderer is there, without a
      // sprite, and one warning is logged.
      EXPECT_EQ(renderer->GetSprite(), nullptr);
    }
    EXPECT_EQ(CountLines(LogType::Warning, "refers to") - before, c.warnings) << c.prefab;
  }
  // Resolved without the caches: no atlas record, no count on the atlas's bundle.
  EXPECT_EQ(LoadedSAssets::Find<SpriteAtlas>("atlas/icons"), nullptr);
  EXPECT_EQ(LoadedSAssets::Find<Sprite>("fx/dot.spr"), nullptr);
}

TEST_F(TemplateInstanceTest, TypesWithoutABuilderAreLeftOutWithOneWarningEach) {
  auto marker = Res().Instantiate("fx/marker.prefab");
  // Of the four components in the template only the SpriteRenderer has a builder, so one is left.
  // Its own fields must still be applied, as the sorting order of 3 shows.
  EXPECT_EQ(marker->Components().size(), 1u);
  EXPECT_EQ(marker->GetComponent<SpriteRenderer>()->Settings().sortingOrder, 3);
  // One line for NoSuch although it appears twice: the warning is given per type.
  EXPECT_EQ(CountLines(LogType::Warning, "type NoSuch"), 1);
  EXPECT_EQ(CountLines(LogType::Warning, "type AlsoMissing"), 1);
}

TEST_F(TemplateInstanceTest, AFieldOfTheWrongKindRaisesNamingItAndLeavesNoObject) {
  // The number of scene objects before the attempt. It must be the same after the error, so
  // neither the root nor the child may stay behind.
  const auto before = Engine::Current().GetScene().AllObjects().size();
  try {
    Res().Instantiate("fx/broken.prefab");
    FAIL() << "no error";
  } catch (const ResourceError& e) {
    const std::string text = e.what();
    // The message has to lead to the exact field: the prefab, the object's path in the instance,
    // the component type and the field name.
    for (const char* part : {"fx/broken.prefab", "Broken(Clone)/Child", "SpriteRenderer", "sortingOrder"})
      EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  }
  EXPECT_EQ(Engine::Current().GetScene().AllObjects().size(), before);
}

// As with AddComponent on an inactive object: Awake with the instance, OnEnable on activation.
TEST_F(TemplateInstanceTest, AnInactiveNodesComponentsAwakeWithTheInstanceAndEnableWhenActivated) {
  auto hidden = Res().Instantiate("fx/hidden.prefab");
  ASSERT_TRUE(hidden);
  // The root carries the (Clone) suffix and the child keeps its plain name. The inactive child is
  // woken along with the instance, after the root's two callbacks, but gets no OnEnable yet.
  EXPECT_EQ(woken, (std::vector<std::string>{"Hidden(Clone).Awake", "Hidden(Clone).OnEnable", "Off.Awake"}));
  // Cleared so that the next check sees only what activation causes: OnEnable, and no second
  // Awake.
  woken.clear();
  hidden->FindChild("Off")->SetActive(true);
  EXPECT_EQ(woken, (std::vector<std::string>{"Off.OnEnable"}));
}

// A template its bundle holds but cannot read is reported as unreadable, not as missing.
TEST_F(TemplateInstanceTest, AnUnreadableTemplateIsNotReportedAsMissing) {
  // Both prefabs fail with the same exception type, so the two situations can only be told apart
  // by the message.
  struct Case {
    const char* prefab;
    const char* said;
  } cases[] = {
      {"fx/unreadable.prefab", "cannot be read"},
      {"fx/nosuch.prefab", "there is no object template fx/nosuch.prefab"},
  };
  for (const auto& c : cases) {
    try {
      Res().Instantiate(c.prefab);
      // Records the failure and goes on, so the second case is still tried. FAIL would leave the
      // test here.
      ADD_FAILURE() << c.prefab << " instantiated";
    } catch (const ResourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
    }
  }
  // The reason is on the console, once.
  EXPECT_EQ(CountLines(LogType::Error, "Failed to load asset 'fx/unreadable.prefab' from AssetBundle"), 1);
}

TEST_F(TemplateInstanceTest, NullFieldsLoadFromTheBundleAsUnsetOrAreRefusedByName) {
  // The sprite field is null, and so is the whole field set of the particle system. Both
  // components are still made, with no sprite and with default settings.
  auto unset = Res().Instantiate("fx/unset.prefab");
  ASSERT_TRUE(unset);
  ASSERT_TRUE(unset->GetComponent<SpriteRenderer>());
  EXPECT_EQ(unset->GetComponent<SpriteRenderer>()->GetSprite(), nullptr);
  ASSERT_TRUE(unset->GetComponent<ParticleSystem>());
  EXPECT_TRUE(unset->GetComponent<ParticleSystem>()->IsPlaying()) << "plays on awake by default";
  try {
    Res().Instantiate("fx/nullorder.prefab");
    FAIL() << "no error";
  } catch (const ResourceError& e) {
    const std::string text = e.what();
    for (const char* part : {"fx/nullorder.prefab", "SpriteRenderer.sortingOrder", "null"})
      EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  }
  // The null number is refused when the template is instantiated, not when it is read from the
  // bundle, so no load failure may be logged for either template.
  EXPECT_EQ(CountLines(LogType::Error, "Failed to load asset"), 0);
}

}  // namespace
}  // namespace zt::resources

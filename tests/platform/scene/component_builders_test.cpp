// Components made from template fields: each kind of field read into the settings it names,
// unknown names ignored, fields of the wrong kind refused with their name, asset references
// handed to the lookup with the type the field wants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/texture.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/component_builders.hpp"
#include "platform/scene/particle_system.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

using nlohmann::json;

// Each test gets its own set of builders and its own lookup, apart from the shared builders. The
// lookup writes down what it is asked, so a test can check which references were resolved and as
// what type.
class ComponentBuildersTest : public zt::testing::EngineTest {
 protected:
  ComponentBuildersTest() { AddSceneComponentBuilders(builders); }
  // Runs the builder registered under the given type name and returns the component as a T. The
  // name must be registered, because Find gives null for an unknown one and its result is
  // dereferenced directly; T must be the built type or a base of it.
  template <class T>
  std::unique_ptr<T> Build(const std::string& type, const json& fields) {
    auto component = (*builders.Find(type))(ComponentFields(fields, lookup));
    return std::unique_ptr<T>(dynamic_cast<T*>(component.release()));
  }
  ComponentBuilders builders;
  std::vector<std::pair<std::string, AssetType>> asked;
  std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>(
      std::make_shared<Texture2D>("t", Image{1, 1, {1, 2, 3, 4}}), SpriteFrame{"s", {0, 0, 1, 1}});
  // The lambda reaches asked and sprite through this, so it must not be called after the fixture
  // is gone. A single reference resolves; other references come back null, as a missing asset
  // would.
  AssetLookup lookup = [this](std::string_view reference, AssetType type) -> AssetPtr {
    asked.emplace_back(reference, type);
    return reference == "atlas/icons:s" ? sprite : nullptr;
  };
};

TEST_F(ComponentBuildersTest, FieldsOfEachKindReachTheSettingsTheyName) {
  // The field x is not known to the sprite renderer and must pass without an error or an effect.
  auto renderer = Build<SpriteRenderer>("SpriteRenderer", {{"sprite", "atlas/icons:s"},
                                                           {"color", {0.5, 0.25, 1, 1}},
                                                           {"flipY", true},
                                                           {"sortingOrder", 7},
                                                           {"x", 1}});
  EXPECT_EQ(renderer->GetSprite(), sprite);
  EXPECT_EQ(renderer->Settings().color, (Vec4{0.5f, 0.25f, 1, 1}));
  EXPECT_TRUE(renderer->Settings().flipY);
  // A field left out keeps its default, even beside a related one that was given.
  EXPECT_FALSE(renderer->Settings().flipX);
  EXPECT_EQ(renderer->Settings().sortingOrder, 7);
  // The reference is looked up exactly once, and as a Sprite.
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, AssetType>>{{"atlas/icons:s", AssetType::Sprite}}));

  // The whole number 12 is accepted for a floating-point setting. The field of view is not given
  // and stays at 60.
  auto camera =
      Build<Camera>("Camera", {{"tag", "MainCamera"}, {"orthographic", true}, {"orthographicSize", 12}});
  EXPECT_EQ(camera->Tag(), "MainCamera");
  EXPECT_TRUE(camera->Settings().orthographic);
  EXPECT_EQ(camera->Settings().orthographicSize, 12.0f);
  EXPECT_EQ(camera->Settings().fieldOfView, 60.0f);

  // A name without a dot goes to the main settings, and the emission prefix leads to the emission
  // settings. Giving the rate alone leaves emission enabled.
  auto system = Build<ParticleSystem>(
      "ParticleSystem",
      {{"playOnAwake", false}, {"maxParticles", 50}, {"emission.rateOverTimeMultiplier", 3}});
  EXPECT_FALSE(system->Main().playOnAwake);
  EXPECT_EQ(system->Main().maxParticles, 50);
  EXPECT_EQ(system->Emission().rateOverTimeMultiplier, 3.0f);
  EXPECT_TRUE(system->Emission().enabled);

  // A reference that names nothing, and an explicit null, leave no sprite.
  EXPECT_EQ(Build<SpriteRenderer>("SpriteRenderer", {{"sprite", "gone"}})->GetSprite(), nullptr);
  EXPECT_EQ(Build<SpriteRenderer>("SpriteRenderer", {{"sprite", nullptr}})->GetSprite(), nullptr);
}

TEST_F(ComponentBuildersTest, AFieldOfTheWrongKindIsRefusedWithItsName) {
  // Values are not converted to fit: 1.5 is not cut down to an integer, and 1 does not stand for
  // true. A colour needs four numbers, and a bad element is reported under the name of the whole
  // field, not by its index.
  struct Case {
    const char* type;
    json fields;
    const char* field;
  } cases[] = {
      {"SpriteRenderer", {{"sortingOrder", "high"}}, "sortingOrder"},
      {"SpriteRenderer", {{"sortingOrder", 1.5}}, "sortingOrder"},
      {"SpriteRenderer", {{"flipX", 1}}, "flipX"},
      {"SpriteRenderer", {{"color", {1, 1, 1}}}, "color"},
      {"SpriteRenderer", {{"color", {1, 1, "1", 1}}}, "color"},
      {"SpriteRenderer", {{"sprite", 3}}, "sprite"},
      {"Camera", {{"tag", false}}, "tag"},
      {"Camera", {{"fieldOfView", true}}, "fieldOfView"},
      {"ParticleSystem", {{"emission.enabled", "yes"}}, "emission.enabled"},
      // A null value is not a default: only references may be null.
      {"SpriteRenderer", {{"sortingOrder", nullptr}}, "sortingOrder"},
      {"SpriteRenderer", {{"flipX", nullptr}}, "flipX"},
      {"SpriteRenderer", {{"color", nullptr}}, "color"},
      {"SpriteRenderer", {{"color", {1, nullptr, 1, 1}}}, "color"},
      {"Camera", {{"tag", nullptr}}, "tag"},
      {"Camera", {{"fieldOfView", nullptr}}, "fieldOfView"},
  };
  for (const auto& c : cases) {
    // The exception is caught by hand because its field name has to be compared. An exception of
    // another type leaves this block and fails the test.
    try {
      // Component is the common base, so one call serves the different types in the table.
      Build<Component>(c.type, c.fields);
      ADD_FAILURE() << c.fields.dump() << " was accepted";
    } catch (const FieldKindError& e) {
      EXPECT_EQ(e.Field(), c.field);
    }
  }
}

TEST_F(ComponentBuildersTest, NullOrEmptyFieldsBuildTheDefaults) {
  for (const json& fields : {json(nullptr), json::object()}) {
    SCOPED_TRACE(fields.dump());
    auto renderer = Build<SpriteRenderer>("SpriteRenderer", fields);
    EXPECT_EQ(renderer->GetSprite(), nullptr);
    EXPECT_EQ(renderer->Settings().sortingOrder, 0);
    EXPECT_EQ(Build<Camera>("Camera", fields)->Settings().fieldOfView, 60.0f);
    EXPECT_TRUE(Build<ParticleSystem>("ParticleSystem", fields)->Main().playOnAwake);
  }
  // Without a sprite field there is nothing to resolve, so neither round may have called the
  // lookup.
  EXPECT_TRUE(asked.empty());
}

TEST_F(ComponentBuildersTest, TheSharedBuildersAreFoundByTypeName) {
  // The shared builders persist between tests. They are cleared first so that Find starts from a
  // known empty state, and cleared at the end so that nothing stays registered for later tests.
  auto& shared = ComponentBuilders::Shared();
  shared.Clear();
  EXPECT_EQ(shared.Find("Camera"), nullptr);
  AddSceneComponentBuilders(shared);
  for (const char* type : {"SpriteRenderer", "Camera", "ParticleSystem"}) {
    ASSERT_NE(shared.Find(type), nullptr) << type;
    // The lookup may be empty here because no field holds a reference.
    EXPECT_EQ((*shared.Find(type))(ComponentFields(json::object(), {}))->TypeName(), type);
  }
  shared.Clear();
}

}  // namespace
}  // namespace zt::platform

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/euler.hpp"
#include "platform/scene/missing_object.hpp"
#include "platform/scene/particle_system.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/scene/world_transform.hpp"
#include "support/engine_fixture.hpp"
#include "util/lua_bindings.hpp"
#include "util/scene_bindings.hpp"
#include "util/scene_object_util.hpp"
#include "util/scene_util.hpp"

namespace zt::util {
namespace {

using platform::GameObject;
using platform::Handle;
using platform::MissingObjectError;
using platform::ParticleSystem;

// Records its object's name when destroyed.
class DestroyLog final : public platform::Component {
 public:
  // Keeps only a pointer to the caller's list, which must therefore outlive the component.
  explicit DestroyLog(std::vector<std::string>& log) : log_(&log) {}
  void OnDestroy() override { log_->push_back(Owner().Name()); }

 private:
  std::vector<std::string>* log_;
};

// Gives each test the same five-object tree and its own Lua state. Both the handles and the state
// are members, so objects created in C++ can be passed to scripts and compared afterwards.
class SceneUtilTest : public zt::testing::EngineTest {
 protected:
  SceneUtilTest() {
    lua::RegisterEngineBindings(state_);
    RegisterUtilBindings(state_);
    RegisterSceneBindings(state_);
    // Shortens the names for the scripts. It has to follow the registrations above, which create
    // the tables it reads.
    lua::Run(state_, "Util = Zentharo.Util; ObjectUtil = Zentharo.ObjectUtil", "setup");
    // root/{a/{b}, c/{d}}
    root_ = GameObject::Create("root");
    a_ = GameObject::Create("a", root_);
    b_ = GameObject::Create("b", a_);
    c_ = GameObject::Create("c", root_);
    d_ = GameObject::Create("d", c_);
  }
  // vec3 is static and LerpCameraPos changes it, so it is zeroed to keep one test's value out of
  // the next.
  ~SceneUtilTest() override { ObjectUtil::vec3 = glm::vec3(0); }

  // The push leaves one value on the Lua stack and lua_setglobal removes it, so the stack ends as
  // it began.
  void SetGlobal(const char* name, const Handle<GameObject>& object) {
    lua_State* L = state_;
    lua::Stack<Handle<GameObject>>::Push(L, object);
    lua_setglobal(L, name);
  }
  template <class R = void>
  R Lua(const std::string& code) {
    return lua::Run<R>(state_, code, "test");
  }
  // Returns an empty string when the code runs without error, so a caller searching for a message
  // fails its own check with a readable result.
  std::string LuaError(const std::string& code) {
    try {
      Lua(code);
    } catch (const lua::LuaError& e) {
      return e.Message();
    }
    return "";
  }
  // Adds one more system on each call, even if the object already has one. By default it starts at
  // once and emits 10 particles per second; tests pass a rate of 0 or switch emission off to reach
  // the other cases.
  static Handle<ParticleSystem> System(const Handle<GameObject>& on, bool loop, float duration,
                                       float lifetime, float delay = 0, float rate = 10,
                                       bool emitting = true) {
    auto ps = on->AddComponent<ParticleSystem>();
    ps->Main().loop = loop;
    ps->Main().duration = duration;
    ps->Main().startLifetimeMultiplier = lifetime;
    ps->Main().startDelayMultiplier = delay;
    ps->Emission().rateOverTimeMultiplier = rate;
    ps->Emission().enabled = emitting;
    return ps;
  }

  lua::StateOwner state_;
  Handle<GameObject> root_, a_, b_, c_, d_;
};

TEST_F(SceneUtilTest, ChildAndPeerFollowPaths) {
  // Names are matched one level at a time along the path, not searched for throughout the tree. An
  // unknown name gives an empty handle.
  EXPECT_EQ(SceneUtil::Child(root_.Get(), "a/b"), b_);
  EXPECT_EQ(SceneUtil::Child(root_.Get(), "a"), a_);
  EXPECT_FALSE(SceneUtil::Child(root_.Get(), "a/x"));
  EXPECT_FALSE(SceneUtil::Child(root_.Get(), "b"));  // not a direct child
  // Peer starts from the parent of the given object, so "c/d" seen from a leads to root's child c
  // and then to d.
  EXPECT_EQ(SceneUtil::Peer(a_.Get(), "c"), c_);
  EXPECT_EQ(SceneUtil::Peer(a_.Get(), "c/d"), d_);
  EXPECT_EQ(SceneUtil::Peer(b_.Get(), "b"), b_);  // itself, as a child of its parent
  EXPECT_FALSE(SceneUtil::Peer(a_.Get(), "x"));
  c_->SetActive(false);
  EXPECT_EQ(SceneUtil::Child(root_.Get(), "c/d"), d_);  // inactive objects are found

  // Without a parent there is nowhere to search, and that raises, as does a null start object.
  // This differs from a name that is merely not found.
  EXPECT_THROW(SceneUtil::Peer(root_.Get(), "a"), MissingObjectError);
  EXPECT_THROW(SceneUtil::Child(nullptr, "a"), MissingObjectError);

  SetGlobal("root", root_);
  SetGlobal("a", a_);
  Lua(R"(
    assert(Util.Child(root, "a/b").name == "b")
    assert(Util.Child(root, "a/x") == nil)
    assert(Util.Peer(a, "c/d").name == "d")
    assert(ObjectUtil.GetTransform(a) == a, "a transform is its object")
  )");
  EXPECT_NE(LuaError("Util.Peer(root, 'a')").find("has no parent"), std::string::npos);
  EXPECT_NE(LuaError("Util.Child(nil, 'a')").find("missing"), std::string::npos);
}

TEST_F(SceneUtilTest, ClearChildDestroysAtTheEndOfTheFrameLastFirst) {
  std::vector<std::string> destroyed;
  auto parent = GameObject::Create("parent");
  for (const char* name : {"one", "two", "three"})
    GameObject::Create(name, parent)->AddComponent<DestroyLog>(destroyed);
  SetGlobal("parent", parent);
  // A nil parent is accepted and ignored.
  Lua("Util.ClearChild(parent); Util.ClearChild(nil)");
  EXPECT_EQ(parent->ChildCount(), 3u);  // still counted until the frame ends
  EXPECT_TRUE(destroyed.empty());
  Step();
  EXPECT_EQ(parent->ChildCount(), 0u);
  // The children were created as one, two, three, so the log shows that destruction runs from the
  // last child to the first.
  EXPECT_EQ(destroyed, (std::vector<std::string>{"three", "two", "one"}));
}

TEST_F(SceneUtilTest, LerpCameraPosMovesAFrameStepAtTheSameHeight) {
  // No main camera exists yet, since the fixture does not create one.
  EXPECT_THROW(ObjectUtil::LerpCameraPos(1, 2), MissingObjectError);
  auto camera = platform::CreateMainCamera();
  camera->Owner().GetTransform().localPosition = {0, 5, 0};

  // The share of the way covered is frame time times 5, so 0.2 s gives exactly 1 and the camera
  // arrives in a single call. The height of 5 is kept, because only x and z are passed in.
  Step(1, 0.2);  // a long frame jumps to the target
  Lua("ObjectUtil.LerpCameraPos(10, 20)");
  EXPECT_EQ(camera->Owner().Position(), glm::vec3(10, 5, 20));
  EXPECT_EQ(ObjectUtil::vec3, glm::vec3(10, 5, 20));

  camera->Owner().GetTransform().localPosition = {0, 5, 0};
  Step(1, 1.0 / 60.0);
  ObjectUtil::LerpCameraPos(12, -24);
  const float t = static_cast<float>(1.0 / 60.0) * 5.0f;  // 8.33 % of the way
  EXPECT_FLOAT_EQ(camera->Owner().Position().x, 12 * t);
  EXPECT_EQ(camera->Owner().Position().y, 5.0f);
  EXPECT_FLOAT_EQ(camera->Owner().Position().z, -24 * t);
  // A second call in the same frame starts from where the first one ended: x goes from 0 to 1,
  // then covers a twelfth of the remaining 11 and reaches about 1.92.
  ObjectUtil::LerpCameraPos(12, -24);
  EXPECT_FLOAT_EQ(camera->Owner().Position().x, 12 * t + (12 - 12 * t) * t);

  // A camera below a moved parent glides in world space.
  auto rig = GameObject::Create("rig");
  rig->GetTransform().localPosition = {100, 0, 0};
  camera->Owner().SetParent(rig);
  camera->Owner().GetTransform().localPosition = {0, 5, 0};
  // Half a second would give a factor of 2.5. It is capped at 1, so the camera lands on the target
  // and does not shoot past it. The rig stands at x = 100, so reaching a world x of 1 shows that
  // the parent's offset is accounted for.
  Step(1, 0.5);
  ObjectUtil::LerpCameraPos(1, 2);
  EXPECT_EQ(camera->Owner().Position(), glm::vec3(1, 5, 2));
}

TEST_F(SceneUtilTest, CameraLensIsScriptable) {
  auto camera = platform::CreateMainCamera();
  lua::Stack<Handle<platform::Camera>>::Push(state_, camera);
  lua_setglobal(state_, "cam");
  Lua(R"(
    assert(math.abs(cam.aspect - 1080 / 1920) < 1e-6)
    cam.orthographic = true
    cam.orthographicSize = 12.5
    cam.fieldOfView = 35
    cam.nearClipPlane = 1
    cam.farClipPlane = 500
    cam.aspect = 2
  )");
  const auto& s = camera->Settings();
  EXPECT_TRUE(s.orthographic);
  EXPECT_EQ(s.orthographicSize, 12.5f);
  EXPECT_EQ(s.fieldOfView, 35.0f);
  EXPECT_EQ(s.nearClipPlane, 1.0f);
  EXPECT_EQ(s.farClipPlane, 500.0f);
  EXPECT_EQ(camera->Aspect(), 2.0f);
}

TEST_F(SceneUtilTest, ScreenPointToRayGivesARayValue) {
  auto camera = platform::CreateMainCamera();
  camera->Owner().GetTransform().localPosition = {1, 2, -10};
  camera->Settings().orthographic = true;
  camera->Settings().orthographicSize = 10;
  camera->Settings().nearClipPlane = 0.5f;
  lua::Stack<Handle<platform::Camera>>::Push(state_, camera);
  lua_setglobal(state_, "cam");
  // The bottom-left and top-right corners of 1080 x 1920 lie 5.625 and 10 units off the centre.
  Lua(R"(
    local V3 = Engine.Vector3
    local r = cam:ScreenPointToRay({x = 0, y = 0})
    assert(getmetatable(r) == Engine.Ray)
    assert(r.origin == V3.New(-4.625, -8, -9.5), tostring(r.origin))
    assert(r.direction == V3.New(0, 0, 1), tostring(r.direction))
    assert(r:GetPoint(2) == V3.New(-4.625, -8, -7.5))
    r = cam:ScreenPointToRay(V3.New(1080, 1920, 7))
    assert(r.origin == V3.New(6.625, 12, -9.5), tostring(r.origin))
    r.origin.x = 99
    assert(cam:ScreenPointToRay(V3.New(1080, 1920, 0)).origin.x == 6.625)
    assert(not pcall(cam.ScreenPointToRay, cam, 5))
  )");
}

TEST_F(SceneUtilTest, ParticleSystemLength) {
  // An object with no particle systems on or below it has length zero.
  EXPECT_EQ(SceneUtil::ParticleSystemLength(root_.Get()), 0.0f);

  // The result is the longest time found among the emitting systems of the whole subtree, counting
  // start delay; here root's 4.5 s is the largest.
  System(root_, false, 3, 2, 1.5f);          // duration wins: 1.5 + 3
  System(a_, false, 3, 2, 1.0f, 0);          // no rate over time: 1 + 2
  // Systems with emission switched off are skipped entirely, so neither the looping flag here nor
  // the 50 s values on the next line affect the result.
  System(b_, true, 9, 9, 0, 10, false);      // looping but not emitting
  System(b_, false, 50, 50, 50, 10, false);  // not emitting
  EXPECT_FLOAT_EQ(SceneUtil::ParticleSystemLength(root_.Get()), 4.5f);
  System(a_, false, 1, 6, 0.5f, 0);  // lifetime wins: 0.5 + 6
  EXPECT_FLOAT_EQ(SceneUtil::ParticleSystemLength(root_.Get()), 6.5f);

  // A looping emitter anywhere below, even after others.
  auto loop = System(d_, true, 1, 1);
  // A looping system never finishes, which is reported as -1 whatever the other lengths are.
  EXPECT_EQ(SceneUtil::ParticleSystemLength(root_.Get()), -1.0f);
  c_->SetActive(false);  // below an inactive object it does not count
  EXPECT_FLOAT_EQ(SceneUtil::ParticleSystemLength(root_.Get()), 6.5f);

  auto fresh = GameObject::Create("fresh");
  fresh->AddComponent<ParticleSystem>()->Main().loop = false;  // engine defaults: 5 s
  SetGlobal("fresh", fresh);
  EXPECT_FLOAT_EQ(Lua<float>("return Util.ParticleSystemLength(fresh)"), 5.0f);
  // A null object raises, unlike an object that merely has no systems.
  EXPECT_THROW(SceneUtil::ParticleSystemLength(nullptr), MissingObjectError);
}

TEST_F(SceneUtilTest, AddReplacesAndGetFindsBelow) {
  auto first = a_->AddComponent<ParticleSystem>();
  auto second = a_->AddComponent<ParticleSystem>();
  // Both existing systems are replaced by the new one. The step below lets their removal take
  // effect, after which the old handles are empty and one component is left.
  auto added = SceneUtil::Add<ParticleSystem>(a_.Get());
  Step();
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  ASSERT_EQ(a_->GetComponents<ParticleSystem>().size(), 1u);
  EXPECT_EQ(a_->GetComponent<ParticleSystem>(), added);
  // A null object yields an empty handle here, and so does Get below; neither raises.
  EXPECT_FALSE(SceneUtil::Add<ParticleSystem>(nullptr));

  EXPECT_EQ(SceneUtil::Get<ParticleSystem>(root_.Get(), "a"), added);
  EXPECT_FALSE(SceneUtil::Get<ParticleSystem>(root_.Get(), "c/d"));  // no such component
  EXPECT_FALSE(SceneUtil::Get<ParticleSystem>(root_.Get(), "x"));
  // The cast selects the game object overload, since a bare nullptr would fit the component
  // overload as well.
  EXPECT_FALSE(SceneUtil::Get<ParticleSystem>(static_cast<GameObject*>(nullptr), "a"));
  // Given a component, the path starts at the object that owns it. That object is a, so "b" is
  // found and "a" is not.
  platform::Component* component = added.Get();
  EXPECT_FALSE(SceneUtil::Get<ParticleSystem>(component, "a"));  // a has no child "a"
  auto onB = b_->AddComponent<ParticleSystem>();
  EXPECT_EQ(SceneUtil::Get<ParticleSystem>(component, "b"), onB);
}

TEST_F(SceneUtilTest, ObjectUtilPlacesObjects) {
  SetGlobal("root", root_);
  SetGlobal("a", a_);
  SetGlobal("b", b_);
  // Turning root by 90 degrees separates world from local rotation. b ends at 30, 0, 0 in world
  // angles only if SetObjectRotation cancels out the parent's turn.
  root_->GetTransform().localRotation = platform::EulerRotation({0, 90, 0});
  // Position and scale are written as local values. Only root is switched off, yet b reports
  // inactive, because GetObjectActive takes the parents into account.
  Lua(R"(
    ObjectUtil.SetObjectTransform(a, 1, 2, 3)
    ObjectUtil.SetScale(a, 2, 2, 2)
    ObjectUtil.SetObjectRotation(b, 30, 0, 0)
    ObjectUtil.SetActive(root, false)
    assert(not ObjectUtil.GetObjectActive(b), "a parent is off")
  )");
  EXPECT_EQ(a_->GetTransform().localPosition, glm::vec3(1, 2, 3));
  EXPECT_EQ(a_->GetTransform().localScale, glm::vec3(2, 2, 2));
  const glm::vec3 world = platform::WorldEulerAngles(*b_);
  // The angles pass through a rotation and back in floating point, so they are compared with a
  // small tolerance.
  EXPECT_NEAR(world.x, 30, 1e-3);
  EXPECT_NEAR(world.y, 0, 1e-3);
  EXPECT_FALSE(root_->ActiveSelf());

  // The log is compared as a complete list below, so earlier entries have to go first.
  platform::Console().ClearEntries();
  auto camera = platform::CreateMainCamera("Main Camera");
  // LogPos writes two entries, the object's name with its type and then its position with two
  // decimals.
  Lua("ObjectUtil.SetCameraPos(1, 2, -3.5); ObjectUtil.LogPos(ObjectUtil.GetCameraTran())");
  EXPECT_EQ(camera->Owner().Position(), glm::vec3(1, 2, -3.5f));
  EXPECT_EQ(platform::Console().Messages(platform::LogType::Log),
            (std::vector<std::string>{"Main Camera (GameObject)", "(1.00, 2.00, -3.50)"}));
}

TEST_F(SceneUtilTest, ObjectUtilAttachesTexturesAndDestroys) {
  auto prefab = GameObject::Create("icon");
  prefab->GetTransform().localPosition = {1, 1, 0};
  prefab->AddComponent<platform::SpriteRenderer>();
  GameObject::Create("glow", prefab);
  auto parent = GameObject::Create("slot");
  parent->GetTransform().localPosition = {10, 0, 0};
  SetGlobal("prefab", prefab);
  SetGlobal("slot", parent);

  // The text contains a closing bracket directly followed by a quote, in "icon(Clone)", which
  // would end a plain raw string, so a named delimiter is used.
  Lua(R"lua(
    local copy = ObjectUtil.AttachChild(slot, prefab)
    assert(copy.name == "icon(Clone)")
    assert(Util.Child(slot, "icon(Clone)/glow") ~= nil)
    attached = copy
  )lua");
  auto copy = SceneUtil::Child(parent.Get(), "icon(Clone)");
  ASSERT_TRUE(copy);
  // The copy keeps the prefab's local position of (1, 1, 0) under a parent at x = 10, which gives
  // a world x of 11.
  EXPECT_EQ(copy->Position(), glm::vec3(11, 1, 0));

  auto texture = std::make_shared<platform::Texture2D>("atlas", 64, 64);
  auto sprite = SceneUtil::SpriteCreate(texture, {0, 0, 32, 32}, {0.5f, 0.5f});
  ObjectUtil::SetTexture(copy.Get(), sprite);
  EXPECT_EQ(copy->GetComponent<platform::SpriteRenderer>()->GetSprite(), sprite);
  // The slot object has no sprite renderer to receive the sprite, and that raises.
  EXPECT_THROW(ObjectUtil::SetTexture(parent.Get(), sprite), MissingObjectError);

  Lua("ObjectUtil.Destroy(attached)");
  EXPECT_TRUE(copy);  // until the end of the frame
  Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST_F(SceneUtilTest, MissingObjectsRaise) {
  // Each call either passes nil, passes an object that has been destroyed, or needs a main camera
  // that does not exist in this test.
  const char* calls[] = {
      "ObjectUtil.SetActive(nil, true)",
      "ObjectUtil.GetTransform(nil)",
      "ObjectUtil.GetObjectActive(nil)",
      "ObjectUtil.SetObjectRotation(nil, 0, 0, 0)",
      "ObjectUtil.SetObjectTransform(nil, 0, 0, 0)",
      "ObjectUtil.LogPos(nil)",
      "ObjectUtil.SetTexture(nil, nil)",
      "ObjectUtil.SetScale(nil, 1, 1, 1)",
      "ObjectUtil.AttachChild(nil, gone)",
      "ObjectUtil.AttachChild(root, nil)",
      "ObjectUtil.Destroy(gone)",
      "ObjectUtil.SetCameraPos(0, 0, 0)",
      "ObjectUtil.GetCameraTran()",
      "ObjectUtil.LerpCameraPos(0, 0)",
      "Util.Child(gone, 'a')",
      "Util.Peer(nil, 'a')",
      "Util.ParticleSystemLength(gone)",
      "Util.GetNewMat(nil)",
      "Util.SpriteCreate(nil, {x=0, y=0, width=1, height=1}, {x=0, y=0})",
  };
  auto gone = GameObject::Create("gone");
  SetGlobal("gone", gone);
  SetGlobal("root", root_);
  // The Lua global still holds a handle after the object is destroyed. Once the frame has ended,
  // that handle must be treated like nil.
  platform::Destroy(gone);
  Step();
  for (const char* call : calls) {
    const std::string error = LuaError(call);
    EXPECT_TRUE(error.find("missing") != std::string::npos ||
                error.find("no main camera") != std::string::npos)
        << call << ": " << error;
  }
}

TEST_F(SceneUtilTest, MaterialsSpritesAndScreen) {
  platform::MaterialData water;
  water.shader = "Unlit/Water";
  auto mat = std::make_shared<platform::Material>("water", water);
  auto texture = std::make_shared<platform::Texture2D>("atlas", 128, 64);
  lua_State* L = state_;
  lua::Stack<std::shared_ptr<platform::Material>>::Push(L, mat);
  lua_setglobal(L, "mat");
  lua::Stack<std::shared_ptr<platform::Texture2D>>::Push(L, texture);
  lua_setglobal(L, "tex");
  Lua(R"(
    local copy = Util.GetNewMat(mat)
    assert(copy ~= mat and copy.name == "water" and copy.shader == "Unlit/Water")
    local s = Util.SpriteCreate(tex, {x = 64, y = 0, width = 64, height = 32}, {x = 0, y = 1})
    assert(s.texture == tex)
    sprite = s
  )");
  auto sprite = Lua<std::shared_ptr<platform::Sprite>>("return sprite");
  EXPECT_EQ(sprite->Frame().rect, (platform::SpriteRect{64, 0, 64, 32}));
  EXPECT_EQ(sprite->Frame().pivotY, 1.0f);
  EXPECT_NE(LuaError("Util.SpriteCreate(tex, {x = 100, y = 0, width = 64, height = 32}, {x = 0, y = 0})")
                .find("not inside"),
            std::string::npos);
  // The rectangle and pivot are value types: their classes read too, and a field that is no number
  // is refused by name.
  Lua("sprite = Util.SpriteCreate(tex, Engine.Rect.New(0, 32, 16, 32), Engine.Vector2.New(0.25, 0.75))");
  sprite = Lua<std::shared_ptr<platform::Sprite>>("return sprite");
  EXPECT_EQ(sprite->Frame().rect, (platform::SpriteRect{0, 32, 16, 32}));
  EXPECT_EQ(sprite->Frame().pivotX, 0.25f);
  EXPECT_NE(LuaError("Util.SpriteCreate(tex, {x = 0, y = 0, width = '1', height = 1}, {x = 0, y = 0})")
                .find("width"),
            std::string::npos);
  EXPECT_NE(LuaError("Util.SpriteCreate(tex, {x = 0, y = 0, width = 1, height = 1}, {x = 0})").find("'y'"),
            std::string::npos);

  platform::Screen::SetResolution(1920, 1080);
  EXPECT_EQ(UnityUtil::GetScreenX(), 1920);
  EXPECT_EQ(UnityUtil::GetScreenY(), 1080);
}

}  // namespace
}  // namespace zt::util

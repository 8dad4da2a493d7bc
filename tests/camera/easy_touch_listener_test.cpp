// The gesture bridge: its life, what it forwards to script subscribers, its switches and its ray
// cast.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/easy_touch_listener.hpp"
#include "camera/lua_bindings.hpp"
#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "support/engine_fixture.hpp"

namespace zt::camera {
namespace {

using platform::Gesture;
using platform::GestureKind;
using platform::GestureRecognizer;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Gives the tests a script state with the engine and camera bindings. Gestures go in from C++,
// scripts subscribe and write what they hear to a Lua table, and the tests read that table back as
// strings.
class BridgeTest : public testing::EngineTest {
 protected:
  BridgeTest() {
    lua::RegisterEngineBindings(state_);
    RegisterCameraBindings(state_);
    // got: what subscribers received, "<event>(<args>)"; listen subscribes one recorder.
    Run(R"lua(
      got = {}
      function listen(event)
        local fn = function(...)
          local args = {}
          for i, v in ipairs({...}) do args[i] = string.format("%g", v) end
          got[#got + 1] = event .. "(" .. table.concat(args, ",") .. ")"
        end
        local b = Zentharo.EasyTouchListener.Instance
        b[event](b, "+", fn)
        return fn
      end
    )lua");
  }
  // This body runs before the members are destroyed, so the bridge lets go of its script
  // subscribers while the Lua state that owns them still exists.
  ~BridgeTest() override { EasyTouchListener::Destroy(); }

  void Run(const std::string& code) { lua::Run<void>(state_, code, "=test"); }
  // Reads and empties the record, so a test sees only what came since its last call. The entries
  // travel as one string joined with "|", which event texts must therefore not contain.
  std::vector<std::string> Got() {
    std::string all =
        lua::Run<std::string>(state_, "local all = table.concat(got, '|'); got = {}; return all", "=got");
    std::vector<std::string> out;
    // An empty string gives an empty list, not one empty entry. For "a|b" the pieces start at 0
    // and 2; after the last one `at` is 4, past the size of 3, and the loop ends.
    for (std::size_t at = 0; !all.empty() && at <= all.size();) {
      std::size_t bar = std::min(all.find('|', at), all.size());
      out.push_back(all.substr(at, bar - at));
      at = bar + 1;
    }
    return out;
  }
  // Queues a gesture with a delta time of 0.5 and a pinch of 3, the numbers the expected strings
  // contain. Asking for the instance creates the bridge if there is none, and subscribers hear the
  // gesture only after a Step.
  void Inject(GestureKind kind, int fingers = 1, glm::vec2 p = {10, 20}, glm::vec2 d = {1, 2}) {
    EasyTouchListener::Instance()->GetEasyTouch()->Inject({kind, fingers, p, d, 0.5f, 3, {}});
  }
  std::size_t ObjectsNamed(const std::string& name) {
    std::size_t n = 0;
    for (const auto& o : engine().GetScene().AllObjects()) n += o->Name() == name;
    return n;
  }

  lua::StateOwner state_;
};

TEST_F(BridgeTest, OneBridgeUntilDestroyedAndOldSubscribersHearNothing) {
  auto first = EasyTouchListener::Instance();
  EXPECT_EQ(EasyTouchListener::Instance(), first);
  EXPECT_EQ(ObjectsNamed(EasyTouchListener::kObjectName), 1u);
  EXPECT_EQ(first->GetEasyTouch(), GestureRecognizer::Live());
  EXPECT_TRUE(first->Owner().KeptAcrossLoads());
  // This subscriber belongs to the first bridge. If it outlived the Destroy below, the tap at the
  // end would be recorded twice.
  Run(R"(listen("OnSimpleTapEvent"))");

  EasyTouchListener::Destroy();
  // The handle reads as empty once its bridge is destroyed, so holders can test it before use.
  EXPECT_FALSE(first);
  EXPECT_FALSE(GestureRecognizer::Live());
  // The handler lists are static and outlast the recognizer, so the bridge has to take its
  // handlers off every kind when it goes.
  for (int k = 0; k < platform::kGestureKindCount; ++k)
    EXPECT_EQ(GestureRecognizer::On(static_cast<GestureKind>(k)).Count(), 0u) << k;
  EasyTouchListener::Destroy();  // nothing live: nothing happens

  Run(R"(listen("OnSimpleTapEvent"))");
  Inject(GestureKind::SimpleTap);
  Step();
  EXPECT_THAT(Got(), ElementsAre("OnSimpleTapEvent(10,20)"));
  EXPECT_EQ(ObjectsNamed(EasyTouchListener::kObjectName), 1u);
}

TEST_F(BridgeTest, GesturesReachTheirEventsWithTheirArguments) {
  struct Case {
    GestureKind kind;
    int fingers;
    std::vector<std::string> expected;
  };
  // Taps and drag starts pass the position (10, 20), a drag end passes the movement (1, 2), and a
  // pinch its amount before the delta time. Double taps arrive as simple taps. One-finger drag
  // kinds reported with two fingers are dropped.
  const std::vector<Case> cases = {
      {GestureKind::SimpleTap, 1, {"OnSimpleTapEvent(10,20)"}},
      {GestureKind::DoubleTap, 1, {"OnSimpleTapEvent(10,20)"}},
      {GestureKind::LongTap, 1, {"OnLongTapEvent(10,20,0.5)"}},
      {GestureKind::LongTapEnd, 1, {"OnLongTapEndEvent()"}},
      {GestureKind::DragStart, 1, {"OnDragStartEvent(10,20)"}},
      {GestureKind::DragEnd, 1, {"OnDragEndEvent(1,2)"}},
      {GestureKind::DragStart, 2, {}},
      {GestureKind::Drag, 2, {}},
      {GestureKind::DragEnd, 2, {}},
      {GestureKind::PinchIn, 2, {"OnPinchInEvent(3,0.5)"}},
      {GestureKind::Pinch, 2, {}},  // the generic pinch is never forwarded
      {GestureKind::DragEnd2Fingers, 2, {"OnTouchEnd2FingersEvent()"}},
      {GestureKind::OverUIElement, 1, {"OnClickUIEvent()"}},
      {GestureKind::SwipeEnd, 1, {"OnSwipeEndEvent(10,20)"}},
  };
  // Subscribing to all these events at once lets the exact lists below also catch a gesture that
  // reaches an event it should not.
  Run(R"(for _, e in ipairs({"OnSimpleTapEvent", "OnLongTapEvent", "OnLongTapEndEvent", "OnDragStartEvent",
      "OnDragEvent", "OnDragEndEvent", "OnPinchInEvent", "OnPinchEvent", "OnTouchEnd2FingersEvent",
      "OnClickUIEvent", "OnSwipeEndEvent"}) do listen(e) end)");
  for (const auto& c : cases) {
    Inject(c.kind, c.fingers);
    Step();
    EXPECT_THAT(Got(), ElementsAreArray(c.expected)) << GestureKindName(c.kind) << "/" << c.fingers;
  }
}

TEST_F(BridgeTest, TouchSequencesThroughTheRecognizer) {
  Run(R"(for _, e in ipairs({"OnSimpleTapEvent", "OnDragStartEvent", "OnDragEvent", "OnDragEndEvent",
      "OnTouchEnd2FingersEvent"}) do listen(e) end)");
  auto& in = engine().GetInput();
  // Down and up go in separate steps, so the recognizer sees the finger resting for a frame.
  in.TouchDown(0, {100, 100});
  Step();
  in.TouchUp(0, {100, 100});
  Step();
  in.TouchDown(0, {100, 100});
  Step();
  in.TouchUp(0, {100, 100});
  Step();
  EXPECT_THAT(Got(),
              ElementsAre("OnSimpleTapEvent(100,100)", "OnSimpleTapEvent(100,100)"));  // tap, double tap

  // Both fingers move 100 pixels side by side. This must not look like a one-finger drag or tap to
  // scripts; just the end of the two-finger touch comes through.
  in.TouchDown(0, {100, 100});
  in.TouchDown(1, {200, 100});
  Step();
  in.TouchMove(0, {100, 200});
  in.TouchMove(1, {200, 200});
  Step();
  in.TouchUp(0, {100, 200});
  in.TouchUp(1, {200, 200});
  Step();
  EXPECT_THAT(Got(), ElementsAre("OnTouchEnd2FingersEvent()"));
}

TEST_F(BridgeTest, EachInitDelegateForwardsOnceMoreAndDestroyLeavesNoHandler) {
  // The bridge has already hooked itself up when it was created, so this call adds a second set of
  // handlers instead of replacing the first, and one tap is forwarded twice.
  Run(R"(listen("OnSimpleTapEvent"); Zentharo.EasyTouchListener.Instance:InitDelegate())");
  Inject(GestureKind::SimpleTap);
  Step();
  EXPECT_THAT(Got(), ElementsAre("OnSimpleTapEvent(10,20)", "OnSimpleTapEvent(10,20)"));
  EXPECT_EQ(GestureRecognizer::On(GestureKind::TouchUp).Count(), 2u);
  // Destroy has to remove both sets, not just one handler per kind.
  EasyTouchListener::Destroy();
  EXPECT_EQ(GestureRecognizer::On(GestureKind::TouchUp).Count(), 0u);
}

TEST_F(BridgeTest, AFailingSubscriberIsLoggedAndTheOthersRun) {
  // The failing subscriber comes first on purpose: its error must not keep the recorder behind it
  // from being called.
  Run(R"(
    local b = Zentharo.EasyTouchListener.Instance
    b:OnSimpleTapEvent("+", function() error("subscriber failed") end)
    listen("OnSimpleTapEvent")
  )");
  Inject(GestureKind::SimpleTap);
  Step();
  EXPECT_THAT(Got(), ElementsAre("OnSimpleTapEvent(10,20)"));
  auto exceptions = platform::Console().Messages(platform::LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_THAT(exceptions[0], ::testing::HasSubstr("subscriber failed"));
}

TEST_F(BridgeTest, DefaultsAndSwitches) {
  auto bridge = EasyTouchListener::Instance();
  // A reference to the live settings, so the checks further down see what the scripts change
  // without fetching them again.
  const auto& s = bridge->GetEasyTouch()->Settings();
  EXPECT_FALSE(s.enableSwipe2Fingers);
  EXPECT_FALSE(s.enableTwist);
  EXPECT_EQ(s.minPinchLength, 0.0f);
  EXPECT_EQ(s.priority, platform::GesturePriority::Tap);
  EXPECT_TRUE(s.enablePinch);
  EXPECT_EQ(s.longTapTime, 1.0f);

  Run(R"(
    local b = Zentharo.EasyTouchListener.Instance
    b:Set2DPickAbleLayers(256)
    b:SetLongTapTime(0.2)
    b:SetPinchSwitch(false)
    b:SetIsAutoSelete(true)
  )");
  EXPECT_TRUE(s.enable2DPicking);
  EXPECT_EQ(s.pickableLayers2D, 256);
  EXPECT_FLOAT_EQ(s.longTapTime, 0.2f);
  EXPECT_FALSE(s.enablePinch);
  EXPECT_TRUE(s.autoSelect);
  // A negative mask turns 2D picking off but leaves the stored layers at 256.
  Run("Zentharo.EasyTouchListener.Instance:Set2DPickAbleLayers(-1)");
  EXPECT_FALSE(s.enable2DPicking);
  EXPECT_EQ(s.pickableLayers2D, 256);

  // The subscription is made while the bridge is still enabled, so the silence comes from the
  // switch and not from a missing subscriber.
  Run(R"(listen("OnSimpleTapEvent"); Zentharo.EasyTouchListener.Instance:SetThisEnable(false))");
  Inject(GestureKind::SimpleTap);
  Step();
  EXPECT_THAT(Got(), IsEmpty());
}

TEST_F(BridgeTest, OnLateUpdateCarriesTheFramesDeltaTime) {
  Run(R"(listen("OnLateUpdate"))");
  // One frame of 0.25 s; the value is exact in binary and prints without rounding.
  Step(1, 0.25);
  EXPECT_THAT(Got(), ElementsAre("OnLateUpdate(0.25)"));
}

TEST_F(BridgeTest, RaycastPassesDistanceAndMaskThrough) {
  auto box = platform::GameObject::Create("box");
  // The box is one unit deep, so its near face lies at z = 11. The ray from the origin hits it at
  // distance 11, and a limit of 10 falls short.
  box->GetTransform().localPosition = {0, 0, 11.5f};
  box->AddComponent<platform::BoxCollider>();
  auto bridge = EasyTouchListener::Instance();
  const platform::Ray ray{{0, 0, 0}, {0, 0, 1}};
  EXPECT_TRUE(bridge->Raycast(ray));
  EXPECT_FALSE(bridge->Raycast(ray, 10, platform::kAllLayers));
  // The script's ray origin leaves out z, which is read as 0. The mask -1 has all bits set and
  // stands for all layers; a miss returns false and no hit.
  Run(R"lua(
    local b = Zentharo.EasyTouchListener.Instance
    local ray = {origin = {x = 0, y = 0}, direction = {x = 0, y = 0, z = 1}}
    local ok, hit = b:Raycast(ray)
    assert(ok and hit.distance == 11, tostring(hit and hit.distance))
    assert(tostring(hit.point) == "(0.00, 0.00, 11.00)", tostring(hit.point))
    assert(hit.normal == Engine.Vector3.New(0, 0, -1))
    assert(hit.collider.gameObject.name == "box")
    ok, hit = b:Raycast(ray, 10, -1)
    assert(ok == false and hit == nil)
  )lua");
  // The cast without a mask leaves this layer out, so the same ray now misses the box.
  box->SetLayer(platform::kIgnoreRaycastLayer);
  EXPECT_FALSE(bridge->Raycast(ray));
}

TEST_F(BridgeTest, GestureKindsAreNamedIntegers) {
  // Scripts can compare kinds with plain numbers, so the order of the enum matters: a kind
  // inserted in the middle would shift UIElementTouchUp from 26.
  Run(R"(
    assert(Engine.GestureKind.SimpleTap == 0)
    assert(Engine.GestureKind.DoubleTap == 1)
    assert(Engine.GestureKind.UIElementTouchUp == 26)
  )");
}

TEST_F(BridgeTest, TheFramesGestureReadsAsARecordTable) {
  // This has to come before the first Inject, which creates the bridge and with it the live
  // recognizer.
  Run("assert(Engine.GestureRecognizer.Current() == nil and Engine.GestureRecognizer.Live() == nil)");
  Inject(GestureKind::DragEnd, 1, {10, 20}, {1, 2});
  Step();
  Run(R"(
    local g = Engine.GestureRecognizer.Current()
    assert(g.kind == Engine.GestureKind.DragEnd and g.fingerCount == 1)
    assert(g.position == Engine.Vector2.New(10, 20) and g.deltaPosition == Engine.Vector2.New(1, 2))
    assert(g.deltaTime == 0.5 and g.deltaPinch == 3 and g.pickedObject == nil)
    assert(Engine.GestureRecognizer.Live() == Zentharo.EasyTouchListener.Instance:GetEasyTouch())
  )");
}

TEST_F(BridgeTest, VirtualCameraPassThroughs) {
  auto brainObject = platform::GameObject::Create("Main Camera");
  brainObject->AddComponent<platform::Camera>();
  auto brain = brainObject->AddComponent<platform::CameraBrain>();
  auto plain = platform::GameObject::Create("plain")->AddComponent<platform::VirtualCamera>();
  auto follower = platform::GameObject::Create("follower")->AddComponent<platform::VirtualCamera>();
  // The follower gets a target so that it has an offset to change. The plain camera follows
  // nothing, and setting an offset on it must raise a script error that names the method.
  follower->SetFollow({brainObject, {0, 0, 0}});
  lua_pushglobaltable(state_.L());
  // The table is still used after the pop, so it must hold its own reference to the globals and
  // not rely on the stack slot.
  lua::Table env(state_.L(), -1);
  lua_pop(state_.L(), 1);
  env.Set("plain", plain);
  env.Set("follower", follower);
  env.Set("brain", brain);
  Run(R"lua(
    local b = Zentharo.EasyTouchListener.Instance
    b:SetVCameraOrtSize(plain, 12.5)
    assert(b:GetVCameraOrtSize(plain) == 12.5)
    b:SetFollowOffset(follower, {x = 1, y = 2, z = 3})
    b:SetBrainTime(brain, 0.75)
    local ok, err = pcall(b.SetFollowOffset, b, plain, {x = 1, y = 2})
    assert(not ok and tostring(err):find("SetFollowOffset"), tostring(err))
  )lua");
  // 12.5 and 0.75 are exact as floats, so they can be compared for equality after passing through
  // Lua's doubles.
  EXPECT_EQ(plain->GetLens().orthographicSize, 12.5f);
  EXPECT_EQ(follower->Follow()->offset, glm::vec3(1, 2, 3));
  EXPECT_EQ(brain->DefaultBlendTime(), 0.75f);
}

}  // namespace
}  // namespace zt::camera

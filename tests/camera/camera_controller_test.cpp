// The scene camera controller: drags against the finger inside the bounds, the scroll a release
// leaves and its damping, pinches on the virtual camera's lens, taps and the ground test, its
// subscriptions while enabled, and script subscribers that a restart leaves behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "camera/camera_controller.hpp"
#include "camera/lua_bindings.hpp"
#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/time.hpp"
#include "platform/gestures/gesture_recognizer.hpp"
#include "platform/physics/box_collider_2d.hpp"
#include "support/engine_fixture.hpp"

namespace zt::camera {
namespace {

using platform::Gesture;
using platform::GestureKind;
using platform::GestureRecognizer;
using platform::Handle;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the controller two ways: gestures injected into the recogniser, which reach it through
// its subscriptions in the next frame, and direct calls of its handlers, which act at once. Frame
// and fixed step share one length, so a frame moves the rig by one fixed step. Within a frame that
// step comes before the gestures, so a drag or a pinch shows in the rig's position one frame
// later. Script subscribers write what they receive into a Lua table that the tests drain through
// Got().
constexpr double kStep = 0.02;

// Fills in kind and delta and leaves the rest at its defaults. It is for direct calls of OnETDrag,
// which skip the recogniser and its one-frame delay.
Gesture DragBy(glm::vec2 delta) {
  Gesture g;
  g.kind = GestureKind::Drag;
  g.deltaPosition = delta;
  return g;
}

// A 1080 x 1920 screen, the real orthographic camera of size 10 (so half the view is 5.625 x 10),
// the virtual camera, the recogniser and the controller on the rig at (0, 0, -10), without bounds.
class CameraControllerTest : public testing::EngineTest {
 protected:
  // The order matters: the controller gets both cameras before the first frame, because its start
  // reads the view size from them. The console is cleared last, so that tests which compare its
  // whole content see their own lines.
  CameraControllerTest() {
    platform::Time::SetFixedDeltaTime(kStep);
    auto real = platform::GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
    real->Settings().orthographic = true;
    real->Settings().orthographicSize = 10;
    vcam_ = platform::GameObject::Create("vcam")->AddComponent<platform::VirtualCamera>();
    recognizer_ = platform::GameObject::Create("touch")->AddComponent<GestureRecognizer>();
    auto rig = platform::GameObject::Create("rig");
    rig->GetTransform().localPosition = {0, 0, -10};
    controller_ = rig->AddComponent<CameraController>();
    controller_->mCamera = real;
    controller_->vCamera = vcam_;
    Frames();
    StartLua();
    platform::Console().ClearEntries();
  }

  void Frames(int count = 1) { Step(count, kStep); }
  // Reported in the next frame.
  void Inject(GestureKind kind, glm::vec2 delta = {0, 0}, glm::vec2 position = {540, 960}, float pinch = 0) {
    // The fields are kind, finger count, position, position change, time step, pinch change and a
    // last one left at its default. The finger count is fixed at 1, so a test that needs two
    // fingers calls the recogniser itself.
    recognizer_->Inject({kind, 1, position, delta, static_cast<float>(kStep), pinch, {}});
  }
  glm::vec3 Position() const { return controller_->Owner().Position(); }
  Handle<platform::BoxCollider2D> Box(const char* name, glm::vec2 center, glm::vec2 size) {
    auto object = platform::GameObject::Create(name);
    object->GetTransform().localPosition = {center, 0};
    return object->AddComponent<platform::BoxCollider2D>(glm::vec2(0.0f), size);
  }
  std::vector<std::string> ConsoleLines() const {
    std::vector<std::string> lines;
    for (const auto& e : platform::Console().Entries()) lines.push_back(e.message);
    return lines;
  }
  // A fresh Lua state where `c` is the controller and got holds what subscribers received.
  void StartLua() {
    // The bindings are registered before the controller is pushed, so that its handle has a class
    // to arrive with. The new table got starts empty, which means that nothing heard by an earlier
    // state can show up in Got().
    state_ = std::make_unique<lua::StateOwner>();
    lua::RegisterEngineBindings(*state_);
    RegisterCameraBindings(*state_);
    lua::Stack<Handle<CameraController>>::Push(state_->L(), controller_);
    lua_setglobal(state_->L(), "c");
    Lua(R"(
      got = {}
      function listen(event)
        c[event](c, "+", function(v) got[#got + 1] = event .. tostring(v) end)
      end
    )");
  }
  void Lua(const std::string& code) { lua::Run<void>(*state_, code, "=test"); }
  std::vector<std::string> Got() {
    // Swaps in an empty table as it reads, so a call returns what arrived since the previous one.
    return lua::Run<std::vector<std::string>>(*state_, "local g = got; got = {}; return g", "=got");
  }

  Handle<platform::VirtualCamera> vcam_;
  Handle<GestureRecognizer> recognizer_;
  Handle<CameraController> controller_;
  // Declared last and therefore destroyed first, while the handles above still exist.
  std::unique_ptr<lua::StateOwner> state_;
};

TEST_F(CameraControllerTest, StartTakesTheViewFromTheCameraAndTheScreen) {
  EXPECT_FLOAT_EQ(controller_->aspectRatio, 1080.0f / 1920.0f);
  EXPECT_FLOAT_EQ(controller_->ScreenRatio, 1080.0f / 1920.0f);
  EXPECT_FLOAT_EQ(controller_->halfCameraHeight, 10.0f);
  // 10 x 1080 / 1920 = 5.625.
  EXPECT_FLOAT_EQ(controller_->halfCameraWidth, 5.625f);
  EXPECT_EQ(controller_->EvaluateAutoScrollDampCurve(0.5f), *controller_->autoScrollDampCurve.Evaluate(0.5f));
  // With an empty curve the factor falls back to 1, so the damping goes on unscaled.
  controller_->autoScrollDampCurve = {};
  EXPECT_EQ(controller_->EvaluateAutoScrollDampCurve(0.5f), 1.0f);
}

TEST_F(CameraControllerTest, DragsMoveTheTargetAgainstTheFingerInsideTheBounds) {
  Lua(R"(listen("OnDragStartEvent"); listen("OnDragingEvent"); listen("OnDragEndEvent"))");
  Inject(GestureKind::DragStart);
  Frames();
  EXPECT_TRUE(controller_->IsDragging);
  Inject(GestureKind::Drag, {100, 0});
  Frames();
  // A pixel moves the target by 0.01 units against the finger: 100 pixels to the right give x =
  // -1. The rig itself has not moved yet.
  EXPECT_EQ(controller_->targetPositionClamped, glm::vec3(-1, 0, -10));
  Frames();  // the fixed step follows
  EXPECT_EQ(Position(), glm::vec3(-1, 0, -10));
  Inject(GestureKind::DragEnd, {3, 4}, {7, 8});
  Frames();
  EXPECT_FALSE(controller_->IsDragging);
  // The start and drag events carry camera positions, but the end event carries the finger's
  // position (7, 8) with z = 0, not its delta (3, 4).
  EXPECT_THAT(Got(), ElementsAre("OnDragStartEvent(0.00, 0.00, -10.00)",
                                 "OnDragingEvent(-1.00, 0.00, -10.00)", "OnDragEndEvent(7.00, 8.00, 0.00)"));
  EXPECT_THAT(ConsoleLines(), ElementsAre(CameraController::kDragStartLine));

  // A bounds box 4 wide and 100 tall is narrower than the view: x pins to c.x - e.x + half width.
  controller_->mCameraCollider = Box("bounds", {1, 0}, {4, 100});
  controller_->OnETDragStart({});
  controller_->OnETDrag(DragBy({-5000, 30}));
  // The box spans x from -1 to 3, so the lower limit is -1 + 5.625 = 4.625 and the upper one 3 -
  // 5.625 = -2.625. The limits cross, and the lower one wins although the drag pulls far to the
  // right.
  EXPECT_FLOAT_EQ(controller_->targetPositionClamped.x, 1 - 2 + 5.625f);
  EXPECT_FLOAT_EQ(controller_->targetPositionClamped.y, -0.3f);
  controller_->OnETDrag(DragBy({0, -1000000}));
  // The box's top edge at 50 less half the view height of 10 leaves 40 as the highest y.
  EXPECT_FLOAT_EQ(controller_->targetPositionClamped.y, 50 - 10);

  // ResetPosition moves the anchor of the running drag, unclamped.
  controller_->ResetPosition({2, 3, -10});
  EXPECT_EQ(controller_->dragStartCamPos, glm::vec3(2, 3, -10));
  // Without this the box would still pin x to 4.625 and hide the result. The next drag counts from
  // the new anchor: (2 - 1, 3 - 1) = (1, 2), and nothing dragged before the reset is added.
  controller_->mCameraCollider = {};
  controller_->OnETDrag(DragBy({100, 100}));
  EXPECT_EQ(controller_->targetPositionClamped, glm::vec3(1, 2, -10));
}

TEST_F(CameraControllerTest, AReleaseScrollsWithTheSampleMeanCappedAndDamped) {
  // Samples averaging 90 units per second: the scroll starts at the cap.
  controller_->OnETDragStart({});
  // The samples are written directly to give an exact mean: (80 + 100 + 90 + 90 + 90) / 5 = 90,
  // which the cap cuts to 60. The release also empties the list, so that the next drag does not
  // average old samples.
  controller_->DragCameraMoveVector = {{80, 0, 0}, {100, 0, 0}, {90, 0, 0}, {90, 0, 0}, {90, 0, 0}};
  controller_->OnETDragEnd({});
  EXPECT_EQ(controller_->cameraScrollVelocity, glm::vec3(60, 0, 0));
  EXPECT_THAT(controller_->DragCameraMoveVector, IsEmpty());
  // The ramp k is the time since the release over 0.5 s, here 0.02 / 0.5 = 0.04. The full loss per
  // step is 6, so the speed falls by 0.04 x 1 x 6 = 0.24.
  Frames();  // k = 0.04, c(0) = 1: d = 0.24
  EXPECT_NEAR(controller_->cameraScrollVelocity.x, 59.76f, 1e-4f);
  EXPECT_NEAR(Position().x, -1.2f, 1e-5f);  // moved by -60 x 0.02 before the damping

  // A release at rest does not scroll.
  controller_->OnETDragStart({});
  const glm::vec3 before = Position();
  Frames(3);
  controller_->OnETDragEnd({});
  Frames(2);
  EXPECT_EQ(controller_->cameraScrollVelocity, glm::vec3(0));
  EXPECT_EQ(Position(), before);
}

TEST_F(CameraControllerTest, DampingRampsInAndStopsWithoutOvershoot) {
  struct Case {
    const char* name;
    float since;  // seconds since the release
    float speed;
    float expected;
  };
  // The loss is k x c x 6, for example 1 x 0.9708455 x 6 = 5.825073. The curve is read by speed
  // and not by time: 60 reads c(0) and 30 reads c(0.5), which is why the half-ramped case has the
  // same 5.825073. The times are 0.02 s short because the frame that applies the damping first
  // adds its own step.
  const Case cases[] = {
      {"k = 1 at 0.5 s, c(0.5) = 0.9708455", 0.5f - 0.02f, 30, 24.17493f},
      {"k = 1 long after", 10, 30, 24.17493f},
      {"half ramped", 0.25f - 0.02f, 30, 30 - 0.5f * 5.825073f},
      {"a step larger than the speed", 10, 0.05f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller_->cameraScrollVelocity = {c.speed, 0, 0};
    controller_->timeRealDragStop = platform::Time::RealtimeSinceStartup() - c.since;
    Frames();
    EXPECT_NEAR(controller_->cameraScrollVelocity.x, c.expected, 2e-4f);
  }
  EXPECT_EQ(controller_->cameraScrollVelocity, glm::vec3(0));  // exactly

  // The direction is now negative y, so the stop must work for a velocity of either sign and on
  // another axis. A release time of -100 makes the ramp complete from the first step.
  controller_->cameraScrollVelocity = {0, -60, 0};
  controller_->timeRealDragStop = -100;
  int steps = 0;
  while (controller_->cameraScrollVelocity != glm::vec3(0) && steps < 100) {
    Frames();
    ++steps;
  }
  // At a constant loss of 6 the speed 60 would be gone after 10 steps; the falling curve stretches
  // this to 27. The limit of 100 in the loop keeps a velocity that does not reach zero from
  // hanging the test.
  EXPECT_EQ(steps, 27);
}

TEST_F(CameraControllerTest, PinchesWriteTheClampedSizeAndHoldThePosition) {
  struct Case {
    float deltaPinch;
    const char* line;
    float size;
  };
  // Opening fingers (positive change) shrink the size.
  const Case cases[] = {{-1000, "realSize=20", 14}, {-250, "realSize=12.5", 12.5f}, {950, nullptr, 1.7f}};
  controller_->cameraScrollVelocity = {30, 0, 0};
  controller_->timeRealDragStop = -100;
  glm::vec3 before(0.0f);
  for (const Case& c : cases) {
    platform::Console().ClearEntries();
    Inject(GestureKind::Pinch, {}, {}, c.deltaPinch);
    Frames();
    if (&c == cases) before = Position();  // that frame's fixed step ran before the pinch
    EXPECT_EQ(vcam_->GetLens().orthographicSize, c.size) << c.deltaPinch;
    if (c.line) {
      EXPECT_THAT(ConsoleLines(), ElementsAre(c.line));
    }
    EXPECT_TRUE(controller_->IsPinching);
  }
  Frames();
  EXPECT_EQ(Position(), before);
  EXPECT_LT(controller_->cameraScrollVelocity.x, 24.2f);  // still decaying
  Inject(GestureKind::PinchEnd);
  Frames();
  EXPECT_FALSE(controller_->IsPinching);
  EXPECT_FALSE(controller_->isPinchTiltMode);
  // The frame that reported the end of the pinch had already done its fixed step, so movement can
  // show one frame later at the earliest.
  Frames();
  EXPECT_NE(Position(), before);  // scrolling again
}

TEST_F(CameraControllerTest, TapsRaiseTheClickAndCastTheGroundBelowTheBounds) {
  Lua(R"(listen("OnClickEvent"))");
  Inject(GestureKind::SimpleTap, {}, {12, 34});
  Frames();
  EXPECT_THAT(Got(), ElementsAre("OnClickEvent(12.00, 34.00, 0.00)"));
  EXPECT_THAT(ConsoleLines(), IsEmpty());
  // Without a bounds box the test fails, and the second result is the given point with the missing
  // z read as 0.
  Lua("local ok, p = c:RayCastGround({x = 1, y = 2}); assert(ok == false and p == Engine.Vector3.New(1, 2, "
      "0))");

  // The cast starts inside the bounds box, skips it and meets the ground below.
  controller_->mCameraCollider = Box("bounds", {0, 0}, {40, 40});
  // The box itself must not count as ground, or this would succeed with nothing below.
  Lua("assert(not c:RayCastGround({x = 0, y = 0, z = 5}))");
  Box("ground", {0, -50}, {100, 2});
  // Lets a subscriber read the number of console lines at the moment it is called, which is how
  // the order of the log line and the event can be checked from a script.
  lua::ClassBinder<void>(*state_, "Probe", "Console").Static("Lines", [] {
    return platform::Console().Entries().size();
  });
  Lua(R"(
    c:OnClickEvent("+", function() linesAtClick = Probe.Console.Lines() end)
    local ok, p = c:RayCastGround({x = 0, y = 0, z = 5})
    assert(ok and p == Engine.Vector3.New(0, 0, 5))
  )");
  Inject(GestureKind::SimpleTap, {}, {5, 6});
  Frames();
  EXPECT_THAT(Got(), ElementsAre("OnClickEvent(5.00, 6.00, 0.00)"));
  EXPECT_THAT(ConsoleLines(), ElementsAre(CameraController::kCastGroundLine));
  Lua("assert(linesAtClick == 1, tostring(linesAtClick))");  // the line came first
}

TEST_F(CameraControllerTest, ItListensOnlyWhileEnabled) {
  const GestureKind kinds[] = {GestureKind::DragStart,  GestureKind::Drag,
                               GestureKind::DragEnd,    GestureKind::Pinch,
                               GestureKind::PinchEnd,   GestureKind::SimpleTap,
                               GestureKind::TouchStart, GestureKind::TouchDown,
                               GestureKind::TouchUp,    GestureKind::TouchStart2Fingers};
  // Counts by the controller's address, so subscriptions of other listeners do not disturb the
  // numbers.
  auto subscriptions = [&](const CameraController* key) {
    std::size_t n = 0;
    for (GestureKind k : kinds) n += GestureRecognizer::On(k).Count(key);
    return n;
  };
  EXPECT_EQ(subscriptions(controller_.Get()), 10u);
  controller_->SetEnabled(false);
  EXPECT_EQ(subscriptions(controller_.Get()), 0u);
  controller_->SetEnabled(true);
  // Enabling twice must not subscribe twice, or a gesture would be handled two times.
  controller_->SetEnabled(true);
  EXPECT_EQ(subscriptions(controller_.Get()), 10u);

  Lua(R"(listen("OnDragingEvent"))");
  Inject(GestureKind::DragStart);
  Inject(GestureKind::Drag, {1, 0}, {540, 960});
  recognizer_->Inject({GestureKind::Drag, 2, {540, 960}, {1, 0}, 0, 0, {}});  // two fingers drag too
  Frames();
  EXPECT_EQ(Got().size(), 2u);

  // The address is saved before the destruction and afterwards serves just as a key for counting;
  // it is not dereferenced.
  const CameraController* key = controller_.Get();
  platform::DestroyImmediate(controller_->Owner());
  EXPECT_EQ(subscriptions(key), 0u);
}

TEST_F(CameraControllerTest, ScriptsReachItsStateAndItsErrorsNameTheOperation) {
  auto other = platform::GameObject::Create("other");
  other->GetTransform().localPosition = {4, 5, 6};
  auto otherCam = other->AddComponent<platform::VirtualCamera>();
  otherCam->GetLens().orthographicSize = 7.5f;
  auto plain = platform::GameObject::Create("plain");
  lua::Stack<Handle<platform::GameObject>>::Push(state_->L(), other);
  lua_setglobal(state_->L(), "other");
  lua::Stack<Handle<platform::GameObject>>::Push(state_->L(), plain);
  lua_setglobal(state_->L(), "plain");
  controller_->DragCameraMoveVector = {{1, 2, 3}};
  // The plain object has no virtual camera, so both reset operations must raise an error that
  // contains their own name. The gestures are plain Lua tables, which may leave out fields.
  Lua(R"(
    assert(c.Transform.name == "rig" and c.ZoomSpeed > 0.0099 and c.MaxZoomSize == 14)
    assert(#c.DragCameraMoveVector == 1 and c.DragCameraMoveVector[1] == Engine.Vector3.New(1, 2, 3))
    c.DragCameraMoveVector[2] = Engine.Vector3.New(4, 5, 6)
    c.IsMoving = true
    c.ResetVCamera(c, other)
    for _, op in ipairs({"ResetVCamera", "ResetVCameraSize"}) do
      local ok, err = pcall(c[op], c, plain)
      assert(not ok and tostring(err):find(op), tostring(err))
    end
    c:OnETDragStart({kind = Engine.GestureKind.DragStart})
    c:OnETDrag({position = {x = 0, y = 0}, deltaPosition = {x = 100, y = 0}})
  )");
  EXPECT_EQ(controller_->DragCameraMoveVector.size(), 0u);  // the drag start emptied it
  EXPECT_TRUE(controller_->IsMoving);
  EXPECT_EQ(vcam_->GetLens().orthographicSize, 7.5f);
  // ResetVCamera moved the rig to the other camera's place (4, 5, 6), and the drag of 100 pixels
  // takes 1 off x.
  EXPECT_EQ(controller_->targetPositionClamped, glm::vec3(3, 5, 6));

  // The bounds box is a scene reference scripts may set and clear.
  auto bounds = Box("bounds", {0, 0}, {40, 40});
  Box("ground", {0, -50}, {100, 2});
  lua::Stack<Handle<platform::BoxCollider2D>>::Push(state_->L(), bounds);
  lua_setglobal(state_->L(), "bounds");
  // The ground is there throughout, so the different results come from setting the bounds box.
  Lua(R"(
    assert(c.mCameraCollider == nil and not c:RayCastGround({x = 0, y = 0}))
    c.mCameraCollider = bounds
    assert(c.mCameraCollider.gameObject.name == "bounds" and c:RayCastGround({x = 0, y = 0}))
    c.mCameraCollider = nil
  )");
  EXPECT_FALSE(controller_->mCameraCollider);
}

TEST_F(CameraControllerTest, AKeptControllerCallsNoSubscriberOfAClosedState) {
  Lua(R"(listen("OnClickEvent"))");
  state_.reset();  // the restart closes the Lua environment; the controller stays
  // This tap arrives while no Lua state exists. A subscription left from the closed state would be
  // called here, so getting past this frame is half of the test.
  Inject(GestureKind::SimpleTap);
  Frames();
  StartLua();
  Lua(R"(listen("OnClickEvent"))");
  Inject(GestureKind::SimpleTap, {}, {1, 2});
  Frames();
  EXPECT_THAT(Got(), ElementsAre("OnClickEvent(1.00, 2.00, 0.00)"));
}

}  // namespace
}  // namespace zt::camera

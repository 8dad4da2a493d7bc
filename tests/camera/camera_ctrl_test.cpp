// The world-map camera in the map view: placement and bounds at start, drags and the slide they
// leave, passive moves, pinch zoom, and taps and long taps cast onto the map.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "camera/map_camera_scene.hpp"
#include "platform/gestures/gesture_recognizer.hpp"
#include "platform/scene/euler.hpp"
#include "platform/scene/vector_math.hpp"

namespace zt::camera {
namespace {

using platform::GestureKind;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The default tolerance suits sums that go through rotations or many frames; checks on single
// steps pass a tighter 1e-6.
constexpr float kNear = 1e-4f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = kNear) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Where a ray from `from` along `dir` meets the plane y = 0.
glm::vec3 OnGround(glm::vec3 from, glm::vec3 dir) {
  // The factor is the ray length at which y reaches 0: from y = 10 with dir.y = -0.819 it is about
  // 12.21. A level direction has no such point, so dir.y must not be 0.
  return from + dir * (-from.y / dir.y);
}

using CameraCtrlTest = MapCameraScene;

TEST_F(CameraCtrlTest, StartPlacesTheMapCameraAndTakesTheBoundsFromTheMask) {
  // Both cameras begin in the opposite state to the one expected after the start, so the first two
  // checks cannot pass on the scene's own setup.
  standbyMove_->Owner().SetActive(true);
  mapVCamera_->Owner().SetActive(false);
  auto ctrl = StartController();

  EXPECT_TRUE(mapVCamera_->Owner().ActiveSelf());
  EXPECT_FALSE(standbyMove_->Owner().ActiveSelf());
  EXPECT_FALSE(standbyClose_->Owner().ActiveSelf());
  const auto& settings = platform::GestureRecognizer::Live()->Settings();
  EXPECT_FALSE(settings.enableTwist);
  EXPECT_FLOAT_EQ(settings.longTapTime, 0.2f);

  const glm::quat rotation = platform::EulerRotation({55, 0, 0});
  const glm::vec3 p(0, 10, -6.84f);
  ExpectNear(MapPosition(), p, 1e-6f);
  ExpectNear(RealCameraPosition(), p, 1e-6f);

  // The same sums over plain vectors: the ground under the centre and under the bottom-left corner.
  const glm::vec3 f = platform::Forward(rotation);
  const glm::vec3 c = OnGround(p, f);
  // The view is orthographic, so the corner ray runs parallel to the centre ray and only its
  // origin moves: 10 units down and 10 * 1080/1920 = 5.625 units left. It lands near (-5.625, 0,
  // -12.05).
  const glm::vec3 b = OnGround(
      p - (1080.0f / 1920.0f) * 10.0f * platform::Right(rotation) - 10.0f * platform::Up(rotation), f);
  const glm::vec3 half(50, 0, 50);
  // c - b, about (5.625, 0, 12.21), is half the ground in view. Adding p - c turns limits for the
  // point looked at into limits for the camera itself. On x that gives 5.625 - 50 = -44.375, on z
  // -7.00 + 12.21 - 50 = -44.79.
  ExpectNear(ctrl->CameraMin(), (p - c) + (c - b) - half);
  ExpectNear(ctrl->CameraMax(), (p - c) - (c - b) + half);
  ExpectNear(ctrl->CameraToMaskDis(), p - (c + 0.5f * f));

  // Fixed numbers back up the sums above, which share their rotation helpers with the platform and
  // would move along with a change there.
  ExpectNear(ctrl->CameraMin(), {-44.375f, 10, -44.79433f});
  ExpectNear(ctrl->CameraMax(), {44.375f, 10, 30.79018f});
  ExpectNear(ctrl->CameraToMaskDis(), {0, 10.40958f, -7.288864f});
}

TEST_F(CameraCtrlTest, DragsMoveAgainstTheFingerAfterDroppingTheFirstMovingStep) {
  auto ctrl = StartController();
  Listen(ctrl->mDragStartEvent, "start");
  Listen(ctrl->mDragEvent, "drag");
  const glm::vec3 start = MapPosition();

  // The second round shows that a new drag start brings the dropped step back; dropping it just
  // once per controller would pass the first round alone.
  for (int drag = 0; drag < 2; ++drag) {
    const glm::vec3 before = MapPosition();
    Report(GestureKind::DragStart, {0, 0});
    Report(GestureKind::Drag, {0, 0});  // no movement: not a step
    Report(GestureKind::Drag, {5, 0});
    ExpectNear(MapPosition(), before, 1e-6f);
    Report(GestureKind::Drag, {5, 0});
    // 5 pixels * 0.438 / 60 = 0.0365 units, negative because the camera goes against the finger.
    ExpectNear(MapPosition(), before + glm::vec3(-0.0365f, 0, 0), 1e-6f);
    Report(GestureKind::Drag, {5, 0});
    ExpectNear(MapPosition(), before + glm::vec3(-0.073f, 0, 0), 1e-6f);
    // Reading the record empties it, so both rounds expect the same three entries. Neither the
    // zero step nor the dropped one raises a drag event.
    EXPECT_THAT(Heard(), ElementsAre("start((0,0,0))", "drag((5,0,0))", "drag((5,0,0))")) << drag;
  }
  ExpectNear(MapPosition(), start + glm::vec3(-0.146f, 0, 0), 1e-5f);

  // Up the screen moves the camera down the mask's up axis.
  Report(GestureKind::DragStart);
  Report(GestureKind::Drag, {0, 5});
  Report(GestureKind::Drag, {0, 5});
  ExpectNear(MapPosition(), start + glm::vec3(-0.146f, 0, -0.0365f), 1e-5f);
}

TEST_F(CameraCtrlTest, ADragEndLeavesADecayingSlide) {
  struct Case {
    float movement;
    int frames;
    float distance;
  };
  // The speed starts at a tenth of the movement, at most 10, and loses 0.1 a frame before it moves
  // the camera. For 30 that is (2.9 + 2.8 + ... + 0.1) / 60 = 43.5 / 60 = 0.725 units; for 200 it
  // is 495 / 60 = 8.25.
  for (const Case& c : {Case{30, 31, 0.725f}, Case{200, 100, 8.25f}}) {
    auto ctrl = StartController();
    Listen(ctrl->mDragEndEvent, "end");
    Listen(ctrl->mSliderEndEvent, "slid");
    const glm::vec3 start = MapPosition();
    Report(GestureKind::DragStart);
    Report(GestureKind::DragEnd, {c.movement, 0});
    EXPECT_FLOAT_EQ(ctrl->SlideSpeed(), std::min(c.movement / 10.0f, 10.0f));
    int frames = 0;
    // The limit of 1000 frames makes a slide that does not end fail the count below instead of
    // hanging the test.
    while (ctrl->SlideSpeed() > 0 && frames < 1000) {
      Frames();
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.movement;
    ExpectNear(MapPosition(), start - glm::vec3(c.distance, 0, 0), 1e-4f);
    // Once stopped, the slide must neither creep on nor raise its end event again; the exact list
    // below would show a second one.
    Frames(10);
    ExpectNear(MapPosition(), start - glm::vec3(c.distance, 0, 0), 1e-4f);
    const std::string end = "end((" + std::to_string(static_cast<int>(c.movement)) + ",0,0))";
    EXPECT_THAT(Heard(), ElementsAre(end, "slid()")) << c.movement;
    ctrl->Owner().SetActive(false);
  }
}

TEST_F(CameraCtrlTest, ADragEndWithoutMovementOrANewDragStopsTheSlide) {
  for (GestureKind stop : {GestureKind::DragEnd, GestureKind::DragStart}) {
    auto ctrl = StartController();
    Listen(ctrl->mDragEndEvent, "end");
    Listen(ctrl->mSliderEndEvent, "slid");
    Report(GestureKind::DragEnd, {30, 0});
    Frames(3);
    // Both ways of stopping raise the slide's end event, but a drag end without movement raises no
    // drag end event of its own, so the list holds just the first.
    Report(stop, {0, 0});
    EXPECT_EQ(ctrl->SlideSpeed(), 0.0f);
    const glm::vec3 stopped = MapPosition();
    Frames(5);
    EXPECT_EQ(MapPosition(), stopped);
    EXPECT_THAT(Heard(), ElementsAre("end((30,0,0))", "slid()")) << GestureKindName(stop);
    ctrl->Owner().SetActive(false);
  }
}

TEST_F(CameraCtrlTest, ATapDuringASlideStopsItOnlyWhenItHitsTheMapLayers) {
  struct Case {
    int mapLayer;
    bool hits;
  };
  // The map object is moved between layers to show which ones the tap's ray accepts: 11 and 14
  // count as the map, 12 does not.
  for (const Case& c : {Case{11, true}, Case{14, true}, Case{12, false}}) {
    map_->Owner().SetLayer(c.mapLayer);
    auto ctrl = StartController();
    Listen(ctrl->mOnSimpleTapEvent, "tap");
    Report(GestureKind::DragEnd, {30, 0});
    Report(GestureKind::SimpleTap);
    const auto heard = Heard();
    if (c.hits) {
      EXPECT_EQ(ctrl->SlideSpeed(), 0.0f) << c.mapLayer;
      ASSERT_EQ(heard.size(), 1u) << c.mapLayer;
      EXPECT_THAT(heard[0], StartsWith("tap(("));
      // The event carries the speed from before the stop, 3 - 0.1 after one frame of sliding,
      // although the controller's own speed already reads 0.
      EXPECT_THAT(heard[0], EndsWith(",2.9,true)"));
    } else {
      // A miss leaves the slide running and raises nothing.
      EXPECT_FLOAT_EQ(ctrl->SlideSpeed(), 2.9f) << c.mapLayer;
      EXPECT_THAT(heard, IsEmpty()) << c.mapLayer;
    }
    ctrl->Owner().SetActive(false);
  }
}

TEST_F(CameraCtrlTest, MapTapsAreDebounced) {
  struct Case {
    int framesApart;
    int reported;
  };
  for (const Case& c : {Case{6, 1}, Case{12, 2}}) {
    auto ctrl = StartController();
    Listen(ctrl->mOnSimpleTapEvent, "tap");
    Report(GestureKind::SimpleTap);
    // Reporting the second tap takes one frame itself, hence the minus one. At 60 frames a second
    // the cases lie 0.1 s and 0.2 s apart, on either side of the debounce time.
    Frames(c.framesApart - 1);
    Report(GestureKind::SimpleTap);
    EXPECT_EQ(CountOf(Heard(), "tap"), c.reported) << c.framesApart;
    ctrl->Owner().SetActive(false);
  }
}

TEST_F(CameraCtrlTest, ALongTapRaisesItsTimerOnceAfterBeingHeldLongEnough) {
  struct Case {
    int heldFrames;
    int timerEvents;
  };
  // At 60 frames a second the holds last 0.25 s, 0.35 s and 1 s. The last one shows that the timer
  // does not repeat while the finger stays down.
  for (const Case& c : {Case{15, 0}, Case{21, 1}, Case{60, 1}}) {
    auto ctrl = StartController();
    Listen(ctrl->mOnLongTapEventStart, "start");
    Listen(ctrl->mOnLongTapEventTimer, "timer");
    Listen(ctrl->mOnLongTapEndEvent, "end");
    Report(GestureKind::LongTapStart, {0, 0}, {540, 960});
    for (int i = 0; i < c.heldFrames; ++i) Report(GestureKind::LongTap, {0, 0}, {100, 400});
    Report(GestureKind::LongTapEnd, {0, 0}, {100, 400});
    const auto heard = Heard();
    EXPECT_EQ(CountOf(heard, "start"), 1) << c.heldFrames;
    EXPECT_EQ(CountOf(heard, "timer"), c.timerEvents) << c.heldFrames;
    if (c.timerEvents > 0) {
      // The timer reports where the finger is now, not where the long tap began, with y counted
      // from the other edge of the screen: 1920 - 400 = 1520.
      EXPECT_THAT(heard, ::testing::Contains("timer((100,1520,0))"));
    }
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "end()");
    ctrl->Owner().SetActive(false);
  }
}

TEST_F(CameraCtrlTest, PinchesZoomWithinTheSizeLimits) {
  struct Case {
    GestureKind kind;
    float deltaPinch;
    float size;
  };
  // size = 10 + (1/60) * deltaPinch * 0.1 for a pinch in, minus for a pinch out.
  const Case cases[] = {
      {GestureKind::PinchIn, 60, 10.1f}, {GestureKind::PinchOut, 60, 9.9f}, {GestureKind::PinchIn, 3600, 15},
      {GestureKind::PinchOut, 5100, 2},  {GestureKind::PinchIn, 0, 10},
  };
  for (const Case& c : cases) {
    auto ctrl = StartController();
    Listen(ctrl->mOnPinchEvent, "pinch");
    // The size is set afresh for each case, since the expected values count from 10 and the case
    // before has changed the lens.
    mapVCamera_->GetLens().orthographicSize = 10;
    Inject(c.kind, 2, {540, 960}, {0, 0}, c.deltaPinch);
    Frames();
    // Two cases run into the limits: 3600 would give 10 + 6 = 16 and stays at 15, 5100 would give
    // 10 - 8.5 = 1.5 and stays at 2.
    EXPECT_NEAR(mapVCamera_->GetLens().orthographicSize, c.size, 1e-5f) << c.deltaPinch;
    EXPECT_EQ(CountOf(Heard(), "pinch"), c.deltaPinch == 0 ? 0 : 1) << c.deltaPinch;
    ctrl->Owner().SetActive(false);
  }
}

TEST_F(CameraCtrlTest, TwoFingerGesturesSwitchPinchingAndAPinchEndRenewsTheBounds) {
  auto ctrl = StartController();
  auto recognizer = platform::GestureRecognizer::Live();
  // Pinching is switched off first, so that the check after the two-finger touch proves the
  // controller turned it on.
  recognizer->Settings().enablePinch = false;
  Inject(GestureKind::TouchStart2Fingers, 2);
  Frames();
  EXPECT_TRUE(recognizer->Settings().enablePinch);
  Inject(GestureKind::PinchIn, 2, {540, 960}, {0, 0}, 3000);
  Frames();
  EXPECT_NEAR(mapVCamera_->GetLens().orthographicSize, 15, 1e-5f);
  EXPECT_NEAR(ctrl->CameraMin().x, -44.375f, 1e-4f);  // not during the pinch
  // The end of a pinch counts with one finger left, unlike the pinch steps. The new size gives
  // 0.5625 * 15 - 50 = -41.5625 as the least x.
  Inject(GestureKind::PinchEnd, 1);
  Frames();
  EXPECT_NEAR(ctrl->CameraMin().x, (1080.0f / 1920.0f) * 15 - 50, 1e-4f);
  EXPECT_NEAR(ctrl->CameraMax().x, 50 - (1080.0f / 1920.0f) * 15, 1e-4f);
  Inject(GestureKind::DragEnd2Fingers, 2);
  Frames();
  EXPECT_FALSE(recognizer->Settings().enablePinch);
  // One-finger pinch steps are no pinches.
  Inject(GestureKind::PinchOut, 1, {540, 960}, {0, 0}, 3000);
  Frames();
  EXPECT_NEAR(mapVCamera_->GetLens().orthographicSize, 15, 1e-5f);
}

TEST_F(CameraCtrlTest, PinchesOneAfterAnotherThroughTheRecognizerEachZoomAndRenewTheBounds) {
  struct Pinch {
    float spread;  // pixels the right finger moves in each of two steps, away from the left one
    float size;    // the lens size after the pinch
  };
  // Each step changes the finger distance by `spread`: size -= (1/60) * spread * 0.1.
  const Pinch pinches[] = {{60, 9.8f}, {60, 9.6f}, {-120, 10.0f}, {30, 9.9f}};
  auto ctrl = StartController();
  Listen(ctrl->mOnPinchEvent, "pinch");
  auto& input = engine().GetInput();
  // One controller serves the whole list and the lens is not reset, so the sizes build on each
  // other: 10, 9.8, 9.6, 10.0, 9.9.
  for (const Pinch& p : pinches) {
    SCOPED_TRACE(p.size);
    float right = 640;
    input.TouchDown(0, {340, 960});
    input.TouchDown(1, {right, 960});
    Frames();
    for (int step = 0; step < 2; ++step) {
      // Even the -120 pinch keeps the fingers in order: the right one goes from 640 to 400, still
      // 60 pixels from the left one at 340.
      right += p.spread;
      input.TouchMove(1, {right, 960});
      Frames();
    }
    input.TouchUp(0, {340, 960});
    input.TouchUp(1, {right, 960});
    Frames(2);
    EXPECT_NEAR(mapVCamera_->GetLens().orthographicSize, p.size, 1e-4f);
    EXPECT_EQ(CountOf(Heard(), "pinch"), 2);
    EXPECT_NEAR(ctrl->CameraMin().x, (1080.0f / 1920.0f) * p.size - 50, 1e-3f);
    EXPECT_NEAR(ctrl->CameraMax().x, 50 - (1080.0f / 1920.0f) * p.size, 1e-3f);
    // Pinching is off again after each round, so the next one works only if its two-finger touch
    // switches it back on.
    EXPECT_FALSE(platform::GestureRecognizer::Live()->Settings().enablePinch);
  }
}

TEST_F(CameraCtrlTest, APassiveMoveDriftsWithinTheBoundsUntilItsSpeedIsZero) {
  auto ctrl = StartController();
  ctrl->SetPassiveMoveSpeed(2);
  ctrl->SetPassiveMoveDir({1, 0, 0});
  Frames(60);
  EXPECT_NEAR(MapPosition().x, 2, 1e-4f);
  // A slide of 0.725 against it: both moves add up.
  Report(GestureKind::DragEnd, {30, 0});
  // Together with the frame that delivered the drag end this makes 60 frames: 2 more units of
  // drift, and enough time for the slide of 31 frames to finish.
  Frames(59);
  EXPECT_NEAR(MapPosition().x, 4 - 0.725f, 1e-4f);
  ctrl->SetExpediteMultiple(3);
  // The multiple scales the speed: 2 * 3 * 10 / 60 = 1 unit.
  Frames(10);
  EXPECT_NEAR(MapPosition().x, 5 - 0.725f, 1e-4f);
  // 600 frames would carry the camera another 60 units, so the bound at 44.375 has to stop it.
  Frames(600);
  EXPECT_FLOAT_EQ(MapPosition().x, 44.375f);
  ctrl->SetPassiveMoveDir({-1, 0, 0});
  ctrl->SetPassiveMoveSpeed(0);
  Frames(10);
  EXPECT_FLOAT_EQ(MapPosition().x, 44.375f);
}

TEST_F(CameraCtrlTest, CrossedBoundsKeepTheCameraAtTheMinimum) {
  mask_->SetSize({4, 4, 0});  // narrower than the view: minimum above maximum on x and z
  auto ctrl = StartController();
  ASSERT_GT(ctrl->CameraMin().x, ctrl->CameraMax().x);
  ASSERT_GT(ctrl->CameraMin().z, ctrl->CameraMax().z);
  for (glm::vec3 dir : {glm::vec3(1, 0, 1), glm::vec3(-1, 0, -1)}) {
    ctrl->SetPassiveMoveSpeed(1);
    ctrl->SetPassiveMoveDir(dir);
    Frames();
    // The minimum wins whichever way the camera drifts, so the upper limit has to be applied
    // before the lower one. With this mask x runs from 3.625 down to -3.625; the opposite order
    // would leave the camera at the maximum.
    EXPECT_EQ(MapPosition(), ctrl->CameraMin());
  }
}

TEST_F(CameraCtrlTest, FingersOnTheScreenDragAndHoldThroughTheRecognizer) {
  auto ctrl = StartController();
  Listen(ctrl->mDragEvent, "drag");
  Listen(ctrl->mDragEndEvent, "end");
  Listen(ctrl->mOnLongTapEventStart, "hold");
  Listen(ctrl->mOnLongTapEventTimer, "timer");
  auto& input = engine().GetInput();
  const glm::vec3 start = MapPosition();

  // Down, four moves of 20 pixels (the first starts the drag, the next is dropped), up moving.
  input.TouchDown(0, {540, 960});
  Frames();
  for (float x = 560; x <= 620; x += 20) {
    input.TouchMove(0, {x, 960});
    Frames();
  }
  input.TouchUp(0, {640, 960});
  Frames();
  EXPECT_THAT(Heard(), ElementsAre("drag((20,0,0))", "drag((20,0,0))", "end((20,0,0))"));
  // The two drag steps that counted moved the camera. The slide set by the release has not moved
  // it yet in this frame.
  EXPECT_NEAR(MapPosition().x, start.x - 2 * 20 * 0.438f / 60, 1e-5f);
  EXPECT_FLOAT_EQ(ctrl->SlideSpeed(), 2);
  // A slide from speed 2 lasts about 20 frames, so it is over before the next touch.
  Frames(30);

  // A resting finger starts a long tap after the 0.2 s the controller set, and its timer 0.3 s later.
  input.TouchDown(0, {100, 400});
  int held = 0;
  // Reading the record in the condition also removes the "hold" entry, which lets the checks below
  // expect an empty list and then the timer alone.
  for (; held < 30 && CountOf(Heard(), "hold") == 0; ++held) Frames();
  EXPECT_LE(held, 15);  // about 0.2 s after the touch, not the recogniser's own 1 s
  // 17 frames are 0.283 s, just short of the timer's 0.3 s; three more make 0.333 s.
  Frames(17);
  EXPECT_THAT(Heard(), IsEmpty());
  Frames(3);
  EXPECT_THAT(Heard(), ElementsAre("timer((100,1520,0))"));
  input.TouchUp(0, {100, 400});
  Frames();
}

}  // namespace
}  // namespace zt::camera

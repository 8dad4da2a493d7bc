// The world-map camera's cuts to the standby cameras and back: where they put the standby camera,
// how long the brain blends, which events arrive and how gesture handling pauses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "camera/map_camera_scene.hpp"
#include "platform/core/log_console.hpp"
#include "platform/scene/world_transform.hpp"

namespace zt::camera {
namespace {

using platform::GestureKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Starts cuts on the controller and follows them to their end: a cut places one of two standby
// cameras and makes it active, the brain blends the real camera towards it, and an arrival event
// is raised when the blend is over. Frames last 1/60 s, so the longest blend of half a second
// takes 30 of them. What the events report gathers in a list that Heard() empties, so an
// expectation covers what came since the last call. Positions are compared by component with a
// tolerance, as they are rounded results of the camera's geometry.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Both arrival events are recorded from the start, so a test that expects an empty list also rules
// out a late or repeated arrival.
class CameraCutTest : public MapCameraScene {
 protected:
  CameraCutTest() {
    ctrl = StartController();
    Listen(ctrl->mCutCamEndEvent, "moveEnd");
    Listen(ctrl->mCutCloseEndEvent, "closeEnd");
  }
  // Runs frames until `name` is heard (at most a second); what else was heard is dropped.
  int FramesUntilHeard(const std::string& name) {
    for (int frame = 1; frame <= 60; ++frame) {
      Frames();
      if (CountOf(Heard(), name) > 0) return frame;
    }
    return -1;
  }
  glm::vec3 StandbyPosition(const platform::Handle<platform::VirtualCamera>& camera) const {
    return platform::WorldPosition(camera->Owner());
  }

  platform::Handle<CameraCtrl> ctrl;
};

TEST_F(CameraCutTest, AMoveCutBlendsForAFifthOfItsDistanceUpToHalfASecond) {
  const glm::vec3 real = RealCameraPosition();
  const glm::vec3 dis = ctrl->CameraToMaskDis();
  const float rise = dis.y - real.y;
  for (float distance : {1.0f, 2.0f, 2.5f, 4.0f}) {
    // A point whose framing position lies `distance` from the real camera.
    ctrl->ToMoveVCam(std::sqrt(distance * distance - rise * rise), real.z - dis.z);
    // A distance of 2 gives 0.4 s and 2.5 gives exactly 0.5 s; 4 would give 0.8 s and is capped.
    EXPECT_NEAR(brain_->DefaultBlendTime(), std::min(distance / 5, 0.5f), 1e-4f) << distance;
  }
}

TEST_F(CameraCutTest, TheStandbyCamerasTakeTurnsWhateverTheCut) {
  const std::vector<std::function<void()>> cuts = {
      [&] { ctrl->ToMoveVCam(1, 1); },
      [&] { ctrl->ToCloseViewVCam(2, 2); },
      [&] { ctrl->ToCloseViewVCam(); },
      [&] { ctrl->SceneOffsetToMapOffset(0, 0); },
  };
  // The first cut after the start takes standbyClose and the next standbyMove, whichever operation
  // asks. A camera's name thus says nothing about the kind of cut it shows, and later tests count
  // the cuts to know where to look.
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    cuts[i]();
    const bool close = i % 2 == 0;
    EXPECT_EQ(ctrl->CurVCamera(), close ? standbyClose_ : standbyMove_) << i;
    EXPECT_EQ(standbyClose_->Owner().ActiveSelf(), close) << i;
    EXPECT_EQ(standbyMove_->Owner().ActiveSelf(), !close) << i;
    EXPECT_TRUE(mapVCamera_->Owner().ActiveSelf()) << i;
    Frames();
  }
}

TEST_F(CameraCutTest, AMoveCutFramesThePointWithTheMapsLensAndReportsItsArrivalOnce) {
  mapVCamera_->GetLens().orthographicSize = 12;
  ctrl->ToMoveVCam(3, 4);
  // The point (3, 4) is in map coordinates x and z; the camera stands 10.40958 above it and
  // 7.288864 back along z.
  const glm::vec3 target(3, 10.40958f, 4 - 7.288864f);
  ExpectNear(StandbyPosition(standbyClose_), target);
  EXPECT_EQ(standbyClose_->GetLens().orthographicSize, 12);
  EXPECT_FALSE(ctrl->IsMapVCamera());

  // More than one frame shows that the camera blends and does not jump.
  EXPECT_GT(FramesUntilHeard("moveEnd"), 1);
  EXPECT_EQ(RealCameraPosition(), StandbyPosition(standbyClose_));
  EXPECT_EQ(realCamera_->Settings().orthographicSize, 12);
  Frames(30);
  EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(CameraCutTest, AMoveViewTapsOnEveryTouchDownAndDriftsButDoesNotDrag) {
  Listen(ctrl->mOnSimpleTapEvent, "tap");
  Listen(ctrl->mClickUIEvent, "ui");
  Listen(ctrl->mDragEvent, "drag");
  ctrl->ToMoveVCam(0, 0);
  FramesUntilHeard("moveEnd");

  const glm::vec3 before = MapPosition();
  // In this view a touch down is already a tap, with speed 0 and false for the map flag. The
  // simple tap reported below must add nothing, so three are expected and not four.
  for (int i = 0; i < 3; ++i) Report(GestureKind::TouchDown);
  Report(GestureKind::DragStart);
  Report(GestureKind::Drag, {5, 0});
  Report(GestureKind::Drag, {5, 0});
  Report(GestureKind::SimpleTap);  // the map view's tap
  Report(GestureKind::OverUIElement);
  ctrl->OnClickUI();
  const auto heard = Heard();
  ASSERT_EQ(CountOf(heard, "tap"), 3);
  EXPECT_THAT(heard[0], ::testing::EndsWith(",0,false)"));
  // One comes from the gesture over the interface, the other from the direct call.
  EXPECT_EQ(CountOf(heard, "ui"), 2);
  EXPECT_EQ(CountOf(heard, "drag"), 0);
  EXPECT_EQ(MapPosition(), before);

  // The passive drift moves the map camera even while a standby camera is shown: 2 units per
  // second for 60 frames.
  ctrl->SetPassiveMoveSpeed(2);
  ctrl->SetPassiveMoveDir({1, 0, 0});
  Frames(60);
  EXPECT_NEAR(MapPosition().x, before.x + 2, 1e-4f);
}

TEST_F(CameraCutTest, CloseCutsZoomToEightAtTheirPointOrTheLastCutsPosition) {
  // Right after start no cut has stored a position.
  ctrl->ToCloseViewVCam();
  ExpectNear(StandbyPosition(standbyClose_), {0, 0, 0});
  EXPECT_EQ(standbyClose_->GetLens().orthographicSize, 8);

  ctrl->ToCloseViewVCam(3, 4);
  // A close cut stands a further 3.8 back than a move cut: 7.288864 + 3.8 = 11.08886.
  ExpectNear(StandbyPosition(standbyMove_), {3, 10.40958f, 4 - 11.08886f});
  EXPECT_EQ(standbyMove_->GetLens().orthographicSize, 8);
  EXPECT_EQ(brain_->DefaultBlendTime(), 0.5f);

  ctrl->ToMoveVCam(5, 6);
  ctrl->ToCloseViewVCam();
  // The position stored by the move cut is taken over as it is, without the extra 3.8.
  ExpectNear(StandbyPosition(standbyMove_), {5, 10.40958f, 6 - 7.288864f});
}

TEST_F(CameraCutTest, AScreenOffsetFramesTheMapPointUnderItOrTheOrigin) {
  struct Case {
    glm::vec2 offset;
    glm::vec3 standby;
  };
  const Case cases[] = {
      {{0, 0}, {0, 10.40958f, -7.12679f}},       // the ground under the screen centre
      {{10000, 0}, {0, 10.40958f, -7.288864f}},  // off the map: the point (0, 0)
  };
  for (const Case& c : cases) {
    ctrl->SceneOffsetToMapOffset(c.offset.x, c.offset.y);
    ExpectNear(StandbyPosition(ctrl->CurVCamera()), c.standby);
    // Returns to the map view without running a frame, so the real camera has not moved when the
    // next offset is tried. The standby cameras still take turns, which is why the position is
    // read from CurVCamera().
    ctrl->ToMapCamera(false);
  }
}

TEST_F(CameraCutTest, APointOffTheMaskLogsTheErrorOnceAndCutsToThePointPlusTheOffset) {
  platform::Console().ClearEntries();
  // The x of 500 lies beyond the mask. The cut still takes place, from the point and the stored
  // offset, so a missing hit costs an error line but does not leave the view where it was.
  ctrl->ToMoveVCam(500, 0);
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Error),
              ElementsAre(CameraCtrl::kNoMaskHitLine));
  ExpectNear(StandbyPosition(standbyClose_), glm::vec3(500, 0, 0) + ctrl->CameraToMaskDis());
}

TEST_F(CameraCutTest, ACloseCutPausesGesturesUntilAfterItsArrival) {
  Listen(ctrl->mOnSimpleTapEvent, "tap");
  ctrl->ToCloseViewVCam(3, 4);
  // Gestures are ignored during the blend ...
  std::vector<std::string> heard;
  // Each report runs a frame, so there is a touch in every frame of the blend. The list may hold
  // nothing but the arrival at the end.
  for (int frame = 0; frame < 60 && CountOf(heard, "closeEnd") == 0; ++frame) {
    Report(GestureKind::TouchDown);
    for (auto& h : Heard()) heard.push_back(h);
  }
  ASSERT_THAT(heard, ElementsAre("closeEnd()"));
  EXPECT_EQ(RealCameraPosition(), StandbyPosition(standbyClose_));
  EXPECT_EQ(realCamera_->Settings().orthographicSize, 8);
  // ... and for 0.3 s after the arrival.
  for (int i = 0; i < 15; ++i) Report(GestureKind::TouchDown);
  EXPECT_THAT(Heard(), IsEmpty());
  EXPECT_TRUE(ctrl->IsCutCloseCam());
  Frames(5);
  EXPECT_FALSE(ctrl->IsCutCloseCam());
  Report(GestureKind::TouchDown);
  EXPECT_THAT(Heard(), ElementsAre(::testing::StartsWith("tap(")));
}

TEST_F(CameraCutTest, ANewCloseCutWithinThePauseKeepsItsPauseAndItsOwnArrival) {
  ctrl->ToCloseViewVCam(0, 0);
  ASSERT_GT(FramesUntilHeard("closeEnd"), 0);
  Frames(5);
  ctrl->ToCloseViewVCam(5, 5);
  // The first pause would end 18 frames after its arrival, and 5 + 20 = 25 have passed. It must
  // not release the gestures while the second cut is under way.
  Frames(20);  // past the first cut's renewal time
  EXPECT_TRUE(ctrl->IsCutCloseCam());
  ASSERT_GT(FramesUntilHeard("closeEnd"), 0);
  EXPECT_TRUE(ctrl->IsCutCloseCam());
  Frames(60);
  // Each cut reports its arrival once, so nothing more may come after the second.
  EXPECT_THAT(Heard(), IsEmpty());
  EXPECT_FALSE(ctrl->IsCutCloseCam());
}

TEST_F(CameraCutTest, ACutSupersedesTheOneUnderWay) {
  struct Case {
    const char* name;
    std::function<void()> first;
    std::function<void()> second;
    std::vector<std::string> heard;
  };
  // The first cut goes far away, so that five frames later its blend is still running. The arrival
  // of the replaced cut must not be heard; a return to the map raises neither of the two events.
  const std::vector<Case> cases = {
      {"close during a move blend",
       [&] { ctrl->ToMoveVCam(10, 10); },
       [&] { ctrl->ToCloseViewVCam(0, 0); },
       {"closeEnd()"}},
      {"move during a close blend",
       [&] { ctrl->ToCloseViewVCam(10, 10); },
       [&] { ctrl->ToMoveVCam(0, 0); },
       {"moveEnd()"}},
      {"map during a close blend",
       [&] { ctrl->ToCloseViewVCam(10, 10); },
       [&] { ctrl->ToMapCamera(false); },
       {}},
      {"map during a move blend", [&] { ctrl->ToMoveVCam(10, 10); }, [&] { ctrl->ToMapCamera(false); }, {}},
  };
  for (const Case& c : cases) {
    c.first();
    Frames(5);
    c.second();
    // Ninety frames are 1.5 s, enough for the longest blend and the pause of 0.3 s after it, so a
    // stray arrival would have time to show.
    Frames(90);
    EXPECT_THAT(Heard(), ::testing::ElementsAreArray(c.heard)) << c.name;
    ctrl->ToMapCamera(false);
    Frames(90);
    Heard();
  }
}

TEST_F(CameraCutTest, BackToTheMapDuringACloseBlendDragsFromTheNextFrame) {
  ctrl->ToCloseViewVCam(10, 10);
  Frames(5);
  ctrl->ToMapCamera(false);
  EXPECT_TRUE(ctrl->IsMapVCamera());
  EXPECT_FALSE(standbyClose_->Owner().ActiveSelf());
  const glm::vec3 before = MapPosition();
  Report(GestureKind::DragStart);
  Report(GestureKind::Drag, {5, 0});
  Report(GestureKind::Drag, {5, 0});
  // The first drag is dropped and the second moves the map by 5 x 0.438 / 60 = 0.0365 against the
  // finger. A pause left over from the close cut would make this 0.
  ExpectNear(MapPosition(), before + glm::vec3(-0.0365f, 0, 0), 1e-6f);
}

TEST_F(CameraCutTest, FollowingBackLeavesTheMapCameraAtTheCloseViewWithItsOwnLens) {
  ctrl->ToCloseViewVCam(3, 4);
  ASSERT_GT(FramesUntilHeard("closeEnd"), 0);
  ctrl->ToMapCamera(true);
  EXPECT_EQ(MapPosition(), ctrl->CloseViewV3());
  ExpectNear(MapPosition(), {3, 10.40958f, 4 - 11.08886f});
  // The map camera takes over the place of the close view but not its size of 8, so the blend that
  // follows changes the size back to 10.
  EXPECT_EQ(mapVCamera_->GetLens().orthographicSize, 10);
  EXPECT_FALSE(standbyClose_->Owner().ActiveSelf());
  EXPECT_FALSE(standbyMove_->Owner().ActiveSelf());
  EXPECT_FALSE(ctrl->IsCutCloseCam());
  Frames(60);
  EXPECT_EQ(RealCameraPosition(), ctrl->CloseViewV3());
  EXPECT_EQ(realCamera_->Settings().orthographicSize, 10);
}

TEST_F(CameraCutTest, ARayToTheMapMeasuresYFromTheTop) {
  struct Case {
    int mapLayer;
    bool hits;
  };
  // Layer 11 is the one in the mask 0x800, which is 1 << 11. On layer 14 the same ray must pass
  // the map.
  for (const Case& c : {Case{11, true}, Case{14, false}}) {
    map_->Owner().SetLayer(c.mapLayer);
    auto hit = ctrl->OnRayToMap(200, 300);
    ASSERT_EQ(hit.has_value(), c.hits) << c.mapLayer;
    if (!hit) continue;
    // The expected hit is cast directly, with y counted from the bottom: 1920 - 300 = 1620. The
    // two rays are then the same, so the points can be compared exactly.
    auto expected = platform::Physics::Raycast(realCamera_->ScreenPointToRay(200, 1920 - 300), 5000, 0x800);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(hit->point, expected->point);
    EXPECT_EQ(hit->collider, map_);
  }
}

}  // namespace
}  // namespace zt::camera

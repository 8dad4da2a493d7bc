// The recogniser from touches and injected records: which gestures a finger sequence reports, in
// which order, with which finger counts, and how handlers are kept and guarded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/gestures/gesture_recognizer.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physics_2d.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

using ::testing::ElementsAreArray;

// Lists every report as "<kind>/<fingers>" on every event; the log outlives the engine.
struct GestureLog {
  // The short texts serve the order checks; the full records, filled by the same handler, serve
  // checks on positions, deltas and picked objects.
  std::vector<std::string> log;
  std::vector<Gesture> records;
};

// The order of the bases matters: GestureLog is built before EngineTest and destroyed after it, so
// a handler that fires while the engine is taken down still has its vectors.
class RecognizerTest : public GestureLog, public testing::EngineTest {
 protected:
  RecognizerTest() {
    // One handler per gesture kind, all registered under this fixture's address, which is the key
    // the destructor uses to find them again.
    for (int k = 0; k < kGestureKindCount; ++k)
      GestureRecognizer::On(static_cast<GestureKind>(k)).Add(this, [this](const Gesture& g) {
        log.push_back(std::string(GestureKindName(g.kind)) + "/" + std::to_string(g.fingerCount));
        records.push_back(g);
      });
    recognizer = GameObject::Create("touch")->AddComponent<GestureRecognizer>();
  }
  // On is reached without a recognizer instance, and the handlers capture this fixture, so they
  // must be gone before it is. Remove takes off one registration per call and returns false when
  // none is left, hence the loop.
  ~RecognizerTest() override {
    for (int k = 0; k < kGestureKindCount; ++k)
      while (GestureRecognizer::On(static_cast<GestureKind>(k)).Remove(this)) {
      }
  }
  InputState& In() { return engine().GetInput(); }
  Handle<GestureRecognizer> recognizer;
};

struct TouchCase {
  const char* name;
  std::vector<std::function<void(InputState&)>> frames;  // one per frame, before it runs
  std::vector<std::string> expected;
};

// The returned step holds its own copies of the id and point, so it can be stored in a case and
// run later.
auto Down(int id, glm::vec2 p) {
  return [=](InputState& s) { s.TouchDown(id, p); };
}
auto Move(int id, glm::vec2 p) {
  return [=](InputState& s) { s.TouchMove(id, p); };
}
auto Up(int id, glm::vec2 p) {
  return [=](InputState& s) { s.TouchUp(id, p); };
}
// Puts two steps into the same frame, which two separate entries in the frames list cannot do.
auto Both(std::function<void(InputState&)> a, std::function<void(InputState&)> b) {
  return [=](InputState& s) {
    a(s);
    b(s);
  };
}

// The expected lists cover a whole sequence without marking frames, so they check overall order.
// In the drag case, the 30 pixel move gives DragStart and the next move Drag. In the two-finger
// case, both fingers first move 50 pixels together, keeping their distance at 100, so no pinch is
// reported. Then finger 1 alone moves 20 pixels, which widens the distance and gives Pinch and
// PinchOut beside the Drag.
TEST_F(RecognizerTest, FingerSequencesReportTheirGestures) {
  const std::vector<TouchCase> cases = {
      {"tap",
       {Down(0, {100, 100}), Up(0, {102, 101})},
       {"TouchStart/1", "TouchDown/1", "TouchUp/1", "SimpleTap/1"}},
      {"double tap",
       {Down(0, {100, 100}), Up(0, {100, 100}), Down(0, {101, 100}), Up(0, {101, 100})},
       {"TouchStart/1", "TouchDown/1", "TouchUp/1", "SimpleTap/1", "TouchStart/1", "TouchDown/1", "TouchUp/1",
        "DoubleTap/1"}},
      {"drag",
       {Down(0, {100, 100}), Move(0, {130, 100}), Move(0, {140, 100}), Up(0, {140, 100})},
       {"TouchStart/1", "TouchDown/1", "TouchDown/1", "DragStart/1", "TouchDown/1", "Drag/1", "TouchUp/1",
        "DragEnd/1"}},
      {"two-finger drag and pinch",
       {Both(Down(0, {100, 100}), Down(1, {200, 100})), Both(Move(0, {100, 150}), Move(1, {200, 150})),
        Move(1, {220, 150}), Up(0, {100, 150}), Up(1, {220, 150})},
       {"TouchStart2Fingers/2", "TouchDown/2", "TouchDown/2", "DragStart/2", "TouchDown/2", "Drag/2",
        "Pinch/2", "PinchOut/2", "PinchEnd/1", "TouchUp/2", "DragEnd/2", "DragEnd2Fingers/2"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    log.clear();
    for (const auto& act : k.frames) {
      act(In());
      Step();
    }
    Step(12);  // past the double-tap time, so cases do not join
    // Compared after the extra frames, so a gesture reported late, such as a second tap report,
    // would fail its own case.
    EXPECT_THAT(log, ElementsAreArray(k.expected));
  }
}

TEST_F(RecognizerTest, ARestingFingerStartsALongTapAfterTheLongTapTime) {
  // A held finger reports TouchDown again and again, so those entries are dropped to leave only
  // the gestures that mark a change. The list is taken by value, which keeps the log itself whole.
  auto without = [](std::vector<std::string> all) {
    std::erase(all, "TouchDown/1");
    return all;
  };
  In().TouchDown(0, {50, 50});
  Step(20);  // 0.67 s
  EXPECT_THAT(without(log), ElementsAreArray({"TouchStart/1"}));
  // With the 20 frames before, the finger has now rested for 35 frames, about 1.17 s, which is
  // past the long-tap time.
  Step(15);
  In().TouchUp(0, {50, 50});
  Step();
  auto seen = without(log);
  // Four entries are the least that make sense here: TouchStart, LongTapStart, TouchUp and
  // LongTapEnd. The check also has to come first because the lines below index from both ends.
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[1], "LongTapStart/1");
  // Covers only the entries between LongTapStart and the last two. Writing i + 2 on the left
  // avoids subtracting from an unsigned size.
  for (std::size_t i = 2; i + 2 < seen.size(); ++i) EXPECT_EQ(seen[i], "LongTap/1");
  EXPECT_EQ(seen[seen.size() - 2], "TouchUp/1");
  EXPECT_EQ(seen.back(), "LongTapEnd/1");  // and no tap
}

TEST_F(RecognizerTest, TheFramesGesturesAreThoseReportedInItAndTheCurrentIsTheLast) {
  // Reads the static frame list afresh at each call, so its result depends on which Step ran last.
  auto kinds = [] {
    std::vector<std::string> all;
    for (const auto& g : GestureRecognizer::FrameGestures()) all.emplace_back(GestureKindName(g.kind));
    return all;
  };
  EXPECT_FALSE(GestureRecognizer::Current());
  In().TouchDown(0, {10, 20});
  Step();
  In().TouchUp(0, {10, 20});
  Step();
  auto current = GestureRecognizer::Current();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->kind, GestureKind::SimpleTap);
  EXPECT_EQ(current->position, glm::vec2(10, 20));
  EXPECT_THAT(kinds(), ElementsAreArray({"TouchUp", "SimpleTap"}));
  // A frame without touches empties both the frame list and the current gesture; neither keeps the
  // tap of the frame before.
  Step();
  EXPECT_FALSE(GestureRecognizer::Current());
  EXPECT_THAT(kinds(), ::testing::IsEmpty());

  // A second finger landing, then both lifting off a pinch: several gestures in one frame.
  In().TouchDown(0, {100, 100});
  In().TouchDown(1, {200, 100});
  Step();
  // Both fingers land before the same frame, so one two-finger start is reported and no one-finger
  // start comes first.
  EXPECT_THAT(kinds(), ElementsAreArray({"TouchStart2Fingers", "TouchDown"}));
  // Widens the distance from 100 to 120, which starts the pinch whose PinchEnd is expected at the
  // lift.
  In().TouchMove(1, {220, 100});
  Step();
  In().TouchUp(0, {100, 100});
  In().TouchUp(1, {220, 100});
  Step();
  EXPECT_THAT(kinds(), ElementsAreArray({"PinchEnd", "TouchUp", "DragEnd2Fingers"}));
}

// The finger distance goes 100, 103, 110, 106. The step to 103 reports nothing, and the first
// pinch then gives 10, measured from 100 and not from 103. The next step is -4: smaller than the
// threshold, but reported because the pinch is already running. Pinch keeps the sign, while
// PinchOut and PinchIn carry the size alone.
TEST_F(RecognizerTest, PinchStepsAreSignedThenGivenAsMagnitude) {
  In().TouchDown(0, {100, 100});
  In().TouchDown(1, {200, 100});
  Step();
  In().TouchMove(1, {203, 100});  // below the 5 pixels: no pinch yet
  Step();
  In().TouchMove(1, {210, 100});
  Step();
  In().TouchMove(1, {206, 100});
  Step();
  std::vector<std::pair<std::string, float>> pinches;
  for (const auto& g : records)
    if (g.kind == GestureKind::Pinch || g.kind == GestureKind::PinchIn || g.kind == GestureKind::PinchOut)
      pinches.emplace_back(std::string(GestureKindName(g.kind)), g.deltaPinch);
  EXPECT_THAT(pinches, ElementsAreArray(std::vector<std::pair<std::string, float>>{
                           {"Pinch", 10}, {"PinchOut", 10}, {"Pinch", -4}, {"PinchIn", 4}}));
}

TEST_F(RecognizerTest, InjectedRecordsAreReportedAtTheNextInputPhase) {
  Gesture swipe{GestureKind::SwipeEnd, 1, {5, 6}, {1, 2}, 0.25f, 0, {}};
  // Inject only queues the record: the log stays empty until Step runs the frame that reports it.
  recognizer->Inject(swipe);
  EXPECT_TRUE(log.empty());
  Step();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].kind, GestureKind::SwipeEnd);
  EXPECT_EQ(records[0].deltaPosition, glm::vec2(1, 2));
  EXPECT_EQ(records[0].deltaTime, 0.25f);
  // The switch holds back both sources, the injected record and the real touch, so the count stays
  // at the one record from before.
  recognizer->Settings().enabled = false;
  recognizer->Inject(swipe);
  In().TouchDown(0, {1, 1});
  Step();
  EXPECT_EQ(records.size(), 1u);  // switched off: nothing reaches anybody
}

TEST_F(RecognizerTest, AutoSelectPicksTheNearestObjectOnThe3DMask) {
  auto camera = GameObject::Create("cam")->AddComponent<Camera>();
  camera->Settings().orthographic = true;
  auto near = GameObject::Create("near");
  near->GetTransform().localPosition = {0, 0, 10};
  near->AddComponent<BoxCollider>();
  // Only the near box is put on layer 8, so a mask can leave it out while the far box stays
  // pickable.
  near->SetLayer(8);
  auto far = GameObject::Create("far");
  far->GetTransform().localPosition = {0, 0, 20};
  far->AddComponent<BoxCollider>();
  recognizer->AddCamera(camera, false);
  recognizer->Settings().autoSelect = true;
  // This screen point has to map onto the boxes, which are both centred on world x and y 0 and
  // differ only in depth.
  const Gesture tap{GestureKind::SimpleTap, 1, {540, 960}, {}, 0, 0, {}};
  // Mask -1 has every bit set and gives the near box; ~(1 << 8) clears just the bit for layer 8,
  // so the pick passes on to the far one; 0 allows nothing. The empty handle is written with its
  // type because all pairs in a braced list must have the same type.
  for (auto [mask, expected] :
       {std::pair{-1, near}, std::pair{~(1 << 8), far}, std::pair{0, Handle<GameObject>()}}) {
    recognizer->Settings().pickableLayers3D = mask;
    records.clear();
    recognizer->Inject(tap);
    Step();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].pickedObject, expected) << mask;
  }
}

TEST_F(RecognizerTest, TwoDPickingFindsABoxHoldingTheFingersWorldPoint) {
  auto camera = GameObject::Create("cam")->AddComponent<Camera>();
  camera->Settings().orthographic = true;
  // The camera stands at z -10, so the box at z 0 is 10 away and the one at z 5 is 15 away, which
  // makes front the nearer.
  camera->Owner().GetTransform().localPosition = {0, 0, -10};
  auto flat = [](const char* name, float z, int layer) {
    auto object = GameObject::Create(name);
    object->GetTransform().localPosition = {0, 0, z};
    object->SetLayer(layer);
    object->AddComponent<BoxCollider2D>();
    return object;
  };
  auto front = flat("front", 0, 8);
  auto back = flat("back", 5, 0);
  // Stands 3 units to the side and is expected in no case: a box must hold the finger's point to
  // be picked, however near it is.
  auto aside = GameObject::Create("aside");
  aside->GetTransform().localPosition = {3, 0, 0};
  aside->AddComponent<BoxCollider2D>();
  recognizer->AddCamera(camera, false);
  recognizer->Settings().autoSelect = true;
  const Gesture tap{GestureKind::SimpleTap, 1, {540, 960}, {}, 0, 0, {}};
  struct Case {
    const char* name;
    bool on;
    int mask;
    Handle<GameObject> expected;
  };
  const Case cases[] = {
      {"2D picking off", false, -1, {}},
      {"every layer: the nearer", true, -1, front},
      {"layer 8 alone", true, 1 << 8, front},
      {"layer 0 alone", true, 1, back},
      {"no layer", true, 0, {}},
  };
  for (const Case& c : cases) {
    // Settings are changed between injections on the same recognizer; each Step picks with the
    // values in force at that time.
    recognizer->Settings().enable2DPicking = c.on;
    recognizer->Settings().pickableLayers2D = c.mask;
    records.clear();
    recognizer->Inject(tap);
    Step();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].pickedObject, c.expected) << c.name;
  }

  // A 3D box under the finger comes first.
  auto solid = GameObject::Create("solid");
  solid->GetTransform().localPosition = {0, 0, 20};
  solid->AddComponent<BoxCollider>();
  records.clear();
  recognizer->Inject(tap);
  Step();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].pickedObject, solid);
}

TEST_F(RecognizerTest, HandlersRunPerRegistrationAndAreGuarded) {
  GestureEvent& taps = GestureRecognizer::On(GestureKind::SimpleTap);
  int a = 0, b = 0;
  // Used only for their addresses, which serve as two distinct registration keys.
  int keyA = 0, keyB = 0;
  taps.Add(&keyA, [&](const Gesture&) { ++a; });
  taps.Add(&keyA, [&](const Gesture&) { ++a; });
  // Stands before the last handler on purpose: b reaching 1 shows that an exception is written to
  // the console and does not stop the handlers after it.
  taps.Add(&keyB, [&](const Gesture&) { throw std::runtime_error("handler failed"); });
  taps.Add(&keyB, [&](const Gesture&) { ++b; });
  recognizer->Inject({GestureKind::SimpleTap, 1, {}, {}, 0, 0, {}});
  Step();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  EXPECT_THAT(Console().Messages(LogType::Exception), ElementsAreArray({"runtime_error: handler failed"}));
  // Takes off one of the two registrations under keyA, so one is still counted afterwards.
  EXPECT_TRUE(taps.Remove(&keyA));
  EXPECT_EQ(taps.Count(&keyA), 1u);
  // Takes off the keyA entries first, then those of keyB. The handlers refer to locals of this
  // test, so none may stay on the shared event after it ends.
  while (taps.Remove(&keyA) || taps.Remove(&keyB)) {
  }
  EXPECT_FALSE(taps.Remove(&keyA));
}

TEST_F(RecognizerTest, LiveAndCurrentCreateNothingAndOneRecognizerIsLive) {
  EXPECT_EQ(GestureRecognizer::Live(), recognizer);
  auto second = GameObject::Create("second")->AddComponent<GestureRecognizer>();
  EXPECT_EQ(GestureRecognizer::Live(), recognizer);
  second->Inject({GestureKind::SimpleTap, 1, {}, {}, 0, 0, {}});
  Step();
  EXPECT_TRUE(records.empty());  // the idle one reports nothing
  DestroyImmediate(recognizer->Owner());
  // The place is not handed to the second recognizer at once. The single object left in the scene
  // is that second one, so asking for the live recognizer has not created another.
  EXPECT_FALSE(GestureRecognizer::Live());
  EXPECT_EQ(engine().GetScene().AllObjects().size(), 1u);
}

}  // namespace
}  // namespace zt::platform

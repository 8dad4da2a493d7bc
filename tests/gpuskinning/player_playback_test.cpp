// The animation player: frame indices of looping and one-shot clips, starts and restarts,
// cross-fades through the blend states, events, root motion and joints against GLM, and what
// culling modes let through.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "animation_bundles.hpp"
#include "gpuskinning/gpu_skin_player.hpp"
#include "gpuskinning/gpu_skin_player_mono_manager.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/random.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/world_transform.hpp"
#include "skin_fixture.hpp"
#include "support/engine_fixture.hpp"

namespace zt::gpuskinning {
namespace {

using State = GpuSkinPlayerResources::MaterialState;

::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b) {
  if (glm::all(glm::epsilonEqual(a, b, 1e-5f))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}
::testing::AssertionResult Near(glm::quat a, glm::quat b) {
  // A quaternion and its negation are the same rotation, so the sign of the dot product is
  // dropped. The limit of 1 - 1e-5 lets two rotations differ by about half a degree.
  if (std::abs(glm::dot(a, b)) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ";
}

// A turn of +90 degrees takes +z to +x, which is the direction the root motion expectations below
// rely on.
glm::quat AboutY(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// Tests first change anim_, then call MakePlayer, which sends it through a bundle, registers it
// and builds a player on a fresh object. Changes made after that reach the running player
// directly, which some tests use to set values in mid-play.
class PlayerTest : public zt::testing::EngineTest {
 protected:
  // Three clips at 30 fps replace the default ones. The last argument of Clip is the clip's pixel
  // segmentation, so 1, 2 and 3 tell in the block which clip was written.
  PlayerTest() {
    anim_->clips.clear();
    anim_->clips.push_back(testing::Clip("loop", 30, 4, false, 1));  // 1.0 s at 30 fps
    anim_->clips[0].wrapMode = static_cast<int>(GpuSkinWrapMode::Loop);
    // 0.99 s at 30 fps is 29.7 frames, cut to 29 whole ones, so the last valid index is 28. The
    // end of the clip thus lies between two frame times, which the one-shot tests use.
    anim_->clips.push_back(testing::Clip("once", 29, 4, false, 2));
    anim_->clips[1].length = 0.99f;  // F = 29
    anim_->clips.push_back(testing::Clip("other", 30, 4, false, 3));
    anim_->clips[2].wrapMode = static_cast<int>(GpuSkinWrapMode::Loop);
  }
  // The animation as set up so far goes through its bundle first.
  GpuSkinPlayerResources* Register(std::shared_ptr<platform::Material> shadow = nullptr) {
    // After this anim_ holds the animation read back from the bundle. References to clips taken
    // before the call must not be used to steer the player, and the raw data is built from the
    // loaded animation too.
    bundles_.Load(anim_);
    GpuSkinPlayerResources* res = nullptr;
    manager_.Register(anim_, mesh_, mtrl_, shadow, testing::RawData(*anim_), &link_, res);
    return res;
  }
  // Each call makes a new object and player, so a test that loops over cases starts each one at
  // the origin with an empty property block.
  GpuSkinPlayer& MakePlayer(std::shared_ptr<platform::Material> shadow = nullptr) {
    GpuSkinPlayerResources* res = Register(std::move(shadow));
    object_ = platform::GameObject::Create("unit");
    player_ = std::make_unique<GpuSkinPlayer>(object_, res);
    return *player_;
  }
  // The frame index the last update wrote.
  int Shown() const {
    // The vector holds the frame index in x and the clip's segmentation in y. It keeps its last
    // value when an update writes nothing, so it shows the last write and not the current time.
    return static_cast<int>(player_->mpb.GetVector(GpuSkinShaderIds::Get().frameIndexPixelSegmentation).x);
  }
  // Holds the faded clip's frame index in x, its segmentation in y and the blend weight in z. The
  // values stay in the block once a fade has ended.
  glm::vec4 Blend() const {
    return player_->mpb.GetVector(GpuSkinShaderIds::Get().frameIndexPixelSegmentationBlendCrossFade);
  }

  // Members are destroyed in reverse order, so player_ goes first, while the manager that handed
  // out its resources still exists.
  GpuSkinPlayerMonoManager manager_;
  testing::AnimationBundles bundles_{temp().Path() / "bundles"};
  std::shared_ptr<GpuSkinAnimation> anim_ = testing::Animation("walker");
  std::shared_ptr<platform::Mesh> mesh_ = std::make_shared<platform::Mesh>("base");
  std::shared_ptr<platform::Material> mtrl_ = std::make_shared<platform::Material>("skin");
  testing::FakeComponent link_;
  platform::Handle<platform::GameObject> object_;
  std::unique_ptr<GpuSkinPlayer> player_;
};

// With a shadow material the renderer gets two slots, the normal copy first and the shadow copy
// second. Before any Play there is no clip, so the name is empty and the wrap mode falls back to
// 0.
TEST_F(PlayerTest, ConstructionAddsRendererAndFilterWithTheStateMaterials) {
  GpuSkinPlayer& p = MakePlayer(std::make_shared<platform::Material>("shadow"));
  ASSERT_TRUE(p.mr);
  ASSERT_TRUE(p.mf);
  EXPECT_TRUE(p.HasShadowSlot());
  EXPECT_EQ(p.mr->SharedMaterials(), p.sharedMaterials);
  EXPECT_EQ(p.sharedMaterials[0]->Name(), "ROOTOFF_BLENDOFF");
  EXPECT_EQ(p.sharedMaterials[1]->Name(), "ROOTOFF_BLENDOFF_Shadow");
  EXPECT_EQ(p.mf->SharedMesh(), mesh_);
  EXPECT_FALSE(p.IsPlaying());
  EXPECT_FALSE(p.PlayingClipName());
  EXPECT_EQ(p.WrapMode(), 0);
  EXPECT_EQ(p.GetAnimationNames(), (std::vector<std::string>{"loop", "once", "other"}));
}

// An update shows the frame of the present time and then moves the time on. At 30 fps a step of
// 0.1 s is three frames, so the first update shows 0 and the tenth shows 27.
TEST_F(PlayerTest, LoopShowsEveryThirdFrameAndWrapsAfterTenUpdates) {
  GpuSkinPlayer& p = MakePlayer();
  p.Play("loop", true);
  std::vector<int> shown;
  float timeBeforeLast = -1.0f;
  for (int i = 0; i < 11; ++i) {
    Step();
    // On the last pass this is the time after ten additions of 0.1f. Their float sum is one step
    // above 1.0, so the wrap leaves 2 to the power -23 and the eleventh update shows frame 0
    // again.
    timeBeforeLast = p.time;
    p.Update(0.1f);
    shown.push_back(Shown());
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 0}));
  EXPECT_EQ(timeBeforeLast, 0x1p-23f);  // 1.19209e-07: single-precision sums wrap just past 0
  EXPECT_FLOAT_EQ(p.time, std::fmod(p.time, 1.0f));
  EXPECT_LT(p.time, 0.11f);
}

// A one-shot clip shows frame 0 in two updates before it moves. The eleventh update shows 27, from
// 0.9 s, and the next would be at 1.0 s, so the time is held at 0.99 s and index 28 stays.
TEST_F(PlayerTest, OnceHoldsItsFirstFrameThenStopsOnTheLast) {
  GpuSkinPlayer& p = MakePlayer();
  p.Play("once", true);
  std::vector<int> shown;
  for (int i = 0; i < 13; ++i) {
    Step();
    p.Update(0.1f);
    shown.push_back(Shown());
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 28, 28}));
  // Reaching the end does not stop the player: it goes on playing and holds the last frame, so a
  // caller has to ask IsTimeAtTheEndOfLoop.
  EXPECT_TRUE(p.IsPlaying());
  EXPECT_TRUE(p.IsTimeAtTheEndOfLoop());
  EXPECT_EQ(p.time, 0.99f);
  // 0.98 x 30 is 29.4, so the index before the modulo is 29, one past the last frame. Only a time
  // at the full length is taken as the last frame.
  p.time = 0.98f;
  EXPECT_EQ(p.FrameIndex(), 0);  // 29 mod 29, as the clip's rule gives
  EXPECT_FLOAT_EQ(p.NormalizedTime(), 0.0f);
  p.time = 0.99f;
  EXPECT_FLOAT_EQ(p.NormalizedTime(), 1.0f);
}

// Play without restart starts a clip only if it is not the playing one, if the player is stopped,
// or if a one-shot clip has reached its end. A start sets the time to 0, and with restart the
// offset as well.
TEST_F(PlayerTest, StartingRulesForThePlayingClip) {
  platform::Random::InitState(5);
  GpuSkinPlayer& p = MakePlayer();
  p.Play("loop", false);
  EXPECT_GE(p.timeDiff, 0.0f);
  EXPECT_LE(p.timeDiff, 1.0f);
  const float offset = p.timeDiff;
  p.time = 0.5f;
  p.Play("loop", false);  // playing: nothing
  EXPECT_EQ(p.time, 0.5f);
  EXPECT_EQ(p.timeDiff, offset);
  EXPECT_EQ(p.lastPlayedClip, nullptr);  // no new start, so nothing to fade from
  p.Play("loop", true);
  EXPECT_EQ(p.time, 0.0f);
  EXPECT_EQ(p.timeDiff, 0.0f);
  p.Stop();
  // A time other than 0 is set by hand, so that the check below proves a new start and not a time
  // that was 0 all along.
  p.time = 0.5f;
  p.Play(0, false);  // stopped: starts again
  EXPECT_EQ(p.time, 0.0f);
  EXPECT_TRUE(p.IsPlaying());

  p.Play("once", true);
  p.time = 0.5f;
  p.Play("once", false);
  EXPECT_EQ(p.time, 0.5f);
  p.time = 0.99f;  // at its last frame: starts again
  p.Play("once", false);
  EXPECT_EQ(p.time, 0.0f);

  // An unknown name, the index one past the last clip and a negative index are ignored, and the
  // playing clip stays as it was.
  p.Play("missing", true);
  p.Play(3, true);
  p.Play(-1, true);
  EXPECT_EQ(p.PlayingClipName(), "once");
  EXPECT_EQ(p.lastPlayedClip, &anim_->clips[1]);  // the restarts of "once" fade from itself
}

// The expected offsets are drawn first, then the generator is seeded again so that the player gets
// the same sequence. One extra draw inside Play would shift the second value and fail the test.
TEST_F(PlayerTest, EveryStartWithoutRestartDrawsItsOffsetFromTheEnginesGenerator) {
  GpuSkinPlayer& p = MakePlayer();
  platform::Random::InitState(11);
  const float first = platform::Random::Range(0.0f, 1.0f);
  // The upper end of the range is the length of the clip being started, hence 0.99 for "once".
  const float second = platform::Random::Range(0.0f, 0.99f);
  platform::Random::InitState(11);
  p.Play("loop", false);
  EXPECT_EQ(p.timeDiff, first);
  p.Play("once", false);  // a start without restart from another clip
  EXPECT_EQ(p.timeDiff, second);
  // A start with restart sets the offset to zero, so that the clip begins exactly at its first
  // frame.
  p.Play("loop", true);
  EXPECT_EQ(p.timeDiff, 0.0f);
}

// The fade progress starts at 0 and moves on after each write, so the four weights are 0, 0.1/0.3,
// 0.2/0.3 and 0.3/0.3. Progress equal to the fade time still counts as blending, so the blend
// state lasts four updates and not three.
TEST_F(PlayerTest, CrossFadeRunsTheBlendStatesWithRisingWeights) {
  GpuSkinPlayer& p = MakePlayer();
  p.Play("loop", true);
  Step();
  p.Update(0.1f);
  p.CrossFade("other", 0.3f, true);
  std::vector<State> states;
  std::vector<float> weights;
  for (int i = 0; i < 5; ++i) {
    Step();
    // The state is read before the update, since it picks the material for the coming write, and
    // the update moves the progress on. Read afterwards, the list would be one entry ahead.
    states.push_back(p.CurrentState());
    p.Update(0.1f);
    weights.push_back(Blend().z);
  }
  EXPECT_EQ(states, (std::vector<State>{State::RootOff_BlendOn_CrossFadeRootOff,
                                        State::RootOff_BlendOn_CrossFadeRootOff,
                                        State::RootOff_BlendOn_CrossFadeRootOff,
                                        State::RootOff_BlendOn_CrossFadeRootOff, State::RootOff_BlendOff}));
  const float expected[] = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
  // The fifth weight is left out: by then the fade is over and the block still holds an old value.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(weights[static_cast<std::size_t>(i)], expected[i], 1e-5f) << i;
  EXPECT_EQ(Blend().y, 1.0f);  // the faded clip's segmentation
  EXPECT_EQ(p.mr->SharedMaterials()[0]->Name(), "ROOTOFF_BLENDOFF");

  // A fade to the playing clip, and any Play, leave the fade fields alone.
  const float progress = p.crossFadeProgress;
  // The clip already plays, so the call has no effect and its 0.9 s never replaces the 0.3 s.
  p.CrossFade("other", 0.9f, true);
  p.Play("loop", true);
  EXPECT_EQ(p.crossFadeTime, 0.3f);
  EXPECT_EQ(p.crossFadeProgress, progress);
  // Play changes the clip but leaves the progress past the fade time, so the new clip starts
  // without blending.
  EXPECT_EQ(p.CurrentState(), State::RootOff_BlendOff);
}

// Shadow, exposed joint, root motion and a camera are all switched on, so that the frames run
// through as many of the update's branches as possible. A trace entry per frame would grow without
// end in a long session.
TEST_F(PlayerTest, FramesOfPlayingFadingMovingAndCullingWriteNoTraceEntry) {
  platform::CreateMainCamera()->SetAspect(0.5625f);
  anim_->bones[1].isExposed = true;
  anim_->clips[0].rootMotionEnabled = true;
  anim_->clips[2].rootMotionEnabled = true;
  GpuSkinPlayer& p = MakePlayer(std::make_shared<platform::Material>("shadow"));
  p.SetRootMotionEnabled(true);
  p.Play("loop", true);
  Step();
  p.Update(0.1f);  // the first frame fills the block and the material copies
  p.CrossFade("other", 0.3f, true);
  const std::size_t before = platform::Trace().Size();
  // Six updates of 0.1 s outlast the fade of 0.3 s, so blending, its end and the plain state after
  // it all fall inside the measured span.
  for (int i = 0; i < 6; ++i) {
    Step();
    p.Update(0.1f);
  }
  EXPECT_EQ(platform::Trace().Size(), before);
}

TEST_F(PlayerTest, UnsupportedWrapModesRaise) {
  GpuSkinPlayer& p = MakePlayer();
  // Set after registration, so the loaded clip changes under the player. The value is neither Loop
  // nor Once: Play still accepts it, and the error comes when the time has to be turned into a
  // frame or back.
  anim_->clips[2].wrapMode = 2;
  p.Play("other", true);
  EXPECT_THROW(p.Update(0.1f), GpuSkinNotImplementedError);
  EXPECT_THROW(p.FrameIndex(), GpuSkinNotImplementedError);
  EXPECT_THROW(p.SetNormalizedTime(0.5f), GpuSkinNotImplementedError);
}

// An event fires when its frame is the one shown, so frames that an update jumps over lose their
// events. Among the events of one frame the first with an id other than 0 wins and the rest are
// dropped.
TEST_F(PlayerTest, EventsFireOnTheirFrameOnlyTheFirstWithAnId) {
  // Each entry is frame, id and name. Steps of 0.1 s show 0, 3, 6 and so on, so frame 1 is never
  // shown, while frame 3 has one event without an id and two with one.
  anim_->clips[0].events = {{1, 11, "skipped"}, {3, 0, "silent"}, {3, 7, "step"}, {3, 8, "second"}};
  GpuSkinPlayer& p = MakePlayer();
  std::vector<std::tuple<GpuSkinPlayer*, int, std::string, int>> fired;
  int update = 0;
  p.AddAnimEvent([&](GpuSkinPlayer& who, int id, const std::string& name) {
    fired.emplace_back(&who, id, name, update);
  });
  p.Play("loop", true);
  // The counter doubles as the update number that the callback records. Ten updates are one pass
  // through the loop, so frame 3 is shown once, in the second update.
  for (update = 1; update <= 10; ++update) {
    Step();
    p.Update(0.1f);
  }
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0], std::make_tuple(&p, 7, std::string("step"), 2));
  p.RemoveAllEvent();
  p.Play("loop", true);
  // The restart brings frame 3 round once more, now with no function to call.
  for (int i = 0; i < 3; ++i) p.Update(0.1f);
  EXPECT_EQ(fired.size(), 1u);
}

// The player holds a single event function. Setting another one must free what the old one
// captured, or objects held by a script's callback would live as long as the player.
TEST_F(PlayerTest, ANewEventFunctionReleasesTheOldOneAndAloneIsCalled) {
  anim_->clips[0].events = {{3, 7, "step"}};
  GpuSkinPlayer& p = MakePlayer();
  auto oldToken = std::make_shared<int>(0);
  std::vector<std::string> calls;
  p.AddAnimEvent([oldToken, &calls](GpuSkinPlayer&, int, const std::string&) { calls.push_back("old"); });
  // One count is the local pointer, the other the copy captured in the function the player keeps.
  // It drops to 1 only if the old function is really destroyed.
  ASSERT_EQ(oldToken.use_count(), 2);
  p.AddAnimEvent([&calls](GpuSkinPlayer&, int, const std::string& name) { calls.push_back("new " + name); });
  EXPECT_EQ(oldToken.use_count(), 1);
  p.Play("loop", true);
  for (int i = 0; i < 2; ++i) {
    Step();
    p.Update(0.1f);
  }
  EXPECT_EQ(calls, std::vector<std::string>{"new step"});
}

// The displacements of both clips are mixed by the fade weight, while the rotation comes from the
// current clip alone. Motion belongs to a frame index, so it is applied when the index changes and
// not on every update.
TEST_F(PlayerTest, RootMotionBlendsTheFadedAndCurrentFramesOncePerFrameIndex) {
  for (auto& f : anim_->clips[2].frames) f.rootMotionDeltaPositionL = 0.2f;
  for (auto& f : anim_->clips[0].frames) {
    f.rootMotionDeltaPositionQ = AboutY(90);
    f.rootMotionDeltaPositionL = 0.4f;
    f.rootMotionDeltaRotation = AboutY(30);
  }
  anim_->clips[0].rootMotionEnabled = true;
  anim_->clips[2].rootMotionEnabled = true;
  GpuSkinPlayer& p = MakePlayer();
  p.SetRootMotionEnabled(true);
  p.Play("other", true);
  p.CrossFade("loop", 0.3f, true);
  // The progress is set directly to half of the 0.3 s fade, which avoids stepping there and moving
  // the object on the way.
  p.crossFadeProgress = 0.15f;  // blend 0.5
  Step();
  EXPECT_EQ(p.CurrentState(), State::RootOn_BlendOn_CrossFadeRootOn);
  p.Update(0.01f);
  // "other" gives (0, 0, 0.2) along the forward axis. "loop" turns its 0.4 by 90 degrees to (0.4,
  // 0, 0). Half of each adds up to (0.2, 0, 0.1).
  EXPECT_TRUE(Near(platform::WorldPosition(*object_), {0.2f, 0.0f, 0.1f}));
  // The full 30 degrees and not half of them, as the faded clip does not weaken the rotation.
  EXPECT_TRUE(Near(platform::WorldRotation(*object_), AboutY(30)));
  // The time is now 0.01 s, which is 0.3 of a frame, so the index is still 0.
  p.Update(0.01f);  // the same frame index: no more motion
  EXPECT_TRUE(Near(platform::WorldPosition(*object_), {0.2f, 0.0f, 0.1f}));
}

// The expected position and rotation are local to the player's object, whose direct child the
// joint is.
struct JointCase {
  const char* name;
  glm::mat4 boneMatrix;
  bool rootMotion;
  glm::vec3 position;
  glm::quat rotation;
};

// The joint's matrix is the bone matrix times the inverse bind pose, with the inverse root matrix
// in front when root motion is on. The inverse bind pose moves the origin to (0, 1, 0), the
// quarter turn makes that (-1, 0, 0), and the bone's offset gives (-0.5, 1, 0). The root at z = 2
// then takes 2 off.
TEST_F(PlayerTest, JointsFollowTheirBonesAgainstGlm) {
  const glm::mat4 bone = glm::rotate(glm::translate(glm::mat4(1.0f), {0.5f, 1.0f, 0.0f}), glm::radians(90.0f),
                                     glm::vec3(0, 0, 1));
  // The "reversed" bone makes a half turn about z, yet the joint is expected to make one about y.
  // Both take +x to -x, which is the part of the bone's rotation the joint follows here. The y
  // axis, which the bone flips, stays upright.
  const JointCase cases[] = {
      {"bone", bone, false, {-0.5f, 1.0f, 0.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1))},
      {"with root",
       bone,
       true,
       {-0.5f, 1.0f, -2.0f},
       glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1))},
      {"reversed",
       glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), glm::vec3(0, 0, 1)),
       false,
       {0.0f, -1.0f, 0.0f},
       glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0))},
  };
  for (const auto& c : cases) {
    auto anim = testing::Animation(c.name);
    anim->bones[2].isExposed = true;
    anim->bones[2].name = "hand";
    anim->bones[2].guid = "hand-guid";
    anim->bones[2].bindpose = glm::translate(glm::mat4(1.0f), {0.0f, -1.0f, 0.0f});
    anim->clips[0].rootMotionEnabled = c.rootMotion;
    // Every frame gets the same matrices, so the result does not depend on which frame the update
    // picks.
    for (auto& f : anim->clips[0].frames) {
      f.matrices[2] = c.boneMatrix;
      f.matrices[0] = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 2.0f});  // the root
    }
    anim_ = anim;
    GpuSkinPlayer& p = MakePlayer();
    p.SetRootMotionEnabled(c.rootMotion);
    ASSERT_EQ(p.Joints().size(), 1u) << c.name;
    auto joint = p.Joints()[0];
    EXPECT_EQ(joint->Owner().Name(), "hand");
    EXPECT_EQ(joint->Owner().Parent(), object_);
    EXPECT_EQ(joint->BoneIndex(), 2);
    p.Play(0, true);
    Step();
    p.Update(0.01f);
    EXPECT_TRUE(Near(joint->Owner().GetTransform().localPosition, c.position)) << c.name;
    EXPECT_TRUE(Near(joint->Owner().GetTransform().localRotation, c.rotation)) << c.name;
  }
}

// The constructor matches joints already under the object with the exposed bones by guid. A match
// is kept and gets the bone's present index, here 3 becomes 1. The others are destroyed within the
// constructor, so their children must be moved out first or they would be destroyed too.
TEST_F(PlayerTest, StaleJointsGoAtOnceAndTheirChildrenMoveToThePlayer) {
  anim_->bones[1].isExposed = true;
  anim_->bones[1].guid = "kept";
  anim_->bones[1].name = "kept";
  object_ = platform::GameObject::Create("unit");
  auto keptObject = platform::GameObject::Create("old name", object_);
  keptObject->AddComponent<GpuSkinPlayerJoint>()->Init(3, "kept");
  auto staleObject = platform::GameObject::Create("stale", object_);
  staleObject->AddComponent<GpuSkinPlayerJoint>()->Init(2, "no longer exposed");
  platform::SetWorldRotation(*staleObject, AboutY(45));
  auto weapon = platform::GameObject::Create("weapon", staleObject);
  weapon->GetTransform().localPosition = {1, 2, 3};
  weapon->GetTransform().localScale = {2, 2, 2};
  auto shield = platform::GameObject::Create("shield", staleObject);
  shield->GetTransform().localPosition = {0, 1, 0};
  shield->GetTransform().localRotation = AboutY(30);

  // The player is built by hand, because MakePlayer would replace object_ and lose the joints
  // prepared on it.
  GpuSkinPlayer p(object_, Register());
  ASSERT_EQ(p.Joints().size(), 1u);
  EXPECT_EQ(&p.Joints()[0]->Owner(), keptObject.Get());
  EXPECT_EQ(p.Joints()[0]->BoneIndex(), 1);
  EXPECT_FALSE(staleObject);
  ASSERT_TRUE(weapon);
  EXPECT_EQ(weapon->Parent(), object_);
  // A moved child lands on the player's origin and keeps its local scale. Its world rotation stays
  // too: the weapon has the 45 degrees of its old parent, the shield its own 30 on top, which
  // makes 75.
  EXPECT_EQ(weapon->GetTransform().localPosition, glm::vec3(0.0f));
  EXPECT_EQ(weapon->GetTransform().localScale, glm::vec3(2.0f));
  EXPECT_TRUE(Near(platform::WorldRotation(*weapon), AboutY(45)));
  ASSERT_TRUE(shield);  // every child moves, each keeping its own world rotation
  EXPECT_EQ(shield->Parent(), object_);
  EXPECT_EQ(shield->GetTransform().localPosition, glm::vec3(0.0f));
  EXPECT_TRUE(Near(platform::WorldRotation(*shield), AboutY(75)));
}

TEST_F(PlayerTest, ADestroyedJointLeavesTheListAndTheOthersStillFollow) {
  for (int b : {1, 2}) {
    anim_->bones[static_cast<std::size_t>(b)].isExposed = true;
    anim_->bones[static_cast<std::size_t>(b)].guid = "bone" + std::to_string(b);
  }
  GpuSkinPlayer& p = MakePlayer();
  ASSERT_EQ(p.Joints().size(), 2u);
  // Held separately, because this joint moves from position 1 to position 0 once the destroyed one
  // has left the list.
  auto survivor = p.Joints()[1];
  platform::Engine::Current().GetScene().DestroyImmediate(platform::HandleOf(p.Joints()[0]->Owner()));
  p.Play("loop", true);
  Step();
  p.Update(0.1f);
  ASSERT_EQ(p.Joints().size(), 1u);
  EXPECT_EQ(p.Joints()[0], survivor);
  EXPECT_NE(survivor->Owner().GetTransform().localPosition, glm::vec3(0.0f));
}

// A hidden player skips the block and the joints unless it always animates. CullCompletely applies
// no root motion, even to a visible player. Events do not depend on the mode or on visibility.
TEST_F(PlayerTest, CullingModesAndVisibilityGateBlockJointsAndRootMotion) {
  const struct {
    GPUSKinningCullingMode mode;
    bool visible;
    // The first flag covers the renderer's block and the joints together, since they are skipped
    // or written as one. The second tells whether root motion moved the object.
    bool block, moved;
  } cases[] = {
      {GPUSKinningCullingMode::AlwaysAnimate, false, true, true},
      {GPUSKinningCullingMode::AlwaysAnimate, true, true, true},
      {GPUSKinningCullingMode::CullUpdateTransforms, false, false, true},
      {GPUSKinningCullingMode::CullCompletely, false, false, false},
      {GPUSKinningCullingMode::CullCompletely, true, true, false},
      {GPUSKinningCullingMode::CullUpdateTransforms, true, true, true},
  };
  anim_->bones[1].isExposed = true;
  anim_->clips[0].rootMotionEnabled = true;
  // The event sits on frame 0, which the single update of each case shows, so one call is expected
  // even when nothing is drawn.
  anim_->clips[0].events = {{0, 4, "start"}};
  for (auto& f : anim_->clips[0].frames) f.rootMotionDeltaPositionL = 1.0f;
  for (const auto& c : cases) {
    GpuSkinPlayer& p = MakePlayer();
    int events = 0;
    p.AddAnimEvent([&](GpuSkinPlayer&, int, const std::string&) { ++events; });
    p.SetRootMotionEnabled(true);
    p.SetCullingMode(c.mode);
    p.SetVisible(c.visible);
    p.Play("loop", true);
    Step();
    p.Update(0.01f);
    const auto& ids = GpuSkinShaderIds::Get();
    EXPECT_EQ(p.mr->GetPropertyBlock(0).Properties().Has(ids.frameIndexPixelSegmentation), c.block)
        << int(c.mode);
    EXPECT_EQ(p.Joints()[0]->Owner().GetTransform().localPosition != glm::vec3(0.0f), c.block) << int(c.mode);
    EXPECT_EQ(platform::WorldPosition(*object_) != glm::vec3(0.0f), c.moved) << int(c.mode);
    EXPECT_EQ(events, 1) << int(c.mode);
  }
}

// A null mesh stands for the base mesh. With level of detail switched off a given mesh is ignored
// and the base mesh stays in the filter.
TEST_F(PlayerTest, LodMeshesChangeTheFilterOnlyWhenTheyDiffer) {
  GpuSkinPlayer& p = MakePlayer();
  auto lod = std::make_shared<platform::Mesh>("lod");
  // Comparing the filter's own counter shows that setting the same mesh makes no assignment at
  // all, which comparing the meshes could not tell.
  const int changes = p.mf->MeshChanges();
  p.SetLODMesh(mesh_);
  EXPECT_EQ(p.mf->MeshChanges(), changes);
  p.SetLODMesh(lod);
  EXPECT_EQ(p.mf->SharedMesh(), lod);
  p.SetLODMesh(nullptr);
  EXPECT_EQ(p.mf->SharedMesh(), mesh_);
  p.lodEnabled = false;
  p.SetLODMesh(lod);
  EXPECT_EQ(p.mf->SharedMesh(), mesh_);
}

TEST_F(PlayerTest, OddTimesAndClipsReadNoFrameOutsideTheClip) {
  GpuSkinPlayer& p = MakePlayer();
  p.Play("loop", true);
  anim_->clips[0].individualDifferenceEnabled = true;
  // Set after Play, because a start with restart clears the offset, and used only because the clip
  // has its individual difference switched on. The clip time of -0.5 s would be frame -15, and 0
  // is shown.
  p.timeDiff = -0.5f;  // a negative offset from a script
  Step();
  p.Update(0.1f);
  EXPECT_EQ(Shown(), 0);

  // With no frames a modulo by the frame count or by the length has no valid result, so index,
  // time and normalized time must all come out as 0.
  anim_->clips[2].length = 0.0f;  // no whole frame
  anim_->clips[2].frames.clear();
  p.Play("other", true);
  Step();
  p.Update(0.1f);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(p.time, 0.0f);
  EXPECT_FLOAT_EQ(p.NormalizedTime(), 0.0f);

  // Play may still reset the time, but the update must neither advance it nor touch the renderer's
  // block.
  p.DetachResources();  // the component went away: updates do nothing
  p.Play("loop", true);
  const auto before =
      p.mr->GetPropertyBlock(0).GetVector(GpuSkinShaderIds::Get().frameIndexPixelSegmentation);
  p.Update(0.5f);
  EXPECT_EQ(p.time, 0.0f);
  EXPECT_EQ(p.mr->GetPropertyBlock(0).GetVector(GpuSkinShaderIds::Get().frameIndexPixelSegmentation), before);
}

// Root motion on, so the block's root matrix tells which stored frame was read.
class StoredFrameTest : public PlayerTest {
 protected:
  // Runs after the base constructor has made the clips. The exposed bone gives each player a
  // joint, whose position shows whether a frame was read.
  StoredFrameTest() {
    for (auto& clip : anim_->clips) clip.rootMotionEnabled = true;
    anim_->bones[1].isExposed = true;
  }
  GpuSkinPlayer& MakeRootPlayer() {
    GpuSkinPlayer& p = MakePlayer();
    p.SetRootMotionEnabled(true);
    return p;
  }
  bool HasRootMatrix() const { return player_->mpb.Properties().Has(GpuSkinShaderIds::Get().rootMotion); }
  ::testing::AssertionResult ReadStoredFrame(const GpuSkinClip& clip, std::size_t frame) const {
    const glm::mat4 shown = player_->mpb.GetMatrix(GpuSkinShaderIds::Get().rootMotion);
    const glm::mat4 expected = glm::inverse(clip.frames[frame].matrices[0]);
    for (int c = 0; c < 4; ++c)
      if (!glm::all(glm::epsilonEqual(shown[c], expected[c], 1e-5f)))
        return ::testing::AssertionFailure() << "not stored frame " << frame;
    return ::testing::AssertionSuccess();
  }
};

// 0.02 s at 30 fps is 0.6 of a frame, which leaves no whole one, yet the stored frame must still
// be used. A clip of one frame has no span between first and last, so its normalized time is 0 and
// not a division by zero.
TEST_F(StoredFrameTest, ClipsWithoutWholeFramesShowFrameZero) {
  const struct {
    const char* name;
    GpuSkinWrapMode wrap;
    float length;
    int stored;
  } cases[] = {
      {"loop under a frame", GpuSkinWrapMode::Loop, 0.02f, 1},
      {"once under a frame", GpuSkinWrapMode::Once, 0.02f, 1},
      {"loop of one frame", GpuSkinWrapMode::Loop, 1.0f / 30.0f, 1},
      {"once of one frame", GpuSkinWrapMode::Once, 1.0f / 30.0f, 1},
      {"loop of length 0", GpuSkinWrapMode::Loop, 0.0f, 0},
      {"once of length 0", GpuSkinWrapMode::Once, 0.0f, 0},
  };
  for (const auto& c : cases) {
    GpuSkinClip& set = anim_->clips[2];
    set.wrapMode = static_cast<int>(c.wrap);
    set.length = c.length;
    // The animation is carried from case to case, so the counts may only fall. Growing the vector
    // again would add frames without matrices, which is why the cases with no stored frame come
    // last.
    set.frames.resize(static_cast<std::size_t>(c.stored));
    GpuSkinPlayer& p = MakeRootPlayer();
    const GpuSkinClip& clip = anim_->clips[2];  // the one read back from the bundle
    p.Play("other", true);
    for (int i = 0; i < 3; ++i) {
      Step();
      p.Update(0.01f);
      EXPECT_EQ(Shown(), 0) << c.name << " update " << i;
    }
    EXPECT_EQ(p.FrameIndex(), 0) << c.name;
    EXPECT_EQ(p.NormalizedTime(), 0.0f) << c.name;
    // A remainder by a length of zero gives NaN, which would then stay in the time for good.
    EXPECT_TRUE(std::isfinite(p.time)) << c.name;
    if (c.length == 0.0f) {
      EXPECT_EQ(p.time, 0.0f) << c.name;
    }
    if (c.stored > 0) {
      EXPECT_TRUE(ReadStoredFrame(clip, 0)) << c.name;
    } else {  // nothing but the frame vector
      EXPECT_FALSE(HasRootMatrix()) << c.name;
      EXPECT_EQ(platform::WorldPosition(*object_), glm::vec3(0.0f)) << c.name;
      EXPECT_EQ(p.Joints()[0]->Owner().GetTransform().localPosition, glm::vec3(0.0f)) << c.name;
    }
  }
}

// The index sent to the shader comes from the clip's length, while matrices are read from the
// stored frames, and the two may disagree. The read is held to the range from 0 to the last stored
// frame.
TEST_F(StoredFrameTest, IndicesPastTheStoredFramesOrBelowZeroReadAFrameOfTheClip) {
  anim_->clips[0].frames.resize(10);  // F is 30
  GpuSkinPlayer& p = MakeRootPlayer();
  GpuSkinClip& loop = anim_->clips[0];  // the one read back from the bundle
  p.Play("loop", true);
  for (int i = 0; i < 10; ++i) {
    Step();
    p.Update(0.1f);
  }
  EXPECT_EQ(Shown(), 27);
  // Index 27 reads frame 9, the last of ten. Wrapping round would have read frame 7 instead.
  EXPECT_TRUE(ReadStoredFrame(loop, 9));

  // Negative clip times from the script setters.
  loop.individualDifferenceEnabled = true;
  // With half a second of length, SetNormalTime(0.5) leaves this clip with a time below zero,
  // which the check in the loop confirms before the update.
  GpuSkinClip& shortLoop = anim_->clips[2];
  shortLoop.length = 0.5f;
  const struct {
    const char* name;
    const char* clip;
    void (*set)(GpuSkinPlayer&);
  } setters[] = {
      {"negative offset", "loop", [](GpuSkinPlayer& q) { q.SetTimeDiff(-0.5f); }},
      {"normal time of a clip under a second", "other", [](GpuSkinPlayer& q) { q.SetNormalTime(0.5f); }},
  };
  for (const auto& c : setters) {
    p.Play(c.clip, true);
    c.set(p);
    // The offset counts only for clips with individual difference switched on, so the sum here is
    // the time the frame index is worked out from.
    const float offset = p.playingClip->individualDifferenceEnabled ? p.GetTimeDiff() : 0.0f;
    EXPECT_LT(p.time + offset, 0.0f) << c.name;
    Step();
    p.Update(0.01f);
    EXPECT_EQ(Shown(), 0) << c.name;
    EXPECT_TRUE(ReadStoredFrame(*p.playingClip, 0)) << c.name;
  }
}

}  // namespace
}  // namespace zt::gpuskinning

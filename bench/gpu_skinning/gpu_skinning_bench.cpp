// The per-frame path of 1,000 players sharing one resources object (root motion on, two joints,
// a new frame index on every update) and the culling of their spheres, against the same
// arithmetic on plain arrays over the same frames and cached inverses.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "gpuskinning/gpu_skin_player.hpp"
#include "gpuskinning/gpu_skin_player_mono_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/culling_group.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/vector_math.hpp"
#include "platform/scene/world_transform.hpp"

namespace {

using namespace zt;
using gpuskinning::GpuSkinAnimation;
using gpuskinning::GpuSkinPlayer;

// Bones 1 and 2 are the exposed ones, and BareScene reads matrices[1] and matrices[2] of each
// frame, so the count cannot go below 3.
constexpr int kBones = 4;
constexpr int kFrames = 30;
// One step is one clip frame at 30 fps. A smaller step would let updates repeat a frame index, and
// the bare loop skips its matrix work on a repeat.
constexpr float kDelta = 1.0f / 30.0f;

// Builds the clip that both benchmarks read, so the players and the plain arrays work on the same
// numbers. Its 30 frames at 30 fps fill the length of 1 second; change frame count, fps and length
// together, or the time wrap and the frame index no longer line up.
std::shared_ptr<GpuSkinAnimation> Animation() {
  auto anim = std::make_shared<GpuSkinAnimation>();
  anim->guid = "bench";
  anim->bones.resize(kBones);
  for (int b = 0; b < kBones; ++b) {
    anim->bones[b].bindpose = glm::translate(glm::mat4(1.0f), {0.0f, -0.1f * b, 0.0f});
    anim->bones[b].isExposed = b == 1 || b == 2;
    anim->bones[b].guid = "bone" + std::to_string(b);
    anim->bones[b].name = anim->bones[b].guid;
  }
  anim->textureWidth = 64;
  anim->textureHeight = 64;
  anim->lodDistances = {10, 20, 40};
  gpuskinning::GpuSkinClip clip;
  clip.name = "walk";
  clip.fps = 30;
  clip.length = 1.0f;
  clip.wrapMode = static_cast<int>(gpuskinning::GpuSkinWrapMode::Loop);
  clip.rootMotionEnabled = true;
  clip.pixelSegmentation = 7;
  // Every frame gets its own pose: frame 10 shifts the bones by 0.1 along x and turns them 30
  // degrees about z, so no two frames share joint matrices.
  for (int f = 0; f < kFrames; ++f) {
    gpuskinning::GpuSkinFrame frame;
    for (int b = 0; b < kBones; ++b)
      frame.matrices.push_back(glm::rotate(glm::translate(glm::mat4(1.0f), {0.01f * f, 0.1f * b, 0.0f}),
                                           glm::radians(3.0f * f), glm::vec3(0, 0, 1)));
    frame.rootMotionDeltaPositionQ = glm::angleAxis(glm::radians(1.0f * f), glm::vec3(0, 1, 0));
    frame.rootMotionDeltaPositionL = 0.01f;
    frame.rootMotionDeltaRotation = glm::angleAxis(glm::radians(0.5f), glm::vec3(0, 1, 0));
    clip.frames.push_back(std::move(frame));
  }
  anim->clips.push_back(std::move(clip));
  return anim;
}

// Ties a scene object to its player for the manager. Player() returns null from Register until
// Scene assigns it, because the player cannot be built before Register has supplied the resources.
struct Link final : gpuskinning::GpuSkinComponentLink {
  platform::Handle<platform::GameObject> object;
  GpuSkinPlayer* player = nullptr;
  platform::GameObject* SceneObject() const override { return object.Get(); }
  gpuskinning::GpuSkinPlayerLink* Player() override { return player; }
};

// The engine is the first member, so it exists before the game objects are created and outlives
// the other members. Links and players are held by unique_ptr, so the raw pointers handed out stay
// valid while the vectors grow.
struct Scene {
  platform::Engine engine;
  gpuskinning::GpuSkinPlayerMonoManager manager;
  std::shared_ptr<GpuSkinAnimation> anim = Animation();
  std::vector<std::unique_ptr<Link>> links;
  std::vector<std::unique_ptr<GpuSkinPlayer>> players;
  gpuskinning::GpuSkinPlayerResources* res = nullptr;

  explicit Scene(int count) {
    platform::CreateMainCamera()->SetAspect(0.5625f);
    auto mesh = std::make_shared<platform::Mesh>("base");
    auto mtrl = std::make_shared<platform::Material>("skin");
    // The 64 * 64 follows textureWidth and textureHeight in Animation; change them together.
    std::string raw(64 * 64 * 8, '\0');
    auto rawData = std::make_shared<platform::TextAsset>("raw", raw);
    for (int i = 0; i < count; ++i) {
      auto link = std::make_unique<Link>();
      link->object = platform::GameObject::Create("unit");
      // Rows of 20 along x, the row coming from integer division: i = 45 lands at x = -5, z = 7.
      // BareScene repeats this formula, and the two must stay equal for both cullings to start
      // from the same spheres.
      platform::SetWorldPosition(*link->object, {static_cast<float>(i % 20) - 10.0f, 0.0f, 5.0f + i / 20});
      // Register fills res through its reference parameter, and the player built next needs it.
      manager.Register(anim, mesh, mtrl, nullptr, rawData, link.get(), res);
      auto player = std::make_unique<GpuSkinPlayer>(link->object, res);
      player->SetRootMotionEnabled(true);
      player->Play("walk", true);
      link->player = player.get();
      links.push_back(std::move(link));
      players.push_back(std::move(player));
    }
  }
};

void BM_PlayersFrame(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Players move first, then the bounds are updated, then the group is evaluated, so culling
    // works on this frame's positions. The bare version keeps that order with two separate loops.
    for (auto& p : scene.players) p->Update(kDelta);
    scene.res->UpdateCullingBounds();
    scene.res->cullingGroup->Evaluate();
  }
  benchmark::DoNotOptimize(scene.players.front()->time);
}
BENCHMARK(BM_PlayersFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same work on plain arrays: inverses cached once, as the asset caches them, and the joint
// matrices multiplied out on every new frame, as the player does.
struct BareScene {
  std::vector<glm::mat4> rootInverse;                   // per frame
  std::vector<std::array<glm::mat4, 2>> jointMatrices;  // per frame: matrices of the exposed bones
  std::array<glm::mat4, 2> bindposeInverse;
  std::vector<glm::quat> deltaQ, deltaRotation;
  std::vector<float> deltaL;
  // From here to visible, the arrays hold one entry per player; those above are indexed by clip
  // frame or by joint.
  std::vector<float> time;
  std::vector<int> frame;
  std::vector<glm::vec3> position;
  std::vector<glm::quat> rotation;
  std::vector<glm::vec4> frameVector;
  std::vector<glm::mat4> rootMotion;
  std::vector<std::array<glm::vec3, 2>> jointPosition;
  std::vector<std::array<glm::quat, 2>> jointRotation;
  std::vector<int> band;
  std::vector<bool> visible;
  std::array<platform::Plane, 6> planes;
  // Read from the clip at run time, as the player reads them: no constant the compiler could fold
  // (a remainder by a known count is a multiply, by a count read from data a division).
  float fps = 0.0f, length = 0.0f, segmentation = 0.0f, radius = 0.0f;
  int frames = 0;
  std::vector<float> limits;

  // The engine lives only as long as this constructor. Planes and clip data are copied out as
  // plain values, so the timed loop needs no engine object.
  explicit BareScene(int count) {
    platform::Engine engine;
    auto camera = platform::CreateMainCamera();
    camera->SetAspect(0.5625f);
    planes = camera->ViewPlanes();
    auto anim = Animation();
    for (auto& f : anim->clips[0].frames) {
      rootInverse.push_back(*f.RootMotionInv(0));
      jointMatrices.push_back({f.matrices[1], f.matrices[2]});
      deltaQ.push_back(f.rootMotionDeltaPositionQ);
      deltaRotation.push_back(f.rootMotionDeltaRotation);
      deltaL.push_back(f.rootMotionDeltaPositionL);
    }
    bindposeInverse = {anim->bones[1].BindposeInv(), anim->bones[2].BindposeInv()};
    const auto& clip = anim->clips[0];
    fps = static_cast<float>(clip.fps);
    length = clip.length;
    frames = clip.FrameCount();
    segmentation = static_cast<float>(clip.pixelSegmentation);
    radius = anim->sphereRadius;
    limits = anim->lodDistances;
    time.assign(count, 0.0f);
    // -1 matches no frame index, so the first pass does the full work for frame 0 instead of
    // skipping it.
    frame.assign(count, -1);
    rotation.assign(count, glm::quat(1, 0, 0, 0));
    for (int i = 0; i < count; ++i)
      position.push_back({static_cast<float>(i % 20) - 10.0f, 0.0f, 5.0f + i / 20});
    frameVector.resize(count);
    rootMotion.resize(count);
    jointPosition.resize(count);
    jointRotation.resize(count);
    band.assign(count, 0);
    visible.assign(count, false);
  }
};

void BM_BarePlayersFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BareScene s(count);
  benchmark::DoNotOptimize(s.fps);
  benchmark::DoNotOptimize(s.length);
  benchmark::DoNotOptimize(s.frames);
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      // The frame comes from the time before it advances: at 0.5 s, 0.5 * 30 gives frame 15, and
      // the time then moves on to about 0.533. The remainder keeps the index inside the clip, and
      // fmod wraps the time at its length.
      const int f = static_cast<int>(std::trunc(s.time[i] * s.fps)) % s.frames;
      s.time[i] = std::fmod(s.time[i] + kDelta, s.length);
      if (f == s.frame[i]) continue;
      s.frame[i] = f;
      s.frameVector[i] = glm::vec4(static_cast<float>(f), s.segmentation, 0.0f, 0.0f);
      s.rootMotion[i] = s.rootInverse[f];
      for (int j = 0; j < 2; ++j) {
        // Undoes the bindpose, applies the frame's pose and takes out the root motion. Column 3 of
        // the result is the joint's position, and column 0 is where its x axis points, from which
        // the rotation is built. Index j stands for bone j + 1.
        const glm::mat4 m = s.rootInverse[f] * (s.jointMatrices[f][j] * s.bindposeInverse[j]);
        s.jointPosition[i][j] = glm::vec3(m[3]);
        s.jointRotation[i][j] = platform::FromToRotation(glm::vec3(1, 0, 0), glm::vec3(m[0]));
      }
      // The step uses the rotation from before this frame's turn, so the position has to be
      // updated first.
      s.position[i] += (s.deltaQ[f] * platform::Forward(s.rotation[i])) * s.deltaL[f];
      // Setting a rotation normalises it, as the engine does.
      s.rotation[i] = glm::normalize(s.rotation[i] * s.deltaRotation[f]);
    }
    for (int i = 0; i < count; ++i) {
      bool in = true;
      // A sphere is out only when it lies wholly behind some plane; one that just touches a plane
      // still counts as visible.
      for (const auto& p : s.planes) in = in && p.SignedDistance(s.position[i]) >= -s.radius;
      const float d = std::max(0.0f, glm::length(s.position[i]) - s.radius);
      int b = 0;
      // The band is the number of limits reached, measured from the origin to the sphere's near
      // side. With limits 10, 20 and 40, a distance of 25 gives band 2, exactly 10 gives 1, and 50
      // gives 3.
      for (float l : s.limits) b += l <= d;
      s.visible[i] = in;
      s.band[i] = b;
    }
  }
  benchmark::DoNotOptimize(s.position.front());
}
BENCHMARK(BM_BarePlayersFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

/*
 * Plays baked clips on one object: it finds the frame for the current time, writes it to the
 * renderer's property block, places the exposed joints, applies root motion and raises events.
 * Play and CrossFade only set state; the visible work happens in Update, which picks the
 * materials, has UpdateMaterial evaluate the frame and moves the clocks on. The clip being left
 * and its time are kept beside the playing one so that the two can be blended. Clips are held as
 * pointers into the animation's clip list, while times and joints belong to the player.
 */
#include "gpuskinning/gpu_skin_player.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/random.hpp"
#include "platform/scene/components_in_children.hpp"
#include "platform/scene/vector_math.hpp"
#include "platform/scene/world_transform.hpp"

namespace zt::gpuskinning {
namespace {

using Wrap = GpuSkinWrapMode;

// Being noreturn, it can end functions that must give a value, such as CurrentTime.
[[noreturn]] void Unsupported(const GpuSkinClip& clip) {
  throw GpuSkinNotImplementedError("GPU skinning clip \"" + clip.name + "\": wrap mode " +
                                   std::to_string(clip.wrapMode) + " is not implemented");
}

bool Is(const GpuSkinClip& clip, Wrap mode) {
  return clip.wrapMode == static_cast<int>(mode);
}

// trunc(t x fps) mod F, kept inside the clip's frame numbers: a negative time (a script's offset)
// shows frame 0, and a clip without whole frames has only frame 0.
int ModuloFrame(const GpuSkinClip& clip, float t) {
  const int frames = clip.FrameCount();
  if (frames < 1) return 0;
  // A clip of 2 s at 30 fps has 60 frames: t = 2.5 scales to 75, and 75 mod 60 is frame 15.
  const float scaled = std::trunc(t * static_cast<float>(clip.fps));
  if (!(std::fabs(scaled) < 2147483648.0f)) return 0;
  return std::max(0, static_cast<int>(scaled) % frames);
}

int FrameAtTime(const GpuSkinClip& clip, float t) {
  const int frames = clip.FrameCount();
  // At exactly the end the remainder would wrap to 0 (60 mod 60), so the last frame, 59, is given
  // instead. This is how a finished Once clip holds its final pose.
  if (frames >= 1 && t == clip.length) return frames - 1;
  return ModuloFrame(clip, t);
}

// The stored frame for an index, clamped into the frames there are; none without frames.
GpuSkinFrame* StoredFrame(GpuSkinClip& clip, int index) {
  if (clip.frames.empty()) return nullptr;
  return &clip.frames[static_cast<std::size_t>(
      std::clamp(index, 0, static_cast<int>(clip.frames.size()) - 1))];
}

}  // namespace

GpuSkinPlayer::GpuSkinPlayer(platform::Handle<platform::GameObject> attachToThisGo,
                             GpuSkinPlayerResources* resources)
    : go(std::move(attachToThisGo)), res(resources) {
  // Without resources there is no animation and no mesh, and Update returns at once.
  if (res) {
    anim_ = res->anim;
    baseMesh_ = res->mesh;
  }
  mr = go->GetComponent<platform::MeshRenderer>();
  if (!mr) mr = go->AddComponent<platform::MeshRenderer>();
  mf = go->GetComponent<platform::MeshFilter>();
  if (!mf) mf = go->AddComponent<platform::MeshFilter>();
  if (res) {
    // The main material goes in before the shadow one, because Update treats slot 0 as main and
    // slot 1 as shadow.
    if (auto* m = res->GetMaterial(State::RootOff_BlendOff)) sharedMaterials.push_back(m->material);
    if (auto* s = res->GetShadowMaterial(State::RootOff_BlendOff)) sharedMaterials.push_back(s->material);
  }
  mr->SetSharedMaterials(sharedMaterials);
  mf->SetSharedMesh(baseMesh_);
  // Needs both go and anim_, so it comes after they are set.
  ConstructJoints();
}

// The first clip wins when names repeat. The pointer leads into the clip vector and is kept while
// playing, so that vector must not be resized while a player uses it.
GpuSkinClip* GpuSkinPlayer::ClipNamed(const std::string& name) const {
  if (!anim_) return nullptr;
  for (auto& clip : anim_->clips)
    if (clip.name == name) return &clip;
  return nullptr;
}

// An index outside the list gives null, which StartIfDue ignores, so a wrong id leaves the current
// clip running.
GpuSkinClip* GpuSkinPlayer::ClipAt(int id) const {
  if (!anim_ || id < 0 || id >= static_cast<int>(anim_->clips.size())) return nullptr;
  return &anim_->clips[static_cast<std::size_t>(id)];
}

std::vector<std::string> GpuSkinPlayer::GetAnimationNames() const {
  std::vector<std::string> names;
  if (anim_)
    for (const auto& clip : anim_->clips) names.push_back(clip.name);
  return names;
}

void GpuSkinPlayer::Play(const std::string& clipName, bool restart) {
  StartIfDue(ClipNamed(clipName), restart);
}

void GpuSkinPlayer::Play(int clipId, bool restart) {
  StartIfDue(ClipAt(clipId), restart);
}

void GpuSkinPlayer::CrossFade(const std::string& clipName, float fadeLength, bool restart) {
  CrossFadeTo(ClipNamed(clipName), fadeLength, restart);
}

void GpuSkinPlayer::CrossFade(int clipId, float fadeLength, bool restart) {
  CrossFadeTo(ClipAt(clipId), fadeLength, restart);
}

void GpuSkinPlayer::CrossFadeTo(GpuSkinClip* clip, float fadeLength, bool restart) {
  // A fade needs two different clips. With nothing playing, or the same clip asked for again, this
  // acts like Play.
  if (clip && playingClip && clip != playingClip) {
    crossFadeTime = fadeLength;
    crossFadeProgress = 0.0f;
    SetNewPlayingClip(clip, restart);
    return;
  }
  StartIfDue(clip, restart);
}

void GpuSkinPlayer::StartIfDue(GpuSkinClip* clip, bool restart) {
  if (!clip) return;
  // Asking for the running clip again changes nothing unless restart is set, playback has stopped,
  // or a Once clip stands on its last frame. A caller may therefore ask for the same Loop clip at
  // each update without resetting it.
  const bool due =
      clip != playingClip || restart || !isPlaying || (Is(*clip, Wrap::Once) && IsTimeAtTheEndOfLoop());
  if (due) SetNewPlayingClip(clip, restart);
}

void GpuSkinPlayer::SetNewPlayingClip(GpuSkinClip* clip, bool restart) {
  lastPlayedClip = playingClip;
  // Must come before playingClip and time are overwritten, since CurrentTime reads both.
  lastPlayedTime = playingClip ? CurrentTime() : 0.0f;
  isPlaying = true;
  playingClip = clip;
  time = 0.0f;
  editorResetTime = true;
  // Frame numbers are never negative, so the first frame evaluated after a start still applies its
  // root motion.
  rootMotionFrameIndex = -1;
  // The random offset takes effect only in Loop clips with individualDifferenceEnabled; see
  // CurrentTime.
  timeDiff = restart ? 0.0f : platform::Random::Range(0.0f, clip->length);
}

float GpuSkinPlayer::CurrentTime() const {
  if (!playingClip) return time;
  if (Is(*playingClip, Wrap::Once)) return time;
  // The sum may pass the clip's length: 1.5 + 1.0 in a clip of 2 s. The frame lookup wraps it,
  // showing the pose at 0.5 s.
  if (Is(*playingClip, Wrap::Loop)) return playingClip->individualDifferenceEnabled ? time + timeDiff : time;
  Unsupported(*playingClip);
}

int GpuSkinPlayer::FrameIndex() const {
  if (!playingClip) return 0;
  return FrameAtTime(*playingClip, CurrentTime());
}

// Update keeps advancing lastPlayedTime, so the clip being left goes on moving during the fade: a
// Loop clip wraps and a Once clip holds its last frame.
int GpuSkinPlayer::CrossFadeFrameIndex() const {
  if (!lastPlayedClip) return 0;
  const GpuSkinClip& clip = *lastPlayedClip;
  if (Is(clip, Wrap::Loop)) return ModuloFrame(clip, lastPlayedTime);
  if (Is(clip, Wrap::Once))
    return lastPlayedTime >= clip.length ? std::max(0, clip.FrameCount() - 1)
                                         : ModuloFrame(clip, lastPlayedTime);
  Unsupported(clip);
}

bool GpuSkinPlayer::Fading() const {
  return GpuSkinPlayerResources::IsCrossFadeBlending(lastPlayedClip, crossFadeTime, crossFadeProgress);
}

GpuSkinPlayer::State GpuSkinPlayer::CurrentState() const {
  if (!playingClip) return State::RootOff_BlendOff;
  const bool fading = Fading();
  // Relies on Fading() being false without a last clip; the && keeps the pointer from being read
  // then.
  const bool fadeRoot = fading && lastPlayedClip->rootMotionEnabled;
  if (playingClip->rootMotionEnabled && rootMotionEnabled) {
    if (!fading) return State::RootOn_BlendOff;
    return fadeRoot ? State::RootOn_BlendOn_CrossFadeRootOn : State::RootOn_BlendOn_CrossFadeRootOff;
  }
  if (!fading) return State::RootOff_BlendOff;
  return fadeRoot ? State::RootOff_BlendOn_CrossFadeRootOn : State::RootOff_BlendOn_CrossFadeRootOff;
}

bool GpuSkinPlayer::IsTimeAtTheEndOfLoop() const {
  if (!playingClip) return false;
  // With 60 frames this holds from frame 59 on, a little before the full length. A clip without
  // whole frames compares 0 with -1 and is never at its end.
  return FrameIndex() == playingClip->FrameCount() - 1;
}

float GpuSkinPlayer::NormalizedTime() const {
  if (!playingClip) return 0.0f;
  const int frames = playingClip->FrameCount();
  // A single frame would divide by 0. With 31 frames, frame 15 gives 15 / 30 = 0.5.
  if (frames <= 1) return 0.0f;
  return static_cast<float>(FrameIndex()) / static_cast<float>(frames - 1);
}

// Moves only the clock; the picture and joints follow in a later Update. The random offset of a
// Loop clip is not taken off, so NormalizedTime can then return another value than the one set.
void GpuSkinPlayer::SetNormalizedTime(float value) {
  if (!playingClip) return;
  if (!Is(*playingClip, Wrap::Once) && !Is(*playingClip, Wrap::Loop)) Unsupported(*playingClip);
  time = platform::Clamp01(value) * playingClip->length;
}

void GpuSkinPlayer::Update(float timeDelta) {
  if (!isPlaying || !playingClip || !res) return;
  GpuSkinClip& clip = *playingClip;
  if (!Is(clip, Wrap::Once) && !Is(clip, Wrap::Loop)) Unsupported(clip);
  const State state = CurrentState();
  GpuSkinMaterial* mtrl = res->GetMaterial(state);
  // Without a material for this state the clocks stand still too.
  if (!mtrl) return;
  GpuSkinMaterial* shadow = HasShadowSlot() ? res->GetShadowMaterial(state) : nullptr;
  if (platform::MeshRenderer* renderer = mr.Get()) {
    // Compared first: an equal pointer copied each frame still pays two reference count updates.
    auto& slots = renderer->Settings().sharedMaterials;
    if (!slots.empty() && slots[0] != mtrl->material) slots[0] = mtrl->material;
    if (shadow && slots.size() > 1 && slots[1] != shadow->material) slots[1] = shadow->material;
  }
  if (Is(clip, Wrap::Loop)) {
    // Draws the current time first and advances afterwards. The remainder keeps the overshoot: 1.9
    // + 0.2 in a clip of 2 s goes on at about 0.1.
    UpdateMaterial(timeDelta, *mtrl, shadow);
    // A clip of length 0 stays at time 0 instead of a remainder by 0.
    time = clip.length > 0.0f ? std::fmod(time + timeDelta, clip.length) : 0.0f;
  } else if (time >= clip.length) {
    // Set to exactly the length, the value FrameAtTime compares with to give the last frame.
    time = clip.length;
    UpdateMaterial(timeDelta, *mtrl, shadow);
  } else {
    UpdateMaterial(timeDelta, *mtrl, shadow);
    time += timeDelta;
    // The first step after a start drops its delta, so the first two updates of a Once clip both
    // draw time 0.
    if (editorResetTime) {
      editorResetTime = false;
      time = 0.0f;
    }
    time = std::min(time, clip.length);
  }
  // Advanced after the evaluation, so the first update of a fade still works with progress 0.
  crossFadeProgress += timeDelta;
  lastPlayedTime += timeDelta;
}

void GpuSkinPlayer::UpdateMaterial(float dt, GpuSkinMaterial& mtrl, GpuSkinMaterial* shadowMtrl) {
  GpuSkinClip* clip = playingClip;
  const int frameIndex = FrameIndex();
  // While clip and frame stay the same, only the resources are updated; joints, root motion and
  // events are skipped. An event thus fires when its frame is entered, not again at each update
  // spent on it.
  if (clip == lastPlayingClip && frameIndex == lastPlayingFrameIndex) {
    res->Update(dt, mtrl, shadowMtrl);
    return;
  }
  lastPlayingClip = clip;
  lastPlayingFrameIndex = frameIndex;

  const bool fading = Fading();
  GpuSkinClip* faded = lastPlayedClip;
  const int fadeFrameIndex = fading ? CrossFadeFrameIndex() : -1;
  const GpuSkinFrame* fadeFrame = fading ? StoredFrame(*faded, fadeFrameIndex) : nullptr;
  const float blend =
      fading ? GpuSkinPlayerResources::CrossFadeBlendFactor(crossFadeProgress, crossFadeTime) : 1.0f;
  // The index comes from length and fps, not from the number of stored frames; StoredFrame gives
  // the last stored one when it runs past them.
  GpuSkinFrame* frame = StoredFrame(*clip, frameIndex);
  const bool rootOn = clip->rootMotionEnabled && rootMotionEnabled;

  // Visibility decides only about the drawing data and the joints. Events further down are raised
  // for unseen players as well.
  if (visible || cullingMode == GPUSKinningCullingMode::AlwaysAnimate) {
    res->Update(dt, mtrl, shadowMtrl);
    if (frame) {
      res->UpdatePlayingData(mpb, *clip, frameIndex, *frame, rootOn, faded, CrossFadeFrameIndex(),
                             crossFadeTime, crossFadeProgress);
    } else {
      GpuSkinFrame none;  // a clip without frames writes only its frame vector
      res->UpdatePlayingData(mpb, *clip, frameIndex, none, rootOn, nullptr, CrossFadeFrameIndex(),
                             crossFadeTime, crossFadeProgress);
    }
    if (platform::MeshRenderer* renderer = mr.Get()) {
      const int slots = static_cast<int>(renderer->SharedMaterials().size());
      if (slots > 0) renderer->SetPropertyBlock(mpb, 0);
      if (shadowMtrl && slots > 1) renderer->SetPropertyBlock(mpb, 1);
    }
    if (frame) UpdateJoints(*frame);
  }
  // AlwaysAnimate and CullUpdateTransforms move the object even while it is not visible.
  if (rootOn && frameIndex != rootMotionFrameIndex && cullingMode != GPUSKinningCullingMode::CullCompletely) {
    rootMotionFrameIndex = frameIndex;
    // With a blend of 0.25 the clip being left adds 0.75 of its step and the new one 0.25 of its
    // own. Only the new clip turns the object. Outside a fade, fadeFrame is null and the first
    // call does nothing.
    ApplyRootMotion(fadeFrame, 1.0f - blend, false);
    ApplyRootMotion(frame, blend, true);
  }
  // Raised last, so a handler finds the joints and the object already moved. The clips are held in
  // locals, so a handler that starts another clip does not change which events are raised here.
  RaiseEvent(clip, frameIndex);
  if (fading) RaiseEvent(faded, fadeFrameIndex);
}

void GpuSkinPlayer::ApplyRootMotion(const GpuSkinFrame* frame, float weight, bool withRotation) {
  platform::GameObject* object = go.Get();
  if (!frame || !object) return;
  const glm::quat rotation = platform::WorldRotation(*object);
  // The stored rotation is applied to the object's world forward, and the result is scaled by the
  // stored length and the blend weight.
  const glm::vec3 step = (frame->rootMotionDeltaPositionQ * platform::Forward(rotation)) *
                         (frame->rootMotionDeltaPositionL * weight);
  platform::SetWorldPosition(*object, platform::WorldPosition(*object) + step);
  if (withRotation) platform::SetWorldRotation(*object, rotation * frame->rootMotionDeltaRotation);
}

void GpuSkinPlayer::RaiseEvent(const GpuSkinClip* clip, int frameIndex) {
  if (!clip) return;
  for (const auto& e : clip->events) {
    // Entries with id 0 are passed over, not stopped at, so a later entry on the same frame can
    // still fire. The first one that qualifies ends the search.
    if (e.frameIndex != frameIndex || e.eventId == 0) continue;
    if (onAnimEvent) {
      AnimEvent call = onAnimEvent;  // the function may replace itself
      call(*this, e.eventId, e.eventName);
    }
    return;
  }
}

void GpuSkinPlayer::SetLODMesh(std::shared_ptr<platform::Mesh> mesh) {
  // With level of detail off, or no mesh given, the player goes back to its base mesh.
  if (!lodEnabled || !mesh) mesh = baseMesh_;
  platform::MeshFilter* filter = mf.Get();
  if (filter && filter->SharedMesh() != mesh) filter->SetSharedMesh(std::move(mesh));
}

void GpuSkinPlayer::SetRootMotionEnabled(bool on) {
  rootMotionEnabled = on;
  rootMotionFrameIndex = -1;
}

void GpuSkinPlayer::SetLODEnabled(bool on) {
  lodEnabled = on;
  if (res) res->LODSettingChanged(this);
}

std::optional<std::string> GpuSkinPlayer::PlayingClipName() const {
  if (!playingClip) return std::nullopt;
  return playingClip->name;
}

int GpuSkinPlayer::WrapMode() const {
  return playingClip ? playingClip->wrapMode : static_cast<int>(Wrap::Once);
}

glm::vec3 GpuSkinPlayer::Position() const {
  platform::GameObject* object = go.Get();
  return object ? platform::WorldPosition(*object) : glm::vec3(0.0f);
}

glm::vec3 GpuSkinPlayer::LocalPosition() const {
  platform::GameObject* object = go.Get();
  return object ? object->GetTransform().localPosition : glm::vec3(0.0f);
}

const std::vector<platform::Handle<GpuSkinPlayerJoint>>& GpuSkinPlayer::Joints() const {
  static const std::vector<platform::Handle<GpuSkinPlayerJoint>> kNone;
  return joints ? *joints : kNone;
}

void GpuSkinPlayer::ConstructJoints() {
  // Runs once per player: `joints` counts as built even when its list is empty.
  if (joints || !anim_) return;
  joints.emplace();
  platform::GameObject& owner = *go;
  auto found = platform::ComponentsInChildren<GpuSkinPlayerJoint>(owner, false);
  for (std::size_t b = 0; b < anim_->bones.size(); ++b) {
    const GpuSkinBone& bone = anim_->bones[b];
    if (!bone.isExposed) continue;
    // Matching by GUID keeps a joint's object, with whatever hangs on it, when bones change
    // places; only the stored index is brought up to date.
    auto it = std::find_if(found.begin(), found.end(),
                           [&](const auto& j) { return j && j->BoneGUID() == bone.guid; });
    if (it != found.end()) {
      if ((*it)->BoneIndex() != static_cast<int>(b)) (*it)->SetBoneIndex(static_cast<int>(b));
      joints->push_back(*it);
      // Removed from the list so that one joint serves one bone, and what remains after the loop
      // is stale.
      found.erase(it);
      continue;
    }
    auto child = platform::GameObject::Create(bone.name, go);
    child->GetTransform().localPosition = glm::vec3(0.0f);
    child->GetTransform().localScale = glm::vec3(1.0f);
    auto joint = child->AddComponent<GpuSkinPlayerJoint>();
    joint->Init(static_cast<int>(b), bone.guid);
    joints->push_back(joint);
  }
  // Joints of bones no longer exposed: their children move to the player's object, the joint
  // objects go at once.
  for (const auto& stale : found) {
    if (!stale) continue;
    platform::GameObject& staleObject = stale->Owner();
    for (const auto& child : staleObject.Children()) {
      if (!child) continue;
      // Read before the parent changes and put back afterwards, so the child keeps its world
      // rotation while its position snaps to the player's origin.
      const glm::quat worldRotation = platform::WorldRotation(*child);
      child->SetParent(go);
      child->GetTransform().localPosition = glm::vec3(0.0f);
      platform::SetWorldRotation(*child, worldRotation);
    }
    platform::Engine::Current().GetScene().DestroyImmediate(platform::HandleOf(staleObject));
  }
}

void GpuSkinPlayer::UpdateJoints(GpuSkinFrame& frame) {
  // A frame without full matrices leaves the joints in their last pose.
  if (!joints || frame.matrices.empty() || !anim_) return;
  const bool rootOn = playingClip && playingClip->rootMotionEnabled && rootMotionEnabled;
  // With root motion on, the object itself carries the root's movement, so the inverse takes it
  // out of the joints. Null leaves them as baked.
  const glm::mat4* root = rootOn ? frame.RootMotionInv(anim_->rootBoneIndex) : nullptr;
  bool stale = false;
  for (const auto& handle : *joints) {
    GpuSkinPlayerJoint* joint = handle.Get();
    if (!joint) {
      stale = true;
      continue;
    }
    const int b = joint->BoneIndex();
    // Skips a joint whose index fits no bone or lies past this frame's matrices; it keeps its last
    // pose.
    if (b < 0 || static_cast<std::size_t>(b) >= frame.matrices.size() ||
        static_cast<std::size_t>(b) >= anim_->bones.size())
      continue;
    // Multiplying by the inverse on the right takes the bind pose back out of the skinning matrix,
    // leaving the pose of the bone itself.
    glm::mat4 m =
        frame.matrices[static_cast<std::size_t>(b)] * anim_->bones[static_cast<std::size_t>(b)].BindposeInv();
    if (root) m = *root * m;
    platform::Transform& t = joint->Owner().GetTransform();
    // The origin and the x axis carried through m are its translation and first columns; reading
    // them lets the product skip the two columns nobody uses.
    t.localPosition = glm::vec3(m[3]);
    // Only the direction of the x axis sets the rotation; a twist about that axis is not carried
    // over.
    t.localRotation = platform::FromToRotation(glm::vec3(1, 0, 0), glm::vec3(m[0]));
  }
  // Dead handles go after the loop, since erasing inside it would invalidate the iteration.
  if (stale) std::erase_if(*joints, [](const auto& j) { return !j; });
}

}  // namespace zt::gpuskinning

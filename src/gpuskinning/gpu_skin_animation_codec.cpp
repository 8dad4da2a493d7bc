/*
 * Turns the JSON document of a baked animation into the data model and back, and keeps decoded
 * animations per asset. Decoding reads objects through a small field reader that carries a
 * location text, so its errors say which bone, clip or frame is wrong. The matrix total and the
 * sparse frames are checked once everything is read, and the sparse form is left unexpanded. The
 * cache decodes on the first request and then hands out the same shared object, so a change made
 * through it is seen by its other holders.
 */
#include "gpuskinning/gpu_skin_animation_codec.hpp"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "util/json_reading.hpp"

namespace zt::gpuskinning {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw GpuSkinAnimationError("GpuSkinAnimation " + where + ": " + what);
}

// Readers of one field: the default when absent, an error naming the field for a wrong kind.
class Fields {
 public:
  Fields(const json& object, std::string where) : object_(object), where_(std::move(where)) {
    // Refused here because a lookup in a non-object finds no keys, and the fields would silently
    // take their defaults.
    if (!object_.is_object()) Fail(where_, "expected an object, found " + util::DescribeJson(object_));
  }
  const std::string& Where() const { return where_; }

  // An explicit null counts as absent, so "fps": null decodes like a missing fps.
  const json* Find(const char* key) const {
    auto it = object_.find(key);
    return it == object_.end() || it->is_null() ? nullptr : &*it;
  }
  const json& Array(const char* key, const json& empty) const {
    const json* v = Find(key);
    if (!v) return empty;
    if (!v->is_array()) Wrong(key, "an array", *v);
    return *v;
  }
  float Float(const char* key, float fallback) const {
    const json* v = Find(key);
    if (!v) return fallback;
    return FloatOf(*v, key);
  }
  int Int(const char* key, int fallback) const {
    const json* v = Find(key);
    if (!v) return fallback;
    return IntOf(*v, key);
  }
  bool Bool(const char* key) const {
    const json* v = Find(key);
    if (!v) return false;
    if (!v->is_boolean()) Wrong(key, "true or false", *v);
    return v->get<bool>();
  }
  std::string Text(const char* key) const {
    const json* v = Find(key);
    if (!v) return {};
    if (!v->is_string()) Wrong(key, "a text", *v);
    return v->get<std::string>();
  }
  glm::mat4 Matrix(const char* key, glm::mat4 fallback) const {
    const json* v = Find(key);
    return v ? MatrixOf(*v, key) : fallback;
  }
  glm::quat Quaternion(const char* key) const {
    const json* v = Find(key);
    // An absent rotation is the identity, written w first as glm's constructor takes it.
    if (!v) return {1.0f, 0.0f, 0.0f, 0.0f};
    if (!v->is_array() || v->size() != 4) Wrong(key, "[x, y, z, w]", *v);
    // The document stores w last, so element 3 moves to the front: [0, 0, 0, 1] becomes w = 1 with
    // x, y and z 0.
    return {FloatOf((*v)[3], key), FloatOf((*v)[0], key), FloatOf((*v)[1], key), FloatOf((*v)[2], key)};
  }
  glm::vec3 Vector3(const json& v, const char* key) const {
    if (!v.is_array() || v.size() != 3) Wrong(key, "[x, y, z]", v);
    return {FloatOf(v[0], key), FloatOf(v[1], key), FloatOf(v[2], key)};
  }

  // Whole numbers pass too, so 1 and 1.0 read alike.
  float FloatOf(const json& v, const char* key) const {
    if (!v.is_number()) Wrong(key, "a number", v);
    return v.get<float>();
  }
  int IntOf(const json& v, const char* key) const {
    // Only integer JSON values count: 30 passes and 30.0 is refused.
    if (!v.is_number_integer()) Wrong(key, "a whole number", v);
    const auto n = v.get<long long>();
    // The range is tested on the wider type, so 2147483648 is refused instead of being cut down to
    // an int.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
      Wrong(key, "a 32-bit whole number", v);
    return static_cast<int>(n);
  }
  glm::mat4 MatrixOf(const json& v, const char* key) const {
    if (!v.is_array() || v.size() != 16) Wrong(key, "16 numbers", v);
    glm::mat4 m;
    // Element c * 4 + r goes to column c, row r. The translation, column 3, therefore sits at
    // elements 12 to 14.
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) m[c][r] = FloatOf(v[static_cast<std::size_t>(c * 4 + r)], key);
    return m;
  }

 private:
  [[noreturn]] void Wrong(const char* key, const char* expected, const json& found) const {
    Fail(where_, std::string("\"") + key + "\" must be " + expected + ", found " + util::DescribeJson(found));
  }
  // Held by reference, so the parsed document must outlive the reader. The decoder keeps to this:
  // its readers are locals that end before the document does.
  const json& object_;
  std::string where_;
};

// Lives as long as the program, because Array hands out a reference to it when a field is absent.
const json kEmpty = json::array();

// Keeps the document's order, which is what pairs smallMatrices with smallMatricesIndex entry by
// entry.
std::vector<glm::mat4> Matrices(const Fields& f, const char* key) {
  std::vector<glm::mat4> out;
  for (const auto& m : f.Array(key, kEmpty)) out.push_back(f.MatrixOf(m, key));
  return out;
}

GpuSkinBone BoneFrom(const json& j, std::size_t index) {
  Fields f(j, "bone " + std::to_string(index));
  GpuSkinBone bone;
  bone.bindpose = f.Matrix("bindpose", glm::mat4(1.0f));
  bone.parentBoneIndex = f.Int("parentBoneIndex", -1);
  for (const auto& c : f.Array("childrenBonesIndices", kEmpty))
    bone.childrenBonesIndices.push_back(f.IntOf(c, "childrenBonesIndices"));
  bone.animationMatrix = f.Matrix("animationMatrix", glm::mat4(1.0f));
  bone.name = f.Text("name");
  bone.guid = f.Text("guid");
  bone.isExposed = f.Bool("isExposed");
  return bone;
}

GpuSkinFrame FrameFrom(const json& j, const std::string& where) {
  Fields f(j, where);
  GpuSkinFrame frame;
  frame.smallMatrices = Matrices(f, "smallMatrices");
  for (const auto& i : f.Array("smallMatricesIndex", kEmpty))
    frame.smallMatricesIndex.push_back(f.IntOf(i, "smallMatricesIndex"));
  frame.matrices = Matrices(f, "matrices");
  frame.rootMotionDeltaPositionQ = f.Quaternion("rootMotionDeltaPositionQ");
  frame.rootMotionDeltaPositionL = f.Float("rootMotionDeltaPositionL", 0.0f);
  frame.rootMotionDeltaRotation = f.Quaternion("rootMotionDeltaRotation");
  return frame;
}

GpuSkinClip ClipFrom(const json& j, std::size_t index) {
  Fields f(j, "clip " + std::to_string(index));
  GpuSkinClip clip;
  clip.name = f.Text("name");
  // Errors in the clip's own fields give its number, those in its frames and events give its name.
  const std::string where = "clip \"" + clip.name + "\"";
  clip.length = f.Float("length", 0.0f);
  clip.fps = f.Int("fps", 0);
  clip.wrapMode = f.Int("wrapMode", 0);
  clip.pixelSegmentation = f.Int("pixelSegmentation", 0);
  clip.rootMotionEnabled = f.Bool("rootMotionEnabled");
  clip.individualDifferenceEnabled = f.Bool("individualDifferenceEnabled");
  const json& frames = f.Array("frames", kEmpty);
  for (std::size_t k = 0; k < frames.size(); ++k)
    clip.frames.push_back(FrameFrom(frames[k], where + " frame " + std::to_string(k)));
  for (const auto& e : f.Array("events", kEmpty)) {
    Fields ef(e, where + " event");
    clip.events.push_back({ef.Int("frameIndex", 0), ef.Int("eventId", 0), ef.Text("eventName")});
  }
  return clip;
}

// Bone matrices the animation holds once its sparse frames are expanded.
std::size_t FrameMatrices(const GpuSkinAnimation& anim) {
  // The test matches NeedsExpansion: with 100 bones, a frame listing 3 sparse matrices counts as
  // 100, not 3, so the limit holds for the memory needed after expansion.
  std::size_t total = 0;
  for (const auto& clip : anim.clips)
    for (const auto& frame : clip.frames)
      total += frame.matrices.empty() && !frame.smallMatricesIndex.empty() ? anim.bones.size()
                                                                           : frame.matrices.size();
  return total;
}

// The loop order must stay that of MatrixOf, or a matrix would come back transposed after a round
// trip.
json MatrixDoc(const glm::mat4& m) {
  json a = json::array();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) a.push_back(m[c][r]);
  return a;
}

json MatricesDoc(const std::vector<glm::mat4>& ms) {
  json a = json::array();
  for (const auto& m : ms) a.push_back(MatrixDoc(m));
  return a;
}

// Writes w last; Fields::Quaternion moves it back to the front.
json QuatDoc(const glm::quat& q) {
  return json::array({q.x, q.y, q.z, q.w});
}

}  // namespace

std::shared_ptr<GpuSkinAnimation> DecodeGpuSkinAnimation(std::string_view document,
                                                         const GpuSkinMeshResolver& resolveMesh) {
  json doc;
  // Syntax errors are rethrown as GpuSkinAnimationError, so callers catch one type for bad syntax
  // and bad content.
  try {
    doc = util::ParseJson(document);
  } catch (const util::JsonError& e) {
    Fail("document", e.what());
  }
  Fields f(doc, "document");
  // Compared before the other fields are read, so a document of another kind is refused for its
  // type and not for some stray field. An absent type reads as empty text and fails here too.
  if (f.Text("type") != kGpuSkinAnimationType) Fail("document", "\"type\" is not \"GpuSkinAnimation\"");

  auto anim = std::make_shared<GpuSkinAnimation>();
  anim->guid = f.Text("guid");
  const json& bones = f.Array("bones", kEmpty);
  // Tested before a bone is built. The matrix limit has to wait, since its total depends on both
  // the bones and the clips.
  if (bones.size() > kMaxBones)
    Fail("document", std::to_string(bones.size()) + " bones, more than " + std::to_string(kMaxBones));
  for (std::size_t i = 0; i < bones.size(); ++i) anim->bones.push_back(BoneFrom(bones[i], i));
  // Kept as stored: GpuSkinFrame::RootMotionInv answers null for an index that has no matrix.
  anim->rootBoneIndex = f.Int("rootBoneIndex", 0);
  const json& clips = f.Array("clips", kEmpty);
  for (std::size_t i = 0; i < clips.size(); ++i) anim->clips.push_back(ClipFrom(clips[i], i));
  // Center and size are optional one by one; a missing part stays zero.
  if (const json* bounds = f.Find("bounds")) {
    Fields b(*bounds, "bounds");
    if (const json* c = b.Find("center")) anim->bounds.center = b.Vector3(*c, "center");
    if (const json* s = b.Find("size")) anim->bounds.size = b.Vector3(*s, "size");
  }
  anim->textureWidth = f.Int("textureWidth", 0);
  anim->textureHeight = f.Int("textureHeight", 0);
  for (const auto& d : f.Array("lodDistances", kEmpty))
    anim->lodDistances.push_back(f.FloatOf(d, "lodDistances"));
  for (const auto& m : f.Array("lodMeshes", kEmpty)) {
    if (!m.is_null() && !m.is_string()) Fail("document", "\"lodMeshes\" holds " + util::DescribeJson(m));
    // Null and empty text both become an empty path but keep their place, so lodMeshes and
    // lodMeshPaths match index for index.
    const std::string path = m.is_string() ? m.get<std::string>() : std::string();
    anim->lodMeshPaths.push_back(path);
    // The path is kept even when no mesh comes back, so encoding still writes the reference.
    anim->lodMeshes.push_back(path.empty() || !resolveMesh ? nullptr : resolveMesh(path));
  }
  anim->sphereRadius = f.Float("sphereRadius", 1.0f);

  // 1024 bones with 1024 sparse frames make 1,048,576 matrices, exactly the limit; one more such
  // frame is refused.
  if (FrameMatrices(*anim) > kMaxFrameMatrices)
    Fail("document", "more than " + std::to_string(kMaxFrameMatrices) + " bone matrices over all frames");
  try {
    // Finds a bad sparse frame at decoding time instead of at expansion, and turns the error into
    // the codec's own type.
    CheckSparseFrames(*anim);
  } catch (const std::invalid_argument& e) {
    Fail("document", e.what());
  }
  return anim;
}

// Writes both frame forms as they stand, so an animation expanded in memory is stored with its
// sparse and its full matrices. The kept inverses are left out and get worked out again after
// decoding.
std::string EncodeGpuSkinAnimation(const GpuSkinAnimation& anim) {
  json bones = json::array();
  for (const auto& b : anim.bones)
    bones.push_back({{"bindpose", MatrixDoc(b.bindpose)},
                     {"parentBoneIndex", b.parentBoneIndex},
                     {"childrenBonesIndices", b.childrenBonesIndices},
                     {"animationMatrix", MatrixDoc(b.animationMatrix)},
                     {"name", b.name},
                     {"guid", b.guid},
                     {"isExposed", b.isExposed}});
  json clips = json::array();
  for (const auto& c : anim.clips) {
    json frames = json::array();
    for (const auto& fr : c.frames)
      frames.push_back({{"smallMatrices", MatricesDoc(fr.smallMatrices)},
                        {"smallMatricesIndex", fr.smallMatricesIndex},
                        {"matrices", MatricesDoc(fr.matrices)},
                        {"rootMotionDeltaPositionQ", QuatDoc(fr.rootMotionDeltaPositionQ)},
                        {"rootMotionDeltaPositionL", fr.rootMotionDeltaPositionL},
                        {"rootMotionDeltaRotation", QuatDoc(fr.rootMotionDeltaRotation)}});
    json events = json::array();
    for (const auto& e : c.events)
      events.push_back({{"frameIndex", e.frameIndex}, {"eventId", e.eventId}, {"eventName", e.eventName}});
    clips.push_back({{"name", c.name},
                     {"length", c.length},
                     {"fps", c.fps},
                     {"wrapMode", c.wrapMode},
                     {"frames", frames},
                     {"pixelSegmentation", c.pixelSegmentation},
                     {"rootMotionEnabled", c.rootMotionEnabled},
                     {"individualDifferenceEnabled", c.individualDifferenceEnabled},
                     {"events", events}});
  }
  json lodMeshes = json::array();
  // An empty path becomes null, which decodes to a missing entry at the same index.
  for (const auto& p : anim.lodMeshPaths) lodMeshes.push_back(p.empty() ? json(nullptr) : json(p));
  const json doc = {{"type", kGpuSkinAnimationType},
                    {"guid", anim.guid},
                    {"bones", bones},
                    {"rootBoneIndex", anim.rootBoneIndex},
                    {"clips", clips},
                    {"bounds",
                     {{"center", {anim.bounds.center.x, anim.bounds.center.y, anim.bounds.center.z}},
                      {"size", {anim.bounds.size.x, anim.bounds.size.y, anim.bounds.size.z}}}},
                    {"textureWidth", anim.textureWidth},
                    {"textureHeight", anim.textureHeight},
                    {"lodDistances", anim.lodDistances},
                    {"lodMeshes", lodMeshes},
                    {"sphereRadius", anim.sphereRadius}};
  // dump throws nlohmann's own type_error when a text is not valid UTF-8.
  return doc.dump();
}

std::shared_ptr<GpuSkinAnimation> GpuSkinAnimationCache::Get(
    const std::shared_ptr<platform::TuningData>& asset) {
  // An expired weak pointer means the asset was released; Alive() finds one that was destroyed
  // while something still refers to it.
  std::erase_if(entries_, [](const Entry& e) {
    auto held = e.asset.lock();
    return !held || !held->Alive();
  });
  // Comes after the sweep, so even a call without an asset drops dead entries.
  if (!platform::IsAlive(asset)) return nullptr;
  // Matched by object, not by content: two assets with equal documents get two animations.
  for (const auto& e : entries_)
    if (e.asset.lock() == asset) return e.anim;
  // A throw here adds no entry, so the next call for this asset decodes again.
  auto anim = DecodeGpuSkinAnimation(asset->Data(), resolveMesh_);
  entries_.push_back({asset, anim});
  return anim;
}

}  // namespace zt::gpuskinning

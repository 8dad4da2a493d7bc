/*
 * Turns an asset into the bytes of a bundle entry and back. EncodePayload and DecodePayload both
 * ask IsRawType first: raw types pass through RawBytes or RawAsset unchanged, while the rest
 * travel as a json document that Document builds and FromDocument reads, with CBOR as the byte
 * form. Those two switches and their helper pairs must agree on keys and value kinds, because a
 * required key that is not written fails the load. Damaged stored data is reported as
 * BundleFormatError, while an asset that cannot be stored raises std::invalid_argument or
 * std::logic_error. The decoded asset takes the name given by the caller over one stored in its
 * document.
 */
#include "platform/assets/payload_codec.hpp"

#include <cmath>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_types.hpp"
#include "platform/assets/cbor_document.hpp"
#include "platform/assets/manifest.hpp"
#include "platform/assets/texture.hpp"

namespace zt::platform {
namespace {

using nlohmann::json;

// Shared by NodeDoc and NodeFrom, so a template that can be written is not refused for its depth
// when read. The root is depth 0, which allows 257 levels, and the limit also bounds the recursion
// of both functions.
constexpr int kMaxTemplateDepth = 256;

// A whole number in range; a stored float or a number past the range is a format error, not a cast.
std::int64_t Whole(const json& value, std::int64_t low, std::int64_t high) {
  std::int64_t n = 0;
  // The unsigned case has to come first: json also answers true to is_number_integer for unsigned
  // values, and reading one above the int64 maximum as signed would turn it negative.
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    // Compared while still unsigned, before the cast can wrap. This relies on high not being
    // negative, which holds for both callers.
    if (u > static_cast<std::uint64_t>(high)) throw BundleFormatError("number out of range");
    n = static_cast<std::int64_t>(u);
  } else if (value.is_number_integer()) {
    n = value.get<std::int64_t>();
  } else {
    throw BundleFormatError("a whole number was expected");
  }
  if (n < low || n > high) throw BundleFormatError("number out of range");
  return n;
}

// The range check makes the narrowing cast exact: a stored 3000000000 is refused because it is
// above 2147483647, and a stored 2.0 is refused for being a float.
int Int(const json& value) {
  return static_cast<int>(Whole(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Wrapping the bytes as binary_t makes json write a CBOR byte string; a plain std::string would
// become a text string, which has to be UTF-8 and which get_binary would refuse on loading.
json::binary_t Binary(std::string_view bytes) {
  return json::binary_t(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// get_binary throws a json exception when the value is of another kind, and DecodePayload turns
// that into a BundleFormatError.
std::string FromBinary(const json& value) {
  const auto& bin = value.get_binary();
  return std::string(bin.begin(), bin.end());
}

std::string Cbor(const json& doc) {
  std::vector<std::uint8_t> out = json::to_cbor(doc);
  return std::string(out.begin(), out.end());
}

json TextureDoc(const Texture2D& texture) {
  const Image& image = texture.Pixels();
  const auto* bytes = reinterpret_cast<const char*>(image.rgba.data());
  return {{"name", texture.Name()},
          {"w", image.width},
          {"h", image.height},
          {"rgba", Binary(std::string_view(bytes, image.rgba.size()))}};
}

// Reads both stored forms: an encoded image under "png", as EncodePngTexturePayload writes it, or
// the "w", "h" and "rgba" of TextureDoc. If both are present, "png" wins. The fallback name serves
// documents without a name, such as those that hold nothing but "png".
std::shared_ptr<Texture2D> TextureFrom(const json& doc, const std::string& fallbackName) {
  const std::string name = doc.contains("name") ? doc.at("name").get<std::string>() : fallbackName;
  if (doc.contains("png")) {
    try {
      // Decoded under the default ImageLimits, so a stored image past that pixel budget fails here
      // as a format error.
      return std::make_shared<Texture2D>(name, DecodeImageOrThrow(FromBinary(doc.at("png"))));
    } catch (const ImageDecodeError& e) {
      throw BundleFormatError("texture '" + name + "' holds no readable image: " + e.what());
    }
  }
  Image image;
  image.width = Int(doc.at("w"));
  image.height = Int(doc.at("h"));
  const auto& pixels = doc.at("rgba").get_binary();
  image.rgba.assign(pixels.begin(), pixels.end());
  // The Texture2D constructor checks the pixel count against the size. For w = 2 and h = 3 it
  // needs 24 bytes; any other count, or a negative side, arrives as std::invalid_argument and is
  // reported as damaged data.
  try {
    return std::make_shared<Texture2D>(name, std::move(image));
  } catch (const std::invalid_argument& e) {
    throw BundleFormatError("texture '" + name + "': " + e.what());
  }
}

json FrameDoc(const SpriteFrame& f) {
  return {{"name", f.name},
          {"rect", {f.rect.x, f.rect.y, f.rect.width, f.rect.height}},
          {"pivot", {f.pivotX, f.pivotY}},
          {"ppu", f.pixelsPerUnit}};
}

SpriteFrame FrameFrom(const json& doc) {
  SpriteFrame f;
  f.name = doc.at("name").get<std::string>();
  // A rect with fewer than four numbers throws a json exception here, so the indexing below stays
  // in bounds.
  const auto rect = doc.at("rect").get<std::array<float, 4>>();
  f.rect = {rect[0], rect[1], rect[2], rect[3]};
  const auto pivot = doc.at("pivot").get<Vec2>();
  f.pivotX = pivot[0];
  f.pivotY = pivot[1];
  f.pixelsPerUnit = doc.at("ppu").get<float>();
  return f;
}

// A component's fields: a map, or null for a component with none set (the builders read both).
bool FieldsReadable(const json& fields) {
  return fields.is_object() || fields.is_null();
}

// Writes the node and its children recursively. Whatever NodeFrom would reject, in depth or in
// component fields, is refused here already, so the mistake shows when the bundle is built and not
// when it is loaded.
json NodeDoc(const TemplateNode& node, int depth = 0) {
  if (depth > kMaxTemplateDepth)
    throw std::invalid_argument("object template nested too deeply to be loaded");
  json components = json::array();
  for (const auto& c : node.components) {
    if (!FieldsReadable(c.fields))
      throw std::invalid_argument("object '" + node.name + "', component " + c.type +
                                  ": fields must be a map or null to be loaded");
    components.push_back({{"type", c.type}, {"fields", c.fields}});
  }
  json children = json::array();
  for (const auto& child : node.children) children.push_back(NodeDoc(child, depth + 1));
  return {{"name", node.name},         {"active", node.active},     {"layer", node.layer},
          {"position", node.position}, {"rotation", node.rotation}, {"scale", node.scale},
          {"components", components},  {"children", children}};
}

// Mirrors NodeDoc. The keys are all required: at() throws a json exception for a missing one, and
// a node without components or children still needs its empty arrays.
TemplateNode NodeFrom(const json& doc, int depth) {
  if (depth > kMaxTemplateDepth) throw BundleFormatError("object template nested too deeply");
  TemplateNode node;
  node.name = doc.at("name").get<std::string>();
  node.active = doc.at("active").get<bool>();
  node.layer = Int(doc.at("layer"));
  node.position = doc.at("position").get<Vec3>();
  node.rotation = doc.at("rotation").get<Vec3>();
  node.scale = doc.at("scale").get<Vec3>();
  for (const auto& c : doc.at("components")) {
    ComponentData component{c.at("type").get<std::string>(), c.at("fields")};
    // Checked before the component joins the node, because the code that later builds objects from
    // the template expects a map or null.
    if (!FieldsReadable(component.fields))
      throw BundleFormatError("object '" + node.name + "', component " + component.type +
                              ": fields must be a map or null");
    node.components.push_back(std::move(component));
  }
  for (const auto& child : doc.at("children")) node.children.push_back(NodeFrom(child, depth + 1));
  return node;
}

// Stores the samples as one block of raw float memory instead of a json array of numbers. The
// values keep their exact bits, but writer and reader must share the same float layout and byte
// order.
json FloatsDoc(const std::vector<float>& values) {
  return Binary(
      std::string_view(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(float)));
}

std::vector<float> FloatsFrom(const json& value) {
  const auto& bin = value.get_binary();
  // With 4-byte floats, 12 bytes give 3 samples, while 10 bytes are refused instead of losing the
  // last two.
  if (bin.size() % sizeof(float) != 0) throw BundleFormatError("sample data is not whole floats");
  std::vector<float> out(bin.size() / sizeof(float));
  // Copied with memcpy because a byte buffer may not be read through a float pointer. The empty
  // case is skipped because data() may then be null, which memcpy does not allow.
  if (!bin.empty()) std::memcpy(out.data(), bin.data(), bin.size());
  return out;
}

// Builds the document that FromDocument reads for the same type. The static_casts rely on Type()
// naming the real class. Raw types never get here from EncodePayload, and a type without a case
// ends in std::logic_error.
json Document(const Asset& asset) {
  switch (asset.Type()) {
    case AssetType::Texture2D:
      return TextureDoc(static_cast<const Texture2D&>(asset));
    case AssetType::Sprite: {
      const auto& sprite = static_cast<const Sprite&>(asset);
      if (!sprite.Texture()) throw std::invalid_argument("sprite without a texture");
      // The whole texture is embedded, not referenced, so two sprites cut from one texture each
      // store its pixels and load with separate textures.
      return {{"texture", TextureDoc(*sprite.Texture())}, {"frame", FrameDoc(sprite.Frame())}};
    }
    case AssetType::SpriteAtlas: {
      const auto& atlas = static_cast<const SpriteAtlas&>(asset);
      if (!atlas.Texture()) throw std::invalid_argument("sprite atlas without a texture");
      json frames = json::array();
      for (const auto& f : atlas.Frames()) frames.push_back(FrameDoc(f));
      return {{"texture", TextureDoc(*atlas.Texture())}, {"frames", frames}};
    }
    case AssetType::Material: {
      const auto& m = static_cast<const Material&>(asset).Data();
      return {{"shader", m.shader},
              {"floats", m.floats},
              {"vectors", m.vectors},
              {"textures", m.textures},
              {"keywords", m.keywords}};
    }
    case AssetType::Mesh: {
      const auto& m = static_cast<const Mesh&>(asset).Data();
      json doc = {{"vertices", m.vertices}, {"uv", m.uv}, {"triangles", m.triangles}};
      // Only what a mesh has, so meshes without these keep their bytes.
      if (!m.colors.empty()) doc["colors"] = m.colors;
      if (!m.normals.empty()) doc["normals"] = m.normals;
      if (!m.tangents.empty()) doc["tangents"] = m.tangents;
      // Bounds equal to the default are left out; the reader then keeps the default of MeshData,
      // which gives the same value back. The pair is stored as centre first, then extents.
      if (m.bounds != MeshBounds{}) doc["bounds"] = {m.bounds.center, m.bounds.extents};
      return doc;
    }
    case AssetType::AudioClip: {
      const auto& a = static_cast<const AudioClip&>(asset).Data();
      json doc = {{"length", a.length},
                  {"channels", a.channels},
                  {"frequency", a.frequency},
                  {"samples", FloatsDoc(a.samples)}};
      // Only when set, so clips without the setting keep their bytes.
      if (a.loadInBackground) doc["loadInBackground"] = true;
      return doc;
    }
    case AssetType::VideoClip: {
      const auto& v = static_cast<const VideoClip&>(asset).Data();
      return {{"length", v.length},
              {"width", v.width},
              {"height", v.height},
              {"frameRate", v.frameRate},
              {"bytes", Binary(v.bytes)}};
    }
    case AssetType::Font: {
      const auto& f = static_cast<const Font&>(asset).Data();
      return {{"family", f.family}, {"size", f.size}, {"bytes", Binary(f.bytes)}};
    }
    case AssetType::TileBase:
      return {{"sprite", static_cast<const TileBase&>(asset).Data().sprite}};
    case AssetType::ObjectTemplate:
      return NodeDoc(static_cast<const ObjectTemplate&>(asset).Data());
    case AssetType::Manifest: {
      json bundles = json::array();
      for (const auto& e : static_cast<const AssetBundleManifest&>(asset).Entries())
        bundles.push_back({{"name", e.bundle}, {"deps", e.dependencies}});
      return {{"bundles", bundles}};
    }
    default:
      throw std::logic_error("no document form for this asset type");
  }
}

// Rebuilds an asset from its document. Missing keys and wrong kinds surface as json exceptions,
// which DecodePayload converts; the checks written out here cover values that have the right kind
// but cannot be used.
AssetPtr FromDocument(AssetType type, const std::string& name, const json& doc) {
  switch (type) {
    case AssetType::Texture2D: {
      auto texture = TextureFrom(doc, name);
      // TextureFrom prefers the name inside the document, so the entry's name has to be set
      // afterwards to win.
      texture->SetName(name);
      return texture;
    }
    case AssetType::Sprite: {
      auto frame = FrameFrom(doc.at("frame"));
      // Sprite takes its asset name from the frame, so the entry's name must be in place before
      // the frame is moved into the constructor.
      frame.name = name;
      return std::make_shared<Sprite>(TextureFrom(doc.at("texture"), name), std::move(frame));
    }
    case AssetType::SpriteAtlas: {
      std::vector<SpriteFrame> frames;
      for (const auto& f : doc.at("frames")) frames.push_back(FrameFrom(f));
      return std::make_shared<SpriteAtlas>(name, TextureFrom(doc.at("texture"), name), std::move(frames));
    }
    case AssetType::Material: {
      MaterialData m;
      m.shader = doc.at("shader").get<std::string>();
      m.floats = doc.at("floats").get<decltype(m.floats)>();
      m.vectors = doc.at("vectors").get<decltype(m.vectors)>();
      m.textures = doc.at("textures").get<decltype(m.textures)>();
      m.keywords = doc.at("keywords").get<decltype(m.keywords)>();
      return std::make_shared<Material>(name, std::move(m));
    }
    case AssetType::Mesh: {
      MeshData m;
      m.vertices = doc.at("vertices").get<decltype(m.vertices)>();
      m.uv = doc.at("uv").get<decltype(m.uv)>();
      // Read one by one through Whole instead of as a vector, because a plain conversion would
      // cast: a stored -1 would become 4294967295 instead of an error.
      for (const auto& index : doc.at("triangles"))
        m.triangles.push_back(
            static_cast<std::uint32_t>(Whole(index, 0, std::numeric_limits<std::uint32_t>::max())));
      // The optional parts mirror what Document leaves out. An absent key keeps the empty default,
      // and the count checks below accept that.
      if (auto it = doc.find("colors"); it != doc.end()) m.colors = it->get<decltype(m.colors)>();
      if (auto it = doc.find("normals"); it != doc.end()) m.normals = it->get<decltype(m.normals)>();
      if (auto it = doc.find("tangents"); it != doc.end()) m.tangents = it->get<decltype(m.tangents)>();
      if (auto it = doc.find("bounds"); it != doc.end()) {
        const auto box = it->get<std::array<Vec3, 2>>();
        m.bounds = {box[0], box[1]};
      }
      if (!m.uv.empty() && m.uv.size() != m.vertices.size()) throw BundleFormatError("mesh uv count differs");
      // A per-vertex list is either absent or exactly as long as the vertices. With 4 vertices, 0
      // or 4 colours pass and 3 are refused.
      const auto perVertex = [&](std::size_t count, const char* what) {
        if (count != 0 && count != m.vertices.size())
          throw BundleFormatError(std::string("mesh ") + what + " count differs");
      };
      perVertex(m.colors.size(), "colour");
      perVertex(m.normals.size(), "normal");
      perVertex(m.tangents.size(), "tangent");
      if (m.triangles.size() % 3 != 0) throw BundleFormatError("mesh triangles are not whole");
      // Makes sure that code using the mesh can index its vertices without checking again. With 4
      // vertices the highest valid index is 3, and a mesh without vertices cannot have triangles.
      for (auto index : m.triangles)
        if (index >= m.vertices.size()) throw BundleFormatError("mesh triangle index out of range");
      return std::make_shared<Mesh>(name, std::move(m));
    }
    case AssetType::AudioClip: {
      AudioClipData a;
      a.length = doc.at("length").get<float>();
      a.channels = Int(doc.at("channels"));
      a.frequency = Int(doc.at("frequency"));
      a.samples = FloatsFrom(doc.at("samples"));
      if (auto flag = doc.find("loadInBackground"); flag != doc.end()) a.loadInBackground = flag->get<bool>();
      // Zero is refused along with negative values, so later divisions by the channel count or the
      // rate have a positive divisor.
      if (a.channels <= 0 || a.frequency <= 0) throw BundleFormatError("audio clip without channels or rate");
      // The length times waits and plays, so it must be a real duration.
      if (!std::isfinite(a.length) || a.length < 0)
        throw BundleFormatError("audio clip length is not a duration");
      return std::make_shared<AudioClip>(name, std::move(a));
    }
    case AssetType::VideoClip: {
      VideoClipData v;
      v.length = doc.at("length").get<double>();
      v.width = Int(doc.at("width"));
      v.height = Int(doc.at("height"));
      v.frameRate = doc.at("frameRate").get<double>();
      v.bytes = FromBinary(doc.at("bytes"));
      return std::make_shared<VideoClip>(name, std::move(v));
    }
    case AssetType::Font: {
      FontData f;
      f.family = doc.at("family").get<std::string>();
      f.size = Int(doc.at("size"));
      f.bytes = FromBinary(doc.at("bytes"));
      return std::make_shared<Font>(name, std::move(f));
    }
    case AssetType::TileBase:
      return std::make_shared<TileBase>(name, TileBaseData{doc.at("sprite").get<std::string>()});
    case AssetType::ObjectTemplate:
      // The entry's name goes to the template asset, while the root node keeps the name stored in
      // the document.
      return std::make_shared<ObjectTemplate>(name, NodeFrom(doc, 0));
    case AssetType::Manifest: {
      std::vector<ManifestEntry> entries;
      for (const auto& b : doc.at("bundles"))
        entries.push_back({b.at("name").get<std::string>(), b.at("deps").get<std::vector<std::string>>()});
      // The manifest's constructor takes no name, so it is set in a second step.
      auto manifest = std::make_shared<AssetBundleManifest>(std::move(entries));
      manifest->SetName(name);
      return manifest;
    }
    default:
      throw BundleFormatError("unknown asset type");
  }
}

// The one test that both directions use to choose the raw path. A type added here also needs a
// case in RawBytes and in RawAsset, because their default branches treat whatever is left as
// TuningData.
bool IsRawType(AssetType type) {
  return type == AssetType::TextAsset || type == AssetType::AnimationClip ||
         type == AssetType::AnimatorController || type == AssetType::TuningData;
}

std::string RawBytes(const Asset& asset) {
  switch (asset.Type()) {
    case AssetType::TextAsset:
      return std::string(static_cast<const TextAsset&>(asset).Bytes());
    case AssetType::AnimationClip:
      return static_cast<const AnimationClip&>(asset).Data();
    case AssetType::AnimatorController:
      return static_cast<const AnimatorController&>(asset).Data();
    default:
      return static_cast<const TuningData&>(asset).Data();
  }
}

AssetPtr RawAsset(AssetType type, const std::string& name, std::string_view payload,
                  const std::shared_ptr<const std::string>& owner) {
  // The text asset receives the owner together with the view, which keeps the viewed bytes alive.
  // The payload must therefore lie inside the owner's string. Without an owner, and for the other
  // raw types, the bytes are copied below.
  if (type == AssetType::TextAsset && owner) return std::make_shared<TextAsset>(name, owner, payload);
  std::string bytes(payload);
  switch (type) {
    case AssetType::TextAsset:
      return std::make_shared<TextAsset>(name, std::move(bytes));
    case AssetType::AnimationClip:
      return std::make_shared<AnimationClip>(name, std::move(bytes));
    case AssetType::AnimatorController:
      return std::make_shared<AnimatorController>(name, std::move(bytes));
    default:
      return std::make_shared<TuningData>(name, std::move(bytes));
  }
}

}  // namespace

std::string EncodePayload(const Asset& asset) {
  // Checked before anything is read, because destroying an asset releases its data and the payload
  // would otherwise be written from what is left.
  if (asset.Destroyed()) throw std::invalid_argument("cannot store a destroyed asset: " + asset.Name());
  if (IsRawType(asset.Type())) return RawBytes(asset);
  return Cbor(Document(asset));
}

// The bytes are not examined here, so data that is no image fails when TextureFrom decodes it. No
// name is stored, which leaves the texture to take the entry's name.
std::string EncodePngTexturePayload(std::string_view png) {
  return Cbor({{"png", Binary(png)}});
}

AssetPtr DecodePayload(AssetType type, const std::string& name, std::string_view payload,
                       const std::shared_ptr<const std::string>& owner) {
  if (IsRawType(type)) return RawAsset(type, name, payload, owner);
  try {
    const json doc = ReadCbor(payload);
    // Tested up front so that a valid CBOR number or array gets a clear message instead of a json
    // error about the first missing key.
    if (!doc.is_object()) throw BundleFormatError("payload is not a document");
    return FromDocument(type, name, doc);
  } catch (const json::exception& e) {
    throw BundleFormatError(std::string(AssetTypeName(type)) + " '" + name + "': " + e.what());
  }
}

}  // namespace zt::platform

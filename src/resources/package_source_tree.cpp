// Reading the content of a package from a project tree, for the bundle builder.
#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_types.hpp"
#include "platform/assets/texture.hpp"
#include "resources/errors.hpp"
#include "resources/package_builder.hpp"
#include "util/bundle_offset.hpp"

namespace zt::resources {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Binary mode keeps the bytes as stored, with no newline translation, which images and opaque
// engine data need. An empty file gives an empty string, not an error.
std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ResourceError("cannot read " + file.string());
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Works on the path text alone, without touching the disk, and returns "/" separators on each
// platform; the "confs/" test and the map keys rely on that.
std::string Relative(const fs::path& file, const fs::path& root) {
  return file.lexically_relative(root).generic_string();
}

// Only a missing key gives the fallback. A value of another length throws ResourceError, and an
// element that is not a number throws a json exception, which AssetFrom converts.
template <std::size_t N>
std::array<float, N> Floats(const json& j, const char* key, std::array<float, N> fallback) {
  if (!j.contains(key)) return fallback;
  const json& values = j.at(key);
  if (!values.is_array() || values.size() != N)
    throw ResourceError(std::string(key) + " needs " + std::to_string(N) + " numbers");
  std::array<float, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = values[i].get<float>();
  return out;
}

// Builds the node and, by recursion, its whole subtree. Everything has a default except a
// component's "type", whose absence throws. Scale defaults to 1 and not 0, so a node without one
// keeps its size.
platform::TemplateNode NodeFrom(const json& j) {
  platform::TemplateNode node;
  node.name = j.value("name", std::string());
  node.active = j.value("active", true);
  node.layer = j.value("layer", 0);
  node.position = Floats<3>(j, "position", {0, 0, 0});
  node.rotation = Floats<3>(j, "rotation", {0, 0, 0});
  node.scale = Floats<3>(j, "scale", {1, 1, 1});
  // value() returns a temporary that the range-for keeps alive for the whole loop. Chaining
  // items() onto it would not, hence the named locals in MaterialFrom.
  for (const auto& c : j.value("components", json::array()))
    node.components.push_back({c.at("type").get<std::string>(), c.value("fields", json::object())});
  for (const auto& child : j.value("children", json::array())) node.children.push_back(NodeFrom(child));
  return node;
}

platform::MaterialData MaterialFrom(const json& j) {
  platform::MaterialData data;
  data.shader = j.value("shader", std::string());
  // Kept in locals: items() refers into the object it iterates.
  const json floats = j.value("floats", json::object());
  const json vectors = j.value("vectors", json::object());
  const json textures = j.value("textures", json::object());
  for (const auto& [k, v] : floats.items()) data.floats[k] = v.get<float>();
  for (const auto& [k, v] : vectors.items()) {
    // Floats reads by key, so the bare array is wrapped in a one-key object to reuse its length
    // check. MeshFrom does the same for vertices and uv pairs.
    json holder = {{"v", v}};
    data.vectors[k] = Floats<4>(holder, "v", {0, 0, 0, 0});
  }
  for (const auto& [k, v] : textures.items()) data.textures[k] = v.get<std::string>();
  data.keywords = j.value("keywords", std::vector<std::string>());
  return data;
}

// {"vertices": [[x, y, z], ...], "uv": [[u, v], ...], "triangles": [i, ...]}: uv empty or one per
// vertex, triangles in threes naming existing vertices.
platform::MeshData MeshFrom(const json& j) {
  platform::MeshData mesh;
  for (const auto& v : j.value("vertices", json::array()))
    mesh.vertices.push_back(Floats<3>({{"v", v}}, "v", {}));
  for (const auto& v : j.value("uv", json::array())) mesh.uv.push_back(Floats<2>({{"v", v}}, "v", {}));
  mesh.triangles = j.value("triangles", std::vector<std::uint32_t>());
  if (!mesh.uv.empty() && mesh.uv.size() != mesh.vertices.size())
    throw ResourceError("uv needs one pair per vertex");
  if (mesh.triangles.size() % 3 != 0) throw ResourceError("triangles need three indices each");
  // With 3 vertices the valid indices are 0 to 2, so index 3 throws. A mesh without triangles
  // passes, even with no vertices.
  for (auto index : mesh.triangles)
    if (index >= mesh.vertices.size())
      throw ResourceError("triangle index " + std::to_string(index) + " names no vertex");
  return mesh;
}

// Turns the decoder's exception into a ResourceError that names the image, so callers of the
// reader meet one error type for bad content.
platform::Image DecodeSourceImage(const fs::path& file, std::string_view bytes) {
  try {
    return platform::DecodeImageOrThrow(bytes);
  } catch (const platform::ImageDecodeError& e) {
    throw ResourceError(file.string() + " is not a readable image: " + e.what());
  }
}

// The "texture" entry is resolved against the atlas file's own folder, not the resource root, and
// the image is decoded into the atlas at once. A sprite without a pivot is centred at (0.5, 0.5);
// at the default of 100 pixels per unit, a 50-pixel frame spans half a unit.
std::shared_ptr<platform::Asset> AtlasFrom(const json& j, const std::string& name, const fs::path& file) {
  const fs::path png = file.parent_path() / j.at("texture").get<std::string>();
  auto texture = std::make_shared<platform::Texture2D>(util::FileNameWithoutExtension(png.string()),
                                                       DecodeSourceImage(png, ReadWhole(png)));
  std::vector<platform::SpriteFrame> frames;
  for (const auto& s : j.value("sprites", json::array())) {
    platform::SpriteFrame frame;
    frame.name = s.at("name").get<std::string>();
    auto rect = Floats<4>(s, "rect", {0, 0, 0, 0});
    frame.rect = {rect[0], rect[1], rect[2], rect[3]};
    auto pivot = Floats<2>(s, "pivot", {0.5f, 0.5f});
    frame.pivotX = pivot[0];
    frame.pivotY = pivot[1];
    frame.pixelsPerUnit = s.value("pixelsPerUnit", 100.0f);
    frames.push_back(std::move(frame));
  }
  return std::make_shared<platform::SpriteAtlas>(name, texture, std::move(frames));
}

// The extension is lower-cased before it picks the asset type, so "BG.PNG" counts as a texture;
// the stored path and name keep their capitals.
SourceAsset AssetFrom(const fs::path& file, const std::string& path) {
  SourceAsset source;
  source.path = path;
  const std::string name = util::FileNameWithoutExtension(path);
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  std::string bytes = ReadWhole(file);
  if (extension == ".png") {
    // Decoded only as a check, and the result is dropped: a broken image fails here, while the
    // package receives the original PNG bytes. For a texture source.asset stays null and
    // source.png is set.
    DecodeSourceImage(file, bytes);
    source.png = std::move(bytes);
    return source;
  }
  if (extension == ".mat" || extension == ".prefab" || extension == ".spriteatlas" || extension == ".mesh") {
    json j;
    try {
      j = json::parse(bytes);
      // References come only from these JSON descriptions; every other kind of file leaves the
      // list empty.
      source.references = j.value("refs", std::vector<std::string>());
      if (extension == ".mat")
        source.asset = std::make_shared<platform::Material>(name, MaterialFrom(j));
      else if (extension == ".prefab")
        source.asset = std::make_shared<platform::ObjectTemplate>(name, NodeFrom(j));
      else if (extension == ".mesh")
        source.asset = std::make_shared<platform::Mesh>(name, MeshFrom(j));
      else
        source.asset = AtlasFrom(j, name, file);
    } catch (const json::exception& e) {
      throw ResourceError(file.string() + ": " + e.what());
    } catch (const ResourceError& e) {
      // Errors from Floats or MeshFrom do not know their file, so it is put in front here. A bad
      // atlas image ends up naming both the atlas and the PNG.
      throw ResourceError(file.string() + ": " + e.what());
    }
    return source;
  }
  if (extension == ".anim")
    source.asset = std::make_shared<platform::AnimationClip>(name, std::move(bytes));
  else if (extension == ".controller")
    source.asset = std::make_shared<platform::AnimatorController>(name, std::move(bytes));
  else if (extension == ".asset")
    source.asset = std::make_shared<platform::TuningData>(name, std::move(bytes));
  else
    source.asset = std::make_shared<platform::TextAsset>(name, std::move(bytes));
  return source;
}

std::vector<fs::path> FilesBelow(const fs::path& folder) {
  if (!fs::is_directory(folder)) throw ResourceError("no such folder: " + folder.string());
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  // Directory iteration has no specified order; sorting makes the asset list come out the same for
  // the same tree.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::vector<SourceAsset> ReadSourceTree(const fs::path& project) {
  const fs::path root = project / std::string(kBundleBaseDir);
  std::vector<SourceAsset> assets;
  for (const auto& file : FilesBelow(root)) {
    const std::string path = Relative(file, root);
    // The slash limits the test to the top-level folder: "confs/a.txt" is skipped, but
    // "confs2/a.txt" and "ui/confs/a.txt" are kept.
    if (path.starts_with("confs/") || file.extension() == ".meta") continue;
    assets.push_back(AssetFrom(file, path));
  }
  return assets;
}

// Keys are lower-cased because scripts are looked up that way: "Net/Network.lua" is stored as
// "net/network.lua". ReadFolderFiles keeps the capitals, since its keys are real file paths.
std::map<std::string, std::string> ReadScripts(const fs::path& folder) {
  std::map<std::string, std::string> scripts;
  for (const auto& file : FilesBelow(folder))
    if (file.extension() == ".lua") scripts[LowerPath(Relative(file, folder))] = ReadWhole(file);
  return scripts;
}

std::map<std::string, std::string> ReadFolderFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& file : FilesBelow(folder)) files[Relative(file, folder)] = ReadWhole(file);
  return files;
}

}  // namespace zt::resources

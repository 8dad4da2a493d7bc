/*
 * Opens bundles, hands out their assets and closes them again. Both load functions record the call
 * and pass a reader to Adopt, which parses the bytes, turns the known failures into console lines
 * and enters the bundle in the live set. Assets are decoded on first request by LoadEntry and
 * cached by entry index. Unloading takes the bundle out of the live set under its mutex first, and
 * then Close drops the cache, the table and the bytes.
 */
#include "platform/assets/asset_bundle.hpp"

#include <algorithm>
#include <charconv>
#include <exception>
#include <iterator>
#include <mutex>
#include <optional>
#include <unordered_set>

#include "platform/assets/bundle_source.hpp"
#include "platform/assets/manifest.hpp"
#include "platform/assets/payload_codec.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"

namespace zt::platform {
namespace {

constexpr std::string_view kLayer = "assets";

// The live bundles; a bundle leaves it when unloaded. `names` views the names of `bundles`, so
// the check for a second bundle of the same name does not walk them all.
struct LiveBundles {
  // Guards both containers, which change together under one lock so that they list the same
  // bundles.
  std::mutex mutex;
  std::vector<std::shared_ptr<AssetBundle>> bundles;
  // A view here points into a bundle's own name string, so it has to be removed while that bundle
  // still exists.
  std::unordered_set<std::string_view> names;
};

LiveBundles& Live() {
  static LiveBundles live;
  return live;
}

// AsciiLower, without a copy of a name that is lower case already (asset names are, as a rule).
std::string_view Lowered(std::string_view text, std::string& storage) {
  // The result views either `text` or `storage`, so both must outlive it: "coin" comes back as
  // given, "Coin" as "coin" held in `storage`.
  if (std::none_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) return text;
  storage = AsciiLower(text);
  return storage;
}

// The directory goes first, so a dot in a folder name is not taken for the extension. Only the
// last extension is cut: "ui/v1.2/coin.big.png" gives "coin.big".
std::string_view Stem(std::string_view path) {
  const auto slash = path.find_last_of('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const auto dot = path.find_last_of('.');
  return dot == std::string_view::npos ? path : path.substr(0, dot);
}

void RecordLoad(const std::string& path, std::uint64_t offset) {
  // The largest 64-bit offset has 20 digits, so the conversion always fits. to_chars writes no
  // terminator, hence the explicit length below.
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), offset).ptr;
  Trace().Record(kLayer, "AssetBundle.LoadFromFile", {path, "@", std::string_view(digits, end - digits)});
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::uint32_t crc,
                                                       std::uint64_t offset, bool* damaged) {
  // Recorded before the read, so a load that fails is in the trace too. The read itself is passed
  // as a lambda so that it runs inside Adopt's try block.
  RecordLoad(path, offset);
  return Adopt(path, crc, damaged, [&] { return ReadBundleSource(path, offset); });
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFileIfPresent(const std::string& path, std::uint32_t crc,
                                                                std::uint64_t offset, bool& missing,
                                                                bool* damaged) {
  missing = false;
  if (damaged != nullptr) *damaged = false;
  // Paths into an archive take the ordinary route: `missing` stays false for them, and an absent
  // entry is reported like any other failed load.
  if (path.starts_with("jar:")) return LoadFromFile(path, crc, offset, damaged);
  std::optional<std::string> bytes;
  std::exception_ptr failure;
  try {
    bytes = ReadPlainBundleSourceIfPresent(path, offset);
  } catch (...) {
    // The failure is held back until the load has been recorded, then thrown again inside Adopt,
    // whose handlers log it just as for LoadFromFile.
    failure = std::current_exception();
  }
  if (!failure && !bytes) {
    missing = true;
    return nullptr;
  }
  RecordLoad(path, offset);
  return Adopt(path, crc, damaged, [&] {
    if (failure) std::rethrow_exception(failure);
    return std::move(*bytes);
  });
}

template <class Read>
std::shared_ptr<AssetBundle> AssetBundle::Adopt(const std::string& path, std::uint32_t crc, bool* damaged,
                                                Read&& read) {
  if (damaged != nullptr) *damaged = false;
  std::shared_ptr<AssetBundle> bundle;
  try {
    // Reading and parsing both happen in this expression, so the handlers below cover a file that
    // cannot be opened as well as bytes that are not a bundle.
    bundle = std::make_shared<AssetBundle>(path, read());
  } catch (const BundleOpenError& e) {
    Console().LogError("Unable to open archive file: " + path + " (" + e.what() + ")");
    return nullptr;
  } catch (const BundleFormatError& e) {
    Console().LogError("Failed to read data for the AssetBundle '" + path + "': " + e.what());
    if (damaged != nullptr) *damaged = true;
    return nullptr;
  } catch (const std::bad_alloc&) {
    Console().LogError("Failed to read data for the AssetBundle '" + path + "': out of memory");
    return nullptr;
  }
  const std::uint32_t checksum = bundle->table_.checksum;
  // A `crc` of 0 means the caller has no expectation, and the comparison is skipped.
  if (crc != 0 && crc != checksum) {
    Console().LogError("CRC Mismatch. Provided " + std::to_string(crc) + ", calculated " +
                       std::to_string(checksum) + " from data. Will not load AssetBundle '" + path + "'");
    if (damaged != nullptr) *damaged = true;
    return nullptr;
  }

  auto& live = Live();
  std::lock_guard lock(live.mutex);
  // The name comes from the bundle's data, not from `path`, so a duplicate is found only after the
  // whole file has been read, and a copy under another path is refused too. A refused bundle
  // leaves no view behind in `names`.
  if (!live.names.insert(bundle->Name()).second) {
    Console().LogError(
        "The AssetBundle '" + path +
        "' can't be loaded because another AssetBundle with the same files is already loaded.");
    return nullptr;
  }
  live.bundles.push_back(bundle);
  return bundle;
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
  Trace().Record(kLayer, "AssetBundle.UnloadAllAssetBundles", unloadAllObjects ? "true" : "false");
  std::vector<std::shared_ptr<AssetBundle>> bundles;
  {
    // The set is emptied under the lock but the bundles are closed outside it. The local vector
    // keeps them alive meanwhile, so the views in `names` are still valid when they are cleared.
    auto& live = Live();
    std::lock_guard lock(live.mutex);
    bundles.swap(live.bundles);
    live.names.clear();
  }
  for (const auto& bundle : bundles) bundle->Close(unloadAllObjects);
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
  auto& live = Live();
  std::lock_guard lock(live.mutex);
  // A copy taken under the lock: the caller can unload bundles while walking it, but may then meet
  // ones that are no longer Alive.
  return live.bundles;
}

// The initialisers depend on the member order: the table views into `*bytes_`, so the bytes must
// be in place first. `name_` is a copy of its own, which lets error lines name the bundle after
// Close has dropped the bytes.
AssetBundle::AssetBundle(std::string path, std::string bytes)
    : path_(std::move(path)),
      bytes_(std::make_shared<const std::string>(std::move(bytes))),
      table_(ReadBundleTable(*bytes_)),
      name_(table_.name) {
  loaded_.resize(table_.entries.size());
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  names.reserve(table_.entries.size());
  for (const auto& e : table_.entries) names.emplace_back(e.path);
  return names;
}

bool AssetBundle::Matches(const BundleEntryView& entry, std::string_view lowered) const {
  return entry.path == lowered || Stem(entry.path) == lowered;
}

// Close empties the table, so an unloaded bundle contains nothing.
bool AssetBundle::Contains(std::string_view name) const {
  std::string storage;
  const std::string_view lowered = Lowered(name, storage);
  return std::any_of(table_.entries.begin(), table_.entries.end(),
                     [&](const BundleEntryView& e) { return Matches(e, lowered); });
}

bool AssetBundle::Contains(std::string_view name, AssetType type) const {
  std::string storage;
  const std::string_view lowered = Lowered(name, storage);
  return std::any_of(table_.entries.begin(), table_.entries.end(),
                     [&](const BundleEntryView& e) { return e.type == type && Matches(e, lowered); });
}

AssetPtr AssetBundle::LoadAsset(std::string_view name) {
  Trace().Record(kLayer, "AssetBundle.LoadAsset", {name_, ":", name});
  if (!alive_) {
    Console().LogError("LoadAsset of '" + std::string(name) + "' from the unloaded AssetBundle '" + name_ +
                       "'");
    return nullptr;
  }
  std::string storage;
  const std::string_view lowered = Lowered(name, storage);
  // The first match in stored order decides. When a texture and a sprite share a path, this gives
  // whichever was stored first, and the overload with a type is needed to pick the other. If the
  // match cannot be decoded the result is null; later matches are not tried.
  for (std::size_t i = 0; i < table_.entries.size(); ++i)
    if (Matches(table_.entries[i], lowered)) return LoadEntry(i);
  return nullptr;
}

AssetPtr AssetBundle::LoadAsset(std::string_view name, AssetType type) {
  Trace().Record(kLayer, "AssetBundle.LoadAsset", {name_, ":", name, ":", AssetTypeName(type)});
  if (!alive_) {
    Console().LogError("LoadAsset of '" + std::string(name) + "' from the unloaded AssetBundle '" + name_ +
                       "'");
    return nullptr;
  }
  std::string storage;
  const std::string_view lowered = Lowered(name, storage);
  for (std::size_t i = 0; i < table_.entries.size(); ++i)
    if (table_.entries[i].type == type && Matches(table_.entries[i], lowered)) return LoadEntry(i);
  return nullptr;
}

// Entries that fail to decode are logged and left out, so the result can be shorter than the
// table. An unloaded bundle gives an empty list without an error line.
std::vector<AssetPtr> AssetBundle::LoadAllAssets() {
  std::vector<AssetPtr> out;
  if (!alive_) return out;
  for (std::size_t i = 0; i < table_.entries.size(); ++i)
    if (auto asset = LoadEntry(i)) out.push_back(std::move(asset));
  return out;
}

std::vector<AssetPtr> AssetBundle::LoadAllAssets(AssetType type) {
  std::vector<AssetPtr> out;
  if (!alive_) return out;
  for (std::size_t i = 0; i < table_.entries.size(); ++i)
    if (table_.entries[i].type == type)
      if (auto asset = LoadEntry(i)) out.push_back(std::move(asset));
  return out;
}

// Callers check `alive_` first, since Close empties `loaded_` and the index would be out of range.
// A cached asset that was destroyed is decoded afresh, so holders of the old object keep a dead
// one.
AssetPtr AssetBundle::LoadEntry(std::size_t index) {
  if (loaded_[index] && loaded_[index]->Alive()) return loaded_[index];
  const BundleEntryView& entry = table_.entries[index];
  try {
    // `bytes_` is passed along so that an asset viewing the payload can share ownership of it and
    // outlive the bundle.
    loaded_[index] = DecodePayload(entry.type, std::string(entry.name), entry.payload, bytes_);
  } catch (const std::exception& e) {
    Console().LogError("Failed to load asset '" + std::string(entry.path) + "' from AssetBundle '" + name_ +
                       "': " + e.what());
    loaded_[index].reset();
  }
  return loaded_[index];
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  Trace().Record(kLayer, "AssetBundle.Unload", name_ + "," + (unloadAllLoadedObjects ? "true" : "false"));
  std::shared_ptr<AssetBundle> keep;  // the set may hold the last reference to this bundle
  {
    auto& live = Live();
    std::lock_guard lock(live.mutex);
    auto it = std::find_if(live.bundles.begin(), live.bundles.end(),
                           [this](const std::shared_ptr<AssetBundle>& b) { return b.get() == this; });
    if (it != live.bundles.end()) {
      keep = std::move(*it);
      live.bundles.erase(it);
      // `name_` is still readable here because `keep` holds the bundle after its removal from the
      // vector. Without it, erasing the last reference would delete this object in mid-call.
      live.names.erase(name_);
    }
  }
  Close(unloadAllLoadedObjects);
}

void AssetBundle::Close(bool destroyAssets) {
  // A second unload, or one after UnloadAllAssetBundles, ends here.
  if (!alive_) return;
  alive_ = false;
  if (destroyAssets)
    for (const auto& asset : loaded_)
      if (asset) asset->Destroy();
  loaded_.clear();
  // The table goes before the bytes it views. The reset gives up only this bundle's share; text
  // assets left undestroyed keep the buffer alive.
  table_ = {};
  bytes_.reset();
}

void UnloadUnusedAssets() {
  Trace().Record(kLayer, "Resources.UnloadUnusedAssets");
}

// Null is refused without a trace record, an object template after one. The owning bundle is not
// told: its next LoadEntry sees the dead asset and decodes a new one.
bool UnloadAsset(const AssetPtr& asset) {
  if (!asset) return false;
  Trace().Record(kLayer, "Resources.UnloadAsset", asset->Name());
  if (asset->Type() == AssetType::ObjectTemplate) {
    Console().LogError(
        "UnloadAsset may only be used on individual assets and can not be used on GameObject's / Components "
        "/ "
        "AssetBundles or GameObjects");
    return false;
  }
  asset->Destroy();
  return true;
}

}  // namespace zt::platform

#pragma once
// Loaded asset bundles and the process-wide set of live ones. A load that fails for any reason
// (missing file, damaged data, bad offset, same bundle already loaded) gives null and an error
// line on the engine console, never an exception.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.hpp"
#include "platform/assets/bundle_format.hpp"

namespace zt::platform {

class AssetBundle {
 public:
  // `path` is a plain path or "jar:file://<zip>!/<entry>"; the bundle data begins `offset` bytes in.
  // A non-zero `crc` must equal the bundle's checksum. When `damaged` is given it tells whether a
  // failure was the data itself (not a whole bundle, a checksum that does not match), as opposed
  // to a file that cannot be opened or a bundle that is loaded already.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, std::uint32_t crc = 0,
                                                   std::uint64_t offset = 0, bool* damaged = nullptr);
  // LoadFromFile for a path whose file may not be there: when no regular file has that name the
  // result is null with `missing` set, and nothing is recorded or logged. Loaders that would
  // check for the file first learn it from the open instead.
  static std::shared_ptr<AssetBundle> LoadFromFileIfPresent(const std::string& path, std::uint32_t crc,
                                                            std::uint64_t offset, bool& missing,
                                                            bool* damaged = nullptr);
  // Unloads every live bundle; with true also destroys every asset loaded from them.
  static void UnloadAllAssetBundles(bool unloadAllObjects);
  static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();

  // `bytes` begin at the bundle header. Throws BundleFormatError when they are not a whole bundle.
  AssetBundle(std::string path, std::string bytes);
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }
  // False once unloaded.
  bool Alive() const { return alive_; }

  // Lower-cased asset paths, in stored order.
  std::vector<std::string> GetAllAssetNames() const;
  // `name` is matched ignoring ASCII case against the asset path or its file name without extension.
  bool Contains(std::string_view name) const;
  // The same, for an asset of `type`: true for a stored asset even when it cannot be read.
  bool Contains(std::string_view name, AssetType type) const;
  // The first asset of that name (of `type` when given), null when there is none. Asking again
  // gives the same object until it is destroyed or the bundle is unloaded.
  AssetPtr LoadAsset(std::string_view name);
  AssetPtr LoadAsset(std::string_view name, AssetType type);
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view name) {
    return AssetCast<T>(LoadAsset(name, T::kType));
  }
  std::vector<AssetPtr> LoadAllAssets();
  std::vector<AssetPtr> LoadAllAssets(AssetType type);

  // Closes the bundle. With true every asset loaded from it is destroyed; with false they stay
  // usable and a later load of the file gives new objects.
  void Unload(bool unloadAllLoadedObjects);

 private:
  // The bundle made of what `read` gives, checked and joined to the live set; errors are logged.
  template <class Read>
  static std::shared_ptr<AssetBundle> Adopt(const std::string& path, std::uint32_t crc, bool* damaged,
                                            Read&& read);
  AssetPtr LoadEntry(std::size_t index);
  void Close(bool destroyAssets);
  bool Matches(const BundleEntryView& entry, std::string_view lowered) const;

  std::string path_;
  // The whole bundle; the entries view into it, and so do the text assets loaded from it.
  std::shared_ptr<const std::string> bytes_;
  BundleTable table_;
  std::string name_;
  std::vector<AssetPtr> loaded_;  // by entry index
  bool alive_ = true;
};

// The engine's "unload unused assets". Unreferenced assets are already freed here; the call is
// recorded for callers that assert the order of teardown.
void UnloadUnusedAssets();
// Destroys one asset. Object templates cannot be unloaded this way: error line, false.
bool UnloadAsset(const AssetPtr& asset);

}  // namespace zt::platform

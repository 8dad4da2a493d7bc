#pragma once
// The two records behind the reference counts: a cached asset as its bundle sees it (ISAsset),
// and a bundle's reference record (RefInfo). The counting rules are written down beside the
// tables in res_mgr.hpp.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace zt::resources {

// A record of one typed asset cache (SAsset<T>).
class ISAsset {
 public:
  virtual ~ISAsset() = default;
  // Takes the record out of its typed cache; the asset is unloaded unless it is an object
  // template. A record that its cache has already dropped does nothing.
  virtual void Del() = 0;
  // The cache key, the references counted on the record, and the bundle they count on.
  virtual const std::string& Key() const = 0;
  virtual std::uint32_t Count() const = 0;
  virtual const std::string& Bundle() const = 0;
};

// One loaded bundle's reference record.
struct RefInfo {
  std::string RelPath;         // the bundle name
  std::uint32_t RefCount = 0;  // references that keep the bundle loaded
  std::int64_t UsedAt = 0;     // Unix seconds of the last retain
  // The asset records that count on this bundle now.
  std::set<std::shared_ptr<ISAsset>> Assets;
};

}  // namespace zt::resources

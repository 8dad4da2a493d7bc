#include "platform/assets/manifest.hpp"

#include <deque>
#include <unordered_set>

namespace zt::platform {

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool AsciiEqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && AsciiLower(a) == AsciiLower(b);
}

AssetBundleManifest::AssetBundleManifest(std::vector<ManifestEntry> entries)
    : Asset(kType, std::string(kAssetName)), entries_(std::move(entries)) {
  for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(AsciiLower(entries_[i].bundle), i);
}

void AssetBundleManifest::ReleaseData() {
  entries_.clear();
  index_.clear();
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.bundle);
  return out;
}

const ManifestEntry* AssetBundleManifest::Find(std::string_view bundle) const {
  auto it = index_.find(AsciiLower(bundle));
  return it == index_.end() ? nullptr : &entries_[it->second];
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
  const ManifestEntry* entry = Find(bundle);
  return entry ? entry->dependencies : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
  std::vector<std::string> out;
  std::unordered_set<std::string> seen{AsciiLower(bundle)};
  // Breadth first: each level in declaration order.
  std::deque<std::string> pending;
  for (const auto& d : GetDirectDependencies(bundle)) pending.push_back(d);
  while (!pending.empty()) {
    std::string next = std::move(pending.front());
    pending.pop_front();
    if (!seen.insert(AsciiLower(next)).second) continue;
    out.push_back(next);
    for (const auto& d : GetDirectDependencies(next)) pending.push_back(d);
  }
  return out;
}

}  // namespace zt::platform

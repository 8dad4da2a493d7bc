#include "platform/assets/manifest.hpp"

#include <algorithm>
#include <unordered_set>

namespace zt::platform {
namespace {

char LowerChar(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerChar(c);
  return out;
}

bool AsciiEqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerChar(a[i]) != LowerChar(b[i])) return false;
  return true;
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
  // Bundle names are lower case as a rule, and then need no lower-cased copy.
  const bool lower = std::none_of(bundle.begin(), bundle.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  auto it = lower ? index_.find(bundle) : index_.find(AsciiLower(bundle));
  return it == index_.end() ? nullptr : &entries_[it->second];
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
  const ManifestEntry* entry = Find(bundle);
  return entry ? entry->dependencies : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
  std::vector<std::string> out;
  const ManifestEntry* start = Find(bundle);
  if (!start) return out;
  // Breadth first: each level in declaration order, `out` serving as the queue. A name is seen
  // once ignoring case: names the manifest holds by their entry, others by their lower-cased text.
  std::vector<bool> seen(entries_.size());
  std::unordered_set<std::string> seenUnknown;
  std::vector<const ManifestEntry*> found;  // Find(out[i]), null for unknown names
  seen[static_cast<std::size_t>(start - entries_.data())] = true;
  const auto visit = [&](const std::string& name) {
    const ManifestEntry* entry = Find(name);
    if (entry) {
      const auto index = static_cast<std::size_t>(entry - entries_.data());
      if (seen[index]) return;
      seen[index] = true;
    } else if (!seenUnknown.insert(AsciiLower(name)).second) {
      return;
    }
    out.push_back(name);
    found.push_back(entry);
  };
  for (const auto& d : start->dependencies) visit(d);
  for (std::size_t i = 0; i < found.size(); ++i)
    if (found[i])
      for (const auto& d : found[i]->dependencies) visit(d);
  return out;
}

}  // namespace zt::platform

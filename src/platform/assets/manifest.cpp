#include "platform/assets/manifest.hpp"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace zt::platform {
namespace {

char LowerChar(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The entries one dependency walk has met. Most walks meet a few, so a short list serves them
// without an allocation; a bitmap over all entries takes over beyond that, so the cost of a
// walk does not grow with the size of the manifest.
class SeenEntries {
 public:
  explicit SeenEntries(std::size_t entries) : entries_(entries) {}

  // True when `index` was not met before.
  bool Insert(std::size_t index) {
    if (bits_.empty()) {
      if (std::find(few_.begin(), few_.begin() + fewCount_, index) != few_.begin() + fewCount_) return false;
      if (fewCount_ < few_.size()) {
        few_[fewCount_++] = index;
        return true;
      }
      bits_.assign(entries_, false);
      for (std::size_t met : few_) bits_[met] = true;
    }
    if (bits_[index]) return false;
    bits_[index] = true;
    return true;
  }

 private:
  std::size_t entries_;
  std::array<std::size_t, 16> few_{};
  std::size_t fewCount_ = 0;
  std::vector<bool> bits_;
};

}  // namespace

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerChar(c);
  return out;
}

bool AsciiEqualIgnoringCase(std::string_view a, std::string_view b) {
  // Equal sizes are what keep b[i] in range below.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerChar(a[i]) != LowerChar(b[i])) return false;
  return true;
}

AssetBundleManifest::AssetBundleManifest(std::vector<ManifestEntry> entries)
    : Asset(kType, std::string(kAssetName)), entries_(std::move(entries)) {
  // emplace leaves an existing key alone, so with "UI" at 0 and "ui" at 3 the index keeps 0. It
  // has to be complete before the next loop, since a bundle may depend on one listed after it.
  for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(AsciiLower(entries_[i].bundle), i);
  dependencyIndices_.reserve(entries_.size());
  for (const auto& entry : entries_) {
    auto& indices = dependencyIndices_.emplace_back();
    indices.reserve(entry.dependencies.size());
    // Unknown names are stored as kUnknown rather than skipped, which keeps position k here paired
    // with entry.dependencies[k].
    for (const auto& d : entry.dependencies) indices.push_back(IndexOf(d));
  }
}

void AssetBundleManifest::ReleaseData() {
  entries_.clear();
  index_.clear();
  dependencyIndices_.clear();
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.bundle);
  return out;
}

std::size_t AssetBundleManifest::IndexOf(std::string_view bundle) const {
  // Bundle names are lower case as a rule, and then need no lower-cased copy.
  const bool lower = std::none_of(bundle.begin(), bundle.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  auto it = lower ? index_.find(bundle) : index_.find(AsciiLower(bundle));
  return it == index_.end() ? kUnknown : it->second;
}

const ManifestEntry* AssetBundleManifest::Find(std::string_view bundle) const {
  const std::size_t index = IndexOf(bundle);
  // The pointer goes into entries_, so it is void once ReleaseData clears the list.
  return index == kUnknown ? nullptr : &entries_[index];
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
  const ManifestEntry* entry = Find(bundle);
  return entry ? entry->dependencies : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
  std::vector<std::string> out;
  const std::size_t start = IndexOf(bundle);
  if (start == kUnknown) return out;
  // Breadth first: each level in declaration order, `out` serving as the queue. A name is seen
  // once ignoring case: names the manifest holds by their entry, others by their lower-cased text.
  SeenEntries seen(entries_.size());
  std::unordered_set<std::string> seenUnknown;
  std::vector<std::size_t> queued;  // the entry of out[i], kUnknown for names the manifest lacks
  out.reserve(entries_[start].dependencies.size());
  queued.reserve(entries_[start].dependencies.size());
  seen.Insert(start);
  const auto visitDependencies = [&](std::size_t holder) {
    const auto& names = entries_[holder].dependencies;
    for (std::size_t k = 0; k < names.size(); ++k) {
      const std::size_t index = dependencyIndices_[holder][k];
      if (index != kUnknown) {
        if (!seen.Insert(index)) continue;
      } else if (!seenUnknown.insert(AsciiLower(names[k])).second) {
        continue;
      }
      out.push_back(names[k]);
      queued.push_back(index);
    }
  };
  visitDependencies(start);
  for (std::size_t i = 0; i < queued.size(); ++i)
    if (queued[i] != kUnknown) visitDependencies(queued[i]);
  return out;
}

}  // namespace zt::platform

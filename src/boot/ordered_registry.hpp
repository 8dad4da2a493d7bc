#pragma once
// A small map that keeps insertion order: replacing the value of a key keeps its place, as the
// registries of the boot layer are walked in the order their entries were first made.
#include <algorithm>
#include <utility>
#include <vector>

namespace zt::boot {

template <class K, class V>
class OrderedRegistry {
 public:
  using Entry = std::pair<K, V>;

  void Set(const K& key, V value) {
    if (auto* existing = FindEntry(key)) {
      existing->second = std::move(value);
    } else {
      entries_.emplace_back(key, std::move(value));
    }
  }
  // The value of `key`, or nullptr.
  const V* Find(const K& key) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    return it == entries_.end() ? nullptr : &it->second;
  }
  bool Remove(const K& key) {
    return std::erase_if(entries_, [&](const Entry& e) { return e.first == key; }) > 0;
  }
  void Clear() { entries_.clear(); }
  std::size_t Size() const { return entries_.size(); }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  Entry* FindEntry(const K& key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    return it == entries_.end() ? nullptr : &*it;
  }
  std::vector<Entry> entries_;
};

}  // namespace zt::boot

/*
 * Keeps a bounded, ordered list of calls; one mutex guards the list and its limit, while the
 * recording switch is an atomic read without it. Both ways of recording test the switch, lock,
 * take an entry and fill it. Readers get copies made under the lock, so later recording does not
 * change them.
 */
#include "platform/core/call_trace.hpp"

#include <algorithm>

namespace zt::platform {

std::string TraceEntry::Text() const {
  std::string text = layer + ":" + call;
  if (!detail.empty()) text += "(" + detail + ")";
  return text;
}

// Call with mutex_ held. A reused entry still has its old texts, so the caller must set all three
// fields.
TraceEntry& CallTrace::NextEntry() {
  if (entries_.size() < entryLimit_) return entries_.emplace_back();
  // Moved out before the pop destroys it, so its string buffers can serve the new entry.
  TraceEntry reused = std::move(entries_.front());
  entries_.pop_front();
  while (entries_.size() >= entryLimit_) entries_.pop_front();
  return entries_.emplace_back(std::move(reused));
}

void CallTrace::Record(std::string_view layer, std::string_view call, std::string_view detail) {
  if (!recording_.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(mutex_);
  TraceEntry& entry = NextEntry();
  entry.layer.assign(layer);
  entry.call.assign(call);
  entry.detail.assign(detail);
}

void CallTrace::Record(std::string_view layer, std::string_view call,
                       std::initializer_list<std::string_view> detail) {
  if (!recording_.load(std::memory_order_relaxed)) return;
  std::size_t size = 0;
  for (auto part : detail) size += part.size();
  std::lock_guard lock(mutex_);
  TraceEntry& entry = NextEntry();
  entry.layer.assign(layer);
  entry.call.assign(call);
  entry.detail.clear();
  entry.detail.reserve(size);
  for (auto part : detail) entry.detail.append(part);
}

std::vector<TraceEntry> CallTrace::Entries() const {
  std::lock_guard lock(mutex_);
  return {entries_.begin(), entries_.end()};
}

std::vector<std::string> CallTrace::Texts(std::string_view layer) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (layer.empty() || e.layer == layer) out.push_back(e.Text());
  return out;
}

std::size_t CallTrace::Find(std::string_view prefix, std::size_t from) const {
  std::lock_guard lock(mutex_);
  for (std::size_t i = from; i < entries_.size(); ++i)
    if (entries_[i].Text().starts_with(prefix)) return i;
  return npos;
}

std::size_t CallTrace::Size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void CallTrace::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void CallTrace::SetEntryLimit(std::size_t limit) {
  std::lock_guard lock(mutex_);
  // At least 1, because NextEntry takes the front entry once the list is full, and with a limit of
  // 0 an empty list would count as full.
  entryLimit_ = std::max<std::size_t>(limit, 1);
  while (entries_.size() > entryLimit_) entries_.pop_front();
}

void CallTrace::SetRecording(bool on) {
  recording_.store(on);
}

bool CallTrace::Recording() const {
  return recording_.load();
}

std::string CallTrace::Dump() const {
  std::string out;
  // Texts takes the lock itself; holding mutex_ here too would deadlock, as it is not recursive.
  for (const auto& t : Texts()) out += t + "\n";
  return out;
}

CallTrace& Trace() {
  static CallTrace trace;
  return trace;
}

}  // namespace zt::platform

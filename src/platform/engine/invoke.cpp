/*
 * Keeps delayed calls in a flat list and fires the due ones once Run is called with the frame's
 * time. Entries hold handles, so a destroyed host silently drops its calls. Run works from a list
 * of sequence numbers, not from iterators, because a fired operation may change the list.
 */
#include "platform/engine/invoke.hpp"

#include <algorithm>

#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace zt::platform {

namespace {
// Absorbs rounding in summed frame times: ten steps of 0.1 add up to just under 1.0, yet must
// reach a due time of 1.0.
constexpr double kTimeSlack = 1e-7;
}

void InvokeScheduler::Schedule(Component& host, std::string name, double seconds, const RoutineTime& now) {
  bool nextFrame = !(seconds > 0);  // also catches NaN
  entries_.push_back({HandleOf(host), std::move(name), nextFrame ? now.scaledTime : now.scaledTime + seconds,
                      nextFrame, now.frame, nextSequence_++});
}

void InvokeScheduler::Cancel(const Component& host, std::string_view name) {
  std::erase_if(entries_,
                [&](const Entry& e) { return e.host.Get() == &host && (name.empty() || e.name == name); });
}

bool InvokeScheduler::IsInvoking(const Component& host, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.host.Get() == &host && (name.empty() || e.name == name);
  });
}

void InvokeScheduler::Run(const RoutineTime& now) {
  std::erase_if(entries_, [](const Entry& e) { return !e.host; });
  // Pick the due entries by sequence, earliest due first. Each is looked up again right before it
  // fires, so an operation may schedule, cancel or destroy freely.
  std::vector<std::pair<double, std::uint64_t>> due;
  for (const auto& e : entries_)
    if (e.frame < now.frame && (e.nextFrame || now.scaledTime + kTimeSlack >= e.due))
      due.emplace_back(e.due, e.sequence);
  // Orders by due time, then by sequence for ties: at time 2.1, an entry due at 1.5 fires before
  // one due at 2.0 that was scheduled earlier.
  std::sort(due.begin(), due.end());
  for (const auto& [when, sequence] : due) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [sequence = sequence](const Entry& e) { return e.sequence == sequence; });
    if (it == entries_.end()) continue;  // cancelled meanwhile
    Entry entry = std::move(*it);
    // Removed before the call, so IsInvoking no longer counts it and the operation can schedule
    // itself again under the same name.
    entries_.erase(it);
    Component* host = entry.host.Get();
    if (!host) continue;
    if (!host->HasOperation(entry.name)) {
      Console().LogWarning("Trying to Invoke method: " + host->TypeName() + "." + entry.name +
                           " couldn't be called.");
      continue;
    }
    RunGuarded(host->Owner().Name() + "." + host->TypeName() + "." + entry.name,
               [&] { host->CallOperation(entry.name); });
  }
}

}  // namespace zt::platform

/*
 * Keeps a tree of named tabs by passing a path down one segment at a time. Split cuts off the
 * first segment; a lone segment is handled in the group at hand, while a longer path goes on in
 * the child group of that name. Update, enter and leave calls go only to the selected child and so
 * follow the selected branch down to one page, whereas Shutdown visits every child. The name list
 * mirrors the entries and has to be rebuilt whenever one is added or removed.
 */
#include "debuglib/debugger_manager.hpp"
#include "debuglib/zt_exception.hpp"

namespace zt::debuglib {

using Group = DebuggerManager::DebuggerWindowGroup;

std::pair<std::string, std::string> Group::Split(const std::string& path) {
  const std::size_t slash = path.find('/');
  if (slash == std::string::npos || slash == path.size() - 1) return {path, {}};
  // "Profiler/Memory/Mesh" gives "Profiler" and "Memory/Mesh"; callers take an empty second part
  // as the end of the path.
  return {path.substr(0, slash), path.substr(slash + 1)};
}

const Group::Entry* Group::Find(const std::string& name) const {
  for (const Entry& entry : windows_)
    if (entry.name == name) return &entry;
  return nullptr;
}

Group* Group::FindGroup(const std::string& name) const {
  const Entry* entry = Find(name);
  // The cast gives null for a plain window, so callers see a missing name and a non-group alike.
  return entry == nullptr ? nullptr : dynamic_cast<Group*>(entry->window);
}

void Group::RefreshNames() {
  names_.clear();
  for (const Entry& entry : windows_) names_.push_back(entry.name);
}

IDebuggerWindow* Group::SelectedWindow() const {
  if (selectedIndex_ < 0 || selectedIndex_ >= DebuggerWindowCount()) return nullptr;
  return windows_[selectedIndex_].window;
}

IDebuggerWindow* Group::GetDebuggerWindow(const std::string& path) const {
  const auto [head, rest] = Split(path);
  if (rest.empty()) {
    const Entry* entry = Find(head);
    return entry == nullptr ? nullptr : entry->window;
  }
  const Group* group = FindGroup(head);
  return group == nullptr ? nullptr : group->GetDebuggerWindow(rest);
}

void Group::RegisterDebuggerWindow(const std::string& path, IDebuggerWindow* debuggerWindow) {
  const auto [head, rest] = Split(path);
  if (rest.empty()) {
    if (Find(head) != nullptr) throw ZTException("Debugger window has been registered.");
    windows_.push_back({head, debuggerWindow, nullptr});
    RefreshNames();
    return;
  }
  if (const Entry* entry = Find(head)) {
    Group* group = dynamic_cast<Group*>(entry->window);
    if (group == nullptr)
      throw ZTException("Debugger window has been registered, can not create debugger window group.");
    group->RegisterDebuggerWindow(rest, debuggerWindow);
    return;
  }
  // A new group appears only once the registration below it has gone through.
  auto group = std::make_unique<Group>();
  group->RegisterDebuggerWindow(rest, debuggerWindow);
  // Read before the move below, which leaves the unique_ptr empty; the group object itself stays
  // where it is.
  Group* raw = group.get();
  windows_.push_back({head, raw, std::move(group)});
  RefreshNames();
}

bool Group::UnregisterDebuggerWindow(const std::string& path) {
  const auto [head, rest] = Split(path);
  if (!rest.empty()) {
    Group* group = FindGroup(head);
    return group != nullptr && group->UnregisterDebuggerWindow(rest);
  }
  for (auto it = windows_.begin(); it != windows_.end(); ++it) {
    if (it->name != head) continue;
    // Moved out before the erase, so that an owned group stays alive through its Shutdown, by
    // which time the tree no longer lists it.
    Entry removed = std::move(*it);
    windows_.erase(it);
    removed.window->Shutdown();
    RefreshNames();
    return true;
  }
  return false;
}

bool Group::SelectDebuggerWindow(const std::string& path) {
  const auto [head, rest] = Split(path);
  for (int i = 0; i < DebuggerWindowCount(); ++i) {
    if (windows_[i].name != head) continue;
    Group* group = dynamic_cast<Group*>(windows_[i].window);
    // Tested before the index changes, so a path that runs on below a plain window leaves this
    // group's selection alone.
    if (!rest.empty() && group == nullptr) return false;
    selectedIndex_ = i;
    return rest.empty() || group->SelectDebuggerWindow(rest);
  }
  return false;
}

void Group::Shutdown() {
  // Has to come before the clear, which frees the owned groups that still need to pass Shutdown on
  // to their children.
  for (Entry& entry : windows_) entry.window->Shutdown();
  windows_.clear();
  RefreshNames();
}

void Group::OnEnter() {
  if (IDebuggerWindow* selected = SelectedWindow()) selected->OnEnter();
}

void Group::OnLeave() {
  if (IDebuggerWindow* selected = SelectedWindow()) selected->OnLeave();
}

void Group::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  if (IDebuggerWindow* selected = SelectedWindow()) selected->OnUpdate(elapseSeconds, realElapseSeconds);
}

}  // namespace zt::debuglib

/*
 * Keeps one selected page out of a fixed list, by index; names are translated to and from that
 * index. A refused selection throws before anything changes.
 */
#include "platform/ui/controller.hpp"

#include <algorithm>
#include <stdexcept>

namespace zt::platform {

// The starting index reads pages_, which is declared before selectedIndex_ and so is already
// filled.
Controller::Controller(std::string name, std::vector<std::string> pages)
    : name_(std::move(name)), pages_(std::move(pages)), selectedIndex_(pages_.empty() ? -1 : 0) {}

void Controller::SetSelectedIndex(int index) {
  if (index < 0 || index >= pageCount())
    throw std::out_of_range("controller \"" + name_ + "\" has no page " + std::to_string(index));
  selectedIndex_ = index;
}

std::string Controller::selectedPage() const {
  return selectedIndex_ < 0 ? std::string() : pages_[static_cast<std::size_t>(selectedIndex_)];
}

void Controller::SetSelectedPage(const std::string& page) {
  // With duplicate page names the first one is selected.
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end())
    throw std::out_of_range("controller \"" + name_ + "\" has no page \"" + page + "\"");
  selectedIndex_ = static_cast<int>(it - pages_.begin());
}

}  // namespace zt::platform

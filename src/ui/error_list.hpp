#pragma once
// The error messages the in-game error view shows: a list scripts read and clear through the
// object itself, never a copy, so a clear reaches the list the log handler fills.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace zt::ui {

class ErrorList {
 public:
  std::size_t Count() const { return lines_.size(); }
  // Positions from 0, as the engine's lists count.
  const std::string& At(std::size_t index) const {
    if (index >= lines_.size())
      throw std::out_of_range("linkList: index " + std::to_string(index) + " outside 0.." +
                              std::to_string(lines_.size()));
    return lines_[index];
  }
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  void RemoveLast() { lines_.pop_back(); }
  void Clear() { lines_.clear(); }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace zt::ui

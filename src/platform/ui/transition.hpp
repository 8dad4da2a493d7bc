#pragma once
// A designed animation of a component (fading tips in, sliding a panel). Nothing moves headless:
// playing one is recorded in the call trace and counted.
#include <string>

namespace zt::platform {

class Transition {
 public:
  explicit Transition(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void Play();
  int playCount() const { return playCount_; }

 private:
  std::string name_;
  int playCount_ = 0;
};

}  // namespace zt::platform

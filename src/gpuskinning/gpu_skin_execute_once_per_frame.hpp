#pragma once
// Guards work that several players would otherwise repeat in one rendered frame.
#include <cstdint>

#include "platform/engine/time.hpp"

namespace zt::gpuskinning {

class GpuSkinExecuteOncePerFrame {
 public:
  bool CanBeExecute() const { return frameCount_ != platform::Time::FrameCount(); }
  void MarkAsExecuted() { frameCount_ = platform::Time::FrameCount(); }

 private:
  std::int64_t frameCount_ = -1;  // the engine's frame counter is never -1
};

}  // namespace zt::gpuskinning

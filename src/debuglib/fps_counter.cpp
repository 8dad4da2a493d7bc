#include "debuglib/fps_counter.hpp"

namespace zt::debuglib {

FpsCounter::FpsCounter(float updateInterval) {
  UpdateInterval(updateInterval);
}

void FpsCounter::UpdateInterval(float value) {
  if (value <= 0) return;
  m_UpdateInterval = value;
  Reset();
}

void FpsCounter::Reset() {
  m_CurrentFps = 0;
  m_Frames = 0;
  m_Accumulator = 0;
  m_TimeLeft = 0;
}

void FpsCounter::Update(float /*elapseSeconds*/, float realElapseSeconds) {
  ++m_Frames;
  m_Accumulator += realElapseSeconds;
  m_TimeLeft -= realElapseSeconds;
  if (m_TimeLeft > 0) return;
  m_CurrentFps = m_Accumulator > 0 ? static_cast<float>(m_Frames) / m_Accumulator : 0;
  m_Frames = 0;
  m_Accumulator = 0;
  m_TimeLeft += m_UpdateInterval;
}

}  // namespace zt::debuglib

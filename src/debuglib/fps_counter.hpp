#pragma once
// Frame rate over windows of a fixed length of unscaled time; the overshoot of a window is carried
// into the next one.
namespace zt::debuglib {

class FpsCounter {
 public:
  // An interval of 0 or less is ignored: the counter keeps interval 0 and rates every frame.
  explicit FpsCounter(float updateInterval);

  float UpdateInterval() const { return m_UpdateInterval; }
  // Ignored at 0 or less; otherwise restarts the count.
  void UpdateInterval(float value);
  float CurrentFps() const { return m_CurrentFps; }

  void Update(float elapseSeconds, float realElapseSeconds);
  void Reset();

  float TimeLeft() const { return m_TimeLeft; }

 private:
  float m_UpdateInterval = 0;
  float m_CurrentFps = 0;
  int m_Frames = 0;
  float m_Accumulator = 0;
  float m_TimeLeft = 0;
};

}  // namespace zt::debuglib

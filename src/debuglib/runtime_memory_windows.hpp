#pragma once
// The memory sampler pages: a summary by type of every object in memory, and one page per kind
// listing the largest objects and flagging likely duplicates. Samples are taken on request only.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "debuglib/scrollable_debugger_window_base.hpp"
#include "platform/device/live_objects.hpp"

namespace zt::debuglib {

class RuntimeMemorySummaryWindow : public ScrollableDebuggerWindowBase {
 public:
  struct Record {
    std::string m_Name;
    int m_Count = 0;
    std::int64_t m_Size = 0;
  };

 protected:
  void OnDrawScrollableWindow() override;

 private:
  void TakeSample();

  std::vector<Record> m_Records;
  std::optional<std::chrono::system_clock::time_point> m_SampleTime;  // none: no sample yet
  int m_SampleCount = 0;
  std::int64_t m_SampleSize = 0;
};

// One class for every kind: `kindName` is the page's name for it, `kind` none for all objects.
class RuntimeMemoryInformationWindow : public ScrollableDebuggerWindowBase {
 public:
  static constexpr int ShowSampleCount = 300;
  struct Sample {
    std::string m_Name;
    std::string m_Type;
    std::int64_t m_Size = 0;
    bool m_Highlight = false;
  };

  RuntimeMemoryInformationWindow(std::string kindName, std::optional<platform::LiveKind> kind)
      : kindName_(std::move(kindName)), kind_(kind) {}

 protected:
  void OnDrawScrollableWindow() override;

 private:
  void TakeSample();

  std::string kindName_;
  std::optional<platform::LiveKind> kind_;
  std::vector<Sample> m_Samples;
  std::optional<std::chrono::system_clock::time_point> m_SampleTime;
  std::int64_t m_SampleSize = 0;
  std::int64_t m_DuplicateSampleSize = 0;
  int m_DuplicateSimpleCount = 0;
};

}  // namespace zt::debuglib

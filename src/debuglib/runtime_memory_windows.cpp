#include "debuglib/runtime_memory_windows.hpp"

#include <algorithm>
#include <tuple>

#include "debuglib/utility_text.hpp"
#include "platform/imgui/gui.hpp"
#include "platform/text/date_time.hpp"

namespace zt::debuglib {

using platform::imgui::Gui;
using platform::imgui::Height;
using platform::imgui::Width;
using Utility::Text;

namespace {

platform::DateTime Local(std::chrono::system_clock::time_point time) {
  return platform::DateTime::Local(time);
}

}  // namespace

void RuntimeMemorySummaryWindow::OnDrawScrollableWindow() {
  Gui::Label("<b>Runtime Memory Summary</b>");
  Gui::BeginBox();
  if (Gui::Button("Take Sample", {Height(30)})) TakeSample();
  if (!m_SampleTime) {
    Gui::Label("<b>Please take sample first.</b>");
  } else {
    Gui::Label(Text::Format("<b>{0} Objects ({1}) obtained at {2:yyyy-MM-dd HH:mm:ss}.</b>", m_SampleCount,
                            GetByteLengthString(m_SampleSize), Local(*m_SampleTime)));
    Gui::BeginHorizontal();
    Gui::Label("<b>Type</b>");
    Gui::Label("<b>Count</b>", {Width(120)});
    Gui::Label("<b>Size</b>", {Width(120)});
    Gui::EndHorizontal();
    for (const Record& record : m_Records) {
      Gui::BeginHorizontal();
      Gui::Label(record.m_Name);
      Gui::Label(Show(record.m_Count), {Width(120)});
      Gui::Label(GetByteLengthString(record.m_Size), {Width(120)});
      Gui::EndHorizontal();
    }
  }
  Gui::EndBox();
}

void RuntimeMemorySummaryWindow::TakeSample() {
  m_Records.clear();
  m_SampleTime = std::chrono::system_clock::now();
  m_SampleSize = 0;
  const std::vector<platform::LiveObject> objects = platform::LiveObjects();
  m_SampleCount = static_cast<int>(objects.size());
  for (const platform::LiveObject& object : objects) {
    m_SampleSize += object.size;
    auto record = std::find_if(m_Records.begin(), m_Records.end(),
                               [&](const Record& r) { return r.m_Name == object.typeName; });
    if (record == m_Records.end()) record = m_Records.insert(m_Records.end(), Record{object.typeName});
    ++record->m_Count;
    record->m_Size += object.size;
  }
  std::sort(m_Records.begin(), m_Records.end(), [](const Record& a, const Record& b) {
    return std::tuple(-a.m_Size, a.m_Count, a.m_Name) < std::tuple(-b.m_Size, b.m_Count, b.m_Name);
  });
}

void RuntimeMemoryInformationWindow::OnDrawScrollableWindow() {
  const std::string& kind = kindName_;
  Gui::Label(Text::Format("<b>{0} Runtime Memory Information</b>", kind));
  Gui::BeginBox();
  if (Gui::Button(Text::Format("Take Sample for {0}", kind), {Height(30)})) TakeSample();
  if (!m_SampleTime) {
    Gui::Label(Text::Format("<b>Please take sample for {0} first.</b>", kind));
  } else {
    const int count = static_cast<int>(m_Samples.size());
    if (m_DuplicateSimpleCount > 0)
      Gui::Label(
          Text::Format("<b>{0} {1}s ({2}) obtained at {3:yyyy-MM-dd HH:mm:ss}, while {4} {1}s ({5}) might be "
                       "duplicated.</b>",
                       count, kind, GetByteLengthString(m_SampleSize), Local(*m_SampleTime),
                       m_DuplicateSimpleCount, GetByteLengthString(m_DuplicateSampleSize)));
    else
      Gui::Label(Text::Format("<b>{0} {1}s ({2}) obtained at {3:yyyy-MM-dd HH:mm:ss}.</b>", count, kind,
                              GetByteLengthString(m_SampleSize), Local(*m_SampleTime)));
    Gui::BeginHorizontal();
    Gui::Label(Text::Format("<b>{0} Name</b>", kind));
    Gui::Label("<b>Type</b>", {Width(240)});
    Gui::Label("<b>Size</b>", {Width(80)});
    Gui::EndHorizontal();
    const int shown = std::min(count, ShowSampleCount);
    for (int i = 0; i < shown; ++i) {
      const Sample& sample = m_Samples[i];
      const auto mark = [&](const std::string& text) {
        return sample.m_Highlight ? Text::Format("<color=yellow>{0}</color>", text) : text;
      };
      Gui::BeginHorizontal();
      Gui::Label(mark(sample.m_Name));
      Gui::Label(mark(sample.m_Type), {Width(240)});
      Gui::Label(mark(GetByteLengthString(sample.m_Size)), {Width(80)});
      Gui::EndHorizontal();
    }
  }
  Gui::EndBox();
}

void RuntimeMemoryInformationWindow::TakeSample() {
  m_SampleTime = std::chrono::system_clock::now();
  m_Samples.clear();
  m_SampleSize = 0;
  m_DuplicateSampleSize = 0;
  m_DuplicateSimpleCount = 0;
  for (const platform::LiveObject& object : platform::LiveObjects()) {
    if (kind_ && object.kind != *kind_) continue;
    m_Samples.push_back({object.name, object.typeName, object.size});
    m_SampleSize += object.size;
  }
  std::sort(m_Samples.begin(), m_Samples.end(), [](const Sample& a, const Sample& b) {
    return std::tuple(-a.m_Size, a.m_Type, a.m_Name) < std::tuple(-b.m_Size, b.m_Type, b.m_Name);
  });
  for (std::size_t i = 1; i < m_Samples.size(); ++i) {
    const Sample& before = m_Samples[i - 1];
    Sample& sample = m_Samples[i];
    if (sample.m_Name != before.m_Name || sample.m_Type != before.m_Type || sample.m_Size != before.m_Size)
      continue;
    sample.m_Highlight = true;
    ++m_DuplicateSimpleCount;
    m_DuplicateSampleSize += sample.m_Size;
  }
}

}  // namespace zt::debuglib

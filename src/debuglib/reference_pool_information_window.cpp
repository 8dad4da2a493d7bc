#include "debuglib/reference_pool_information_window.hpp"

#include <algorithm>

#include "debuglib/reference_pool.hpp"
#include "debuglib/utility_text.hpp"
#include "platform/imgui/gui.hpp"

namespace zt::debuglib {

using platform::imgui::Gui;
using platform::imgui::Width;

namespace {

std::string ShortName(const std::string& fullName) {
  const std::size_t colons = fullName.rfind("::");
  return colons == std::string::npos ? fullName : fullName.substr(colons + 2);
}

std::string NameOf(const ReferencePoolInfo& info, bool full) {
  if (info.Type() == nullptr) return {};
  return full ? info.Type()->FullName() : ShortName(info.Type()->FullName());
}

std::string ModuleOf(const ReferencePoolInfo& info) {
  return info.Type() == nullptr ? "" : info.Type()->Module();
}

void Row(const std::string& name, const std::string (&counts)[6]) {
  Gui::BeginHorizontal();
  Gui::Label(name);
  for (const std::string& count : counts) Gui::Label(count, {Width(60)});
  Gui::EndHorizontal();
}

}  // namespace

void ReferencePoolInformationWindow::OnDrawScrollableWindow() {
  Gui::Label("<b>Reference Pool Information</b>");
  Gui::BeginBox();
  DrawItem("Enable Strict Check", Show(ReferencePool::EnableStrictCheck()));
  DrawItem("Reference Pool Count", Show(ReferencePool::Count()));
  Gui::EndBox();
  m_ShowFullClassName = Gui::Toggle(m_ShowFullClassName, "Show Full Class Name");

  m_ReferencePoolInfos.clear();
  for (const ReferencePoolInfo& info : ReferencePool::GetAllReferencePoolInfos()) {
    const std::string module = ModuleOf(info);
    auto group = std::find_if(m_ReferencePoolInfos.begin(), m_ReferencePoolInfos.end(),
                              [&](const auto& entry) { return entry.first == module; });
    if (group == m_ReferencePoolInfos.end())
      group = m_ReferencePoolInfos.insert(m_ReferencePoolInfos.end(), {module, {}});
    group->second.push_back(info);
  }

  for (auto& [module, infos] : m_ReferencePoolInfos) {
    Gui::Label(Utility::Text::Format("<b>Assembly: {0}</b>", module));
    Gui::BeginBox();
    Row(m_ShowFullClassName ? "<b>Full Class Name</b>" : "<b>Class Name</b>",
        {"<b>Unused</b>", "<b>Using</b>", "<b>Acquire</b>", "<b>Release</b>", "<b>Add</b>", "<b>Remove</b>"});
    std::sort(infos.begin(), infos.end(), [&](const ReferencePoolInfo& a, const ReferencePoolInfo& b) {
      return NameOf(a, m_ShowFullClassName) < NameOf(b, m_ShowFullClassName);
    });
    for (const ReferencePoolInfo& info : infos)
      Row(NameOf(info, m_ShowFullClassName),
          {Show(info.UnusedReferenceCount()), Show(info.UsingReferenceCount()),
           Show(info.AcquireReferenceCount()), Show(info.ReleaseReferenceCount()),
           Show(info.AddReferenceCount()), Show(info.RemoveReferenceCount())});
    Gui::EndBox();
  }
}

}  // namespace zt::debuglib

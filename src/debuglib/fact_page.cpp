#include "debuglib/fact_page.hpp"

#include "platform/imgui/gui.hpp"

namespace zt::debuglib {

using platform::imgui::Gui;

void FactPage::OnDrawScrollableWindow() {
  Gui::Label(header_);
  Gui::BeginBox();
  for (const FactRow& row : rows_) DrawItem(row.title, row.value());
  Gui::EndBox();
}

}  // namespace zt::debuglib

#pragma once
// The reference pool page: the pool's switches and the statistics of each pooled type, grouped by
// the library that declares it.
#include <string>
#include <utility>
#include <vector>

#include "debuglib/reference_pool_info.hpp"
#include "debuglib/scrollable_debugger_window_base.hpp"

namespace zt::debuglib {

class ReferencePoolInformationWindow : public ScrollableDebuggerWindowBase {
 protected:
  void OnDrawScrollableWindow() override;

 private:
  // Module name to its entries, in the order modules first occur.
  std::vector<std::pair<std::string, std::vector<ReferencePoolInfo>>> m_ReferencePoolInfos;
  bool m_ShowFullClassName = false;
};

}  // namespace zt::debuglib

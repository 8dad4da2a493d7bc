#include "debuglib/profiler_information_window.hpp"

#include "debuglib/utility/lua_mem.hpp"
#include "debuglib/utility/marshal.hpp"
#include "debuglib/utility_text.hpp"
#include "platform/device/engine_facts.hpp"
#include "platform/imgui/gui.hpp"

namespace zt::debuglib {

using platform::EngineFacts;
using platform::imgui::Gui;

void ProfilerInformationWindow::OnDrawScrollableWindow() {
  const platform::ProfilerFacts& profiler = EngineFacts::State().profiler;
  Gui::Label("<b>Profiler Information</b>");
  Gui::BeginBox();
  DrawItem("Supported", Show(profiler.supported));
  DrawItem("Enabled", Show(profiler.enabled));
  DrawItem("Enable Binary Log", profiler.enableBinaryLog
                                    ? Utility::Text::Format("True, {0}", profiler.logFile)
                                    : std::string("False"));
  DrawItem("Enable Allocation Callstacks", Show(profiler.enableAllocationCallstacks));
  DrawItem("Area Count", Show(profiler.areaCount));
  DrawItem("Max Used Memory", GetByteLengthString(profiler.maxUsedMemory));
  DrawItem("Process Heap Used Size", GetByteLengthString(EngineFacts::ProcessHeapUsedSize()));
  DrawItem("Process Heap Size", GetByteLengthString(EngineFacts::ProcessHeapSize()));
  DrawItem("Used Heap Size", GetByteLengthString(profiler.usedHeapSize));
  DrawItem("Total Allocated Memory", GetByteLengthString(profiler.totalAllocatedMemory));
  DrawItem("Total Reserved Memory", GetByteLengthString(profiler.totalReservedMemory));
  DrawItem("Total Unused Reserved Memory", GetByteLengthString(profiler.totalUnusedReservedMemory));
  DrawItem("Allocated Memory For Graphics Driver",
           GetByteLengthString(profiler.allocatedMemoryForGraphicsDriver));
  DrawItem("Temp Allocator Size", GetByteLengthString(profiler.tempAllocatorSize));
  DrawItem("Marshal Cached HGlobal Size", GetByteLengthString(Utility::Marshal::CachedHGlobalSize()));
  DrawItem("Lua Used Size", GetByteLengthString(Utility::LuaMem()));
  Gui::EndBox();
}

}  // namespace zt::debuglib

#pragma once
// The script VM's memory figure, from a settable probe; 0 while none is set.
#include <cstdint>
#include <functional>

namespace zt::debuglib::Utility {

// An empty function removes the probe.
void SetGetLuaMem(std::function<float()> getLuaMem);
const std::function<float()>& GetLuaMem();
std::int64_t LuaMem();
// Sets a probe that reads 1024 while the application plays and 0 otherwise; nothing calls it.
void Init();

}  // namespace zt::debuglib::Utility

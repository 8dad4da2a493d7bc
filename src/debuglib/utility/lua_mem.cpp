#include "debuglib/utility/lua_mem.hpp"

#include "platform/engine/application.hpp"

namespace zt::debuglib::Utility {
namespace {

std::function<float()> s_GetLuaMem;

}  // namespace

void SetGetLuaMem(std::function<float()> getLuaMem) {
  s_GetLuaMem = std::move(getLuaMem);
}
const std::function<float()>& GetLuaMem() {
  return s_GetLuaMem;
}

std::int64_t LuaMem() {
  return s_GetLuaMem ? static_cast<std::int64_t>(s_GetLuaMem()) : 0;
}

void Init() {
  s_GetLuaMem = [] { return platform::Application::IsPlaying() ? 1024.0f : 0.0f; };
}

}  // namespace zt::debuglib::Utility

#pragma once
// Registers Zentharo.FileVersion, Zentharo.Downloader, Zentharo.DownloadTask and the remote URLs
// of Zentharo.GameVersion (VersionHostUrl, VersionListUrl, DynamicResVersion) for scripts.
// Lua holds no C++ routine, so Downloader:Start(isDaemon) starts the pass loop on the boot
// component itself; progress arrives through the callbacks.
#include <lua.hpp>

namespace zt::update {

void RegisterDownloaderBindings(lua_State* L);

}  // namespace zt::update

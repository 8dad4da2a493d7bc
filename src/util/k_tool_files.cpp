/*
 * Builds an object's slash-separated path from its ancestors, and tests a folder for write access
 * by creating, writing and deleting a small file in it.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/random.hpp"
#include "util/k_tool.hpp"

namespace zt::util {

namespace {

std::string RandomProbeName() {
  return "probe-" + std::to_string(platform::Random::Range(0, std::numeric_limits<std::int32_t>::max())) +
         ".tmp";
}

}  // namespace

std::string KTool::GetRootPathName(const platform::GameObject& transform) {
  // The walk climbs and appends, so the object's own name comes first: C under B under A gives
  // "/C/B/A".
  std::string path = "/" + transform.Name();
  for (auto parent = transform.Parent(); parent; parent = parent->Parent()) path += "/" + parent->Name();
  return path;
}

bool KTool::HasWriteAccessToFolder(const std::string& folderPath) {
  const std::string probe = (std::filesystem::path(folderPath) / RandomProbeName()).string();
  // O_EXCL: the creation fails when the name exists, so no one's file is ever touched.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // Write, close and unlink all run before the results are combined, so a failed write still
  // closes the descriptor and deletes the probe.
  const bool written = ::write(fd, "1", 1) == 1;
  const bool closed = ::close(fd) == 0;
  const bool removed = ::unlink(probe.c_str()) == 0;
  return written && closed && removed;
}

}  // namespace zt::util

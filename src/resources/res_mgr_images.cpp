// Images downloaded by key, textures decoded from image files, and the screen capture.
#include <filesystem>
#include <system_error>

#include "logging/log.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/screen.hpp"
#include "platform/web/web_request.hpp"
#include "resources/errors.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/res_mgr.hpp"

namespace zt::resources {
namespace {

using logging::Log;

// The size a download's texture is made with before the image gives it its own.
constexpr int kDownloadTextureSide = 1200;

// Parameters are taken by value because a coroutine keeps them in its frame across the wait; self
// keeps the manager alive until the download ends.
platform::Routine Download(std::shared_ptr<ResMgr> self, std::string userId, std::string url) {
  if (!ResMgr::urlTextureList) ResMgr::urlTextureList.emplace();
  // A key that already has an image ends the routine before any request is made, even if the url
  // is a different one.
  if (ResMgr::urlTextureList->contains(userId)) co_return;
  auto request = platform::WebRequest::Get(url);
  // Without a floor a stalled host would hold the routine and its component for good.
  request->SetLowSpeedLimit(self->imageLowSpeedBytesPerSecond, self->imageLowSpeedSeconds);
  request->Send();
  co_await *request;
  // A failed answer stores nothing, so the key is downloaded again next time.
  if (request->result() != platform::WebResult::Success) {
    Log::Warning("DownloadImage failed. \n userId: {0} \n url: {1} \n error: {2}", userId, url,
                 request->error());
    co_return;
  }
  auto texture = std::make_shared<platform::Texture2D>(userId, kDownloadTextureSide, kDownloadTextureSide);
  // A successful answer can still carry something other than an image, such as an error page.
  // Nothing is stored then, so the key stays free.
  if (!texture->LoadImage(request->text())) {
    Log::Warning("DownloadImage got no image. \n userId: {0} \n url: {1}", userId, url);
    co_return;
  }
  if (!ResMgr::urlTextureList) ResMgr::urlTextureList.emplace();  // scripts may have dropped it
  // emplace does not overwrite. If another routine stored this key during the wait, its image
  // stays and this one throws.
  if (!ResMgr::urlTextureList->emplace(userId, std::make_shared<platform::NTexture>(texture)).second)
    throw ResourceError("DownloadImage: an item with the same key has already been added. Key: " + userId);
}

// Delivers its result through self->temp, so a caller has to let the routine finish before reading
// it.
platform::Routine Capture(std::shared_ptr<ResMgr> self) {
  co_await platform::EndOfFrame{};
  // Read after the wait, so the size belongs to the frame being captured even if the screen was
  // resized meanwhile.
  const int width = platform::Screen::Width();
  const int height = platform::Screen::Height();
  auto texture = std::make_shared<platform::Texture2D>("ScreenShot", width, height,
                                                       platform::TextureFormat::RGB24, false, false);
  texture->ReadPixels({0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
  texture->Apply();
  // Assigned last, so temp never shows a texture whose pixels are still missing.
  self->temp = std::move(texture);
}

}  // namespace

// The views are copied into strings here, before the first suspension; the caller's buffers may be
// gone by the time the answer arrives. shared_from_this needs the manager to be owned by a
// shared_ptr.
platform::Routine ResMgr::DownloadImage(std::string_view userId, std::string_view url) {
  return Download(shared_from_this(), std::string(userId), std::string(url));
}

// Does not start or await a download. It throws both when the key is absent and when no list
// exists yet.
std::shared_ptr<platform::NTexture> ResMgr::GetImage(std::string_view key) const {
  if (urlTextureList)
    if (auto found = urlTextureList->find(std::string(key)); found != urlTextureList->end())
      return found->second;
  throw ResourceError("GetImage: the given key '" + std::string(key) + "' was not present in urlTextureList");
}

// The cache key is the path exactly as given, so two spellings of one file get two entries. A
// cached file is not read again, even if it changes on disk.
std::shared_ptr<platform::Texture2D> ResMgr::GetTexture2DByFullPath(std::string_view fullPathView) {
  if (!avatarFile) avatarFile.emplace();
  const std::string fullPath(fullPathView);
  auto cached = avatarFile->find(fullPath);
  if (cached == avatarFile->end()) {
    std::error_code error;
    // The error_code overload reports problems without throwing, so a missing file or a directory
    // simply gives null.
    if (!std::filesystem::is_regular_file(fullPath, error)) return nullptr;
    const util::Bytes bytes = KResourceModule::ReadAllBytes(fullPath);
    if (bytes.empty()) return nullptr;
    auto texture = std::make_shared<platform::Texture2D>(std::filesystem::path(fullPath).filename().string(),
                                                         width, height);
    // The bytes are viewed in place, not copied. Only a decoded image enters the cache; otherwise
    // cached stays at end and the next call reads the file again.
    if (texture->LoadImage(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
      cached = avatarFile->emplace(fullPath, std::move(texture)).first;
  }
  if (cached == avatarFile->end()) {
    platform::Console().Log("图片尚未加载");
    return nullptr;
  }
  return cached->second;
}

platform::Routine ResMgr::ScreenShootToTex2d() {
  return Capture(shared_from_this());
}

}  // namespace zt::resources

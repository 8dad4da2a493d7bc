/*
 * Shares a role's picture of the day, making it first if needed. ScreenShot builds the path and
 * either shares the file at once or starts Capture, which paints the object, reads the texels,
 * writes the JPEG and then shares it. In the second case the path is returned before the new
 * picture is written. Errors inside Capture are logged, as the caller has already returned by
 * then. The file's write time carries the local date from one call to the next.
 */
#include "ui/ui_screen_shot.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/assets/texture.hpp"
#include "platform/core/log_console.hpp"
#include "platform/render/jpeg_encoder.hpp"
#include "platform/ui/stage_camera.hpp"
#include "resources/k_resource_module.hpp"
#include "sdk/init_sdk.hpp"
#include "ui/hooks.hpp"

namespace zt::ui {
namespace {

namespace fs = std::filesystem;

// The file times stand for local dates: a picture's write time is set from the local clock, and
// read back the same way, so "written today" needs no time zone.
fs::file_time_type FileTimeOf(const platform::DateTime& t) {
  using namespace std::chrono;
  const sys_days day = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                      std::chrono::day{static_cast<unsigned>(t.day)}};
  // The local clock reading is stored as if it were UTC: 08:30 on 12 January becomes 08:30 system
  // time on that day, whatever the zone.
  const sys_seconds at = day + hours{t.hour} + minutes{t.minute} + seconds{t.second};
  return fs::file_time_type::clock::from_sys(at);
}

bool WrittenOn(const fs::path& file, const platform::DateTime& today) {
  using namespace std::chrono;
  std::error_code error;
  const auto written = fs::last_write_time(file, error);
  // An unreadable time counts as another day, so the picture is taken again.
  if (error) return false;
  // Dropping the time of day makes 00:00 and 23:59 of one date compare equal.
  const year_month_day day{floor<days>(fs::file_time_type::clock::to_sys(written))};
  return day == year_month_day{year{today.year}, month{static_cast<unsigned>(today.month)},
                               std::chrono::day{static_cast<unsigned>(today.day)}};
}

// The painting texture as RGB24 texels, top row first.
std::shared_ptr<platform::Texture2D> ReadPainting(const platform::RenderTexture& painted) {
  const int w = painted.Width();
  const int h = painted.Height();
  auto texture =
      std::make_shared<platform::Texture2D>("screenshot", w, h, platform::TextureFormat::RGB24, false, false);
  std::string rgb;
  rgb.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  const auto& pixels = painted.Pixels();  // bottom row first
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) {
      // Four entries per texel, of which three are copied. In a 2x2 image the first texel taken is
      // x 0, y 1: i = (1 * 2 + 0) * 4 = 8, so entries 8 to 10 go out and 11 is left behind.
      const std::size_t i =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
      rgb.append(reinterpret_cast<const char*>(&pixels[i]), 3);
    }
  texture->LoadRawTextureData(rgb);
  texture->Apply();
  return texture;
}

// Written to a temporary name and renamed, so a torn file is never shared.
void WriteReplacing(const fs::path& path, const std::string& bytes, const platform::DateTime& now) {
  fs::path temporary = path;
  temporary += ".tmp";
  try {
    fs::create_directories(path.parent_path());
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only here; the stream is tested after it
    // and before the rename.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
    fs::rename(temporary, path);
  } catch (...) {
    std::error_code ignored;  // the write's own error is the one reported
    fs::remove(temporary, ignored);
    throw;
  }
  // Replaces the time the system gave the file. At 23:30 in a zone five hours behind UTC that time
  // reads 04:30 of the next day, and WrittenOn would compare the wrong date.
  fs::last_write_time(path, FileTimeOf(now));
}

}  // namespace

std::string UIScreenShot::ScreenShot(std::int64_t roleId, std::shared_ptr<platform::GObject> gObject) {
  const platform::DateTime now = Hooks().localNow();
  _mPath = resources::KResourceModule::DocumentPath() + std::to_string(roleId) + std::to_string(now.year) +
           std::to_string(now.month) + std::to_string(now.day) + ".jpg";
  // The name leaves dates apart ("42025112" is 12 January and 2 November): an older day's file is
  // taken again.
  if (fs::exists(_mPath) && WrittenOn(_mPath, now)) {
    sdk::InitSdk::NativeShare(_mPath);
  } else {
    // Only a capture needs the object; sharing today's file works without one. Thrown here, the
    // error still reaches the caller.
    if (!gObject) throw std::invalid_argument("UIScreenShot.ScreenShot: gObject is nil");
    // The routine gets its own copy of the path, since another call may change _mPath while it
    // waits for the next frame.
    StartRoutine(Capture(std::move(gObject), _mPath));
  }
  return _mPath;
}

platform::Routine UIScreenShot::Capture(std::shared_ptr<platform::GObject> gObject, std::string path) {
  gObject->displayObject().EnterPaintingMode(kPaintingRequestor, 0);
  co_await platform::NextFrame{};
  try {
    // The shared pointer keeps the object in memory over the wait, but it can still be disposed
    // meanwhile.
    if (gObject->isDisposed()) throw std::runtime_error("the object was disposed before its capture");
    const auto& painted = gObject->displayObject().paintingTexture();
    if (!painted) throw std::runtime_error("the object was not painted (not on the stage?)");
    const std::string jpeg = platform::EncodeToJPG(*ReadPainting(*painted), 75);
    WriteReplacing(path, jpeg, Hooks().localNow());
    sdk::InitSdk::NativeShare(path);
  } catch (const std::exception& e) {
    platform::Console().LogError("UIScreenShot: no picture for " + path + ": " + e.what());
  }
  // Stands after the catch so that a failed capture leaves painting mode too, under the same
  // requestor that entered it.
  gObject->displayObject().LeavePaintingMode(kPaintingRequestor);
}

void AddScreenShotToStageCamera(platform::GameObject& stageCamera) {
  platform::StageCamera::uIScreenShot = stageCamera.AddComponent<UIScreenShot>();
}

std::string StageScreenShot(std::int64_t roleId, std::shared_ptr<platform::GObject> gObject) {
  // Null both when no component is set and when it is of another class.
  auto* shot = dynamic_cast<UIScreenShot*>(platform::StageCamera::uIScreenShot.Get());
  if (!shot) throw std::logic_error("ScreenShot: the UI stage has no screenshot camera");
  return shot->ScreenShot(roleId, std::move(gObject));
}

}  // namespace zt::ui

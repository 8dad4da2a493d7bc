#pragma once
// Saves a toolkit object as a JPEG in the document folder and hands the file to the share sheet.
// It sits on the stage camera. One picture per role and day: a file written today is shared again
// without a capture; the capture spans two frames (painting mode, then reading its texture).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/ui/g_object.hpp"

namespace zt::ui {

class UIScreenShot final : public platform::Component {
 public:
  static constexpr int kPaintingRequestor = 1024;
  std::string TypeName() const override { return "UIScreenShot"; }

  // The path of the picture: document folder + role + year + month + day (no padding) + ".jpg".
  std::string ScreenShot(std::int64_t roleId, std::shared_ptr<platform::GObject> gObject);

  std::string _mPath;

 private:
  platform::Routine Capture(std::shared_ptr<platform::GObject> gObject, std::string path);
};

// Adds the screenshot component to the stage camera's object and names it the stage camera's.
void AddScreenShotToStageCamera(platform::GameObject& stageCamera);

// The stage camera's screenshot of `gObject` (the utility library's entry); throws
// std::logic_error without a stage camera.
std::string StageScreenShot(std::int64_t roleId, std::shared_ptr<platform::GObject> gObject);

}  // namespace zt::ui

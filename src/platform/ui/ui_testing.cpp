/*
 * Tears down the shared UI state in a fixed sequence: tweens, the drag agent and the caret go
 * before the root's children, then packages and registered extensions, then the stage, and the
 * default hooks come back last.
 */
#include "platform/ui/ui_testing.hpp"

#include "platform/ui/dotween.hpp"
#include "platform/ui/drag_drop_manager.hpp"
#include "platform/ui/g_root.hpp"
#include "platform/ui/g_tween.hpp"
#include "platform/ui/hooks.hpp"
#include "platform/ui/input_caret.hpp"
#include "platform/ui/stage.hpp"
#include "platform/ui/stage_camera.hpp"
#include "platform/ui/ui_object_factory.hpp"
#include "platform/ui/ui_package.hpp"

namespace zt::platform {

void ResetUiForTests() {
  TweenManager::Clean();
  DOTween::Clear(true);
  DragDropManager::Dispose();
  InputCaret::Remove();
  GRoot::inst().RemoveChildren(true);
  UIPackage::RemoveAllPackages();
  UIObjectFactory::Clear();
  Stage::SetIsRestart(false);
  Stage::Dispose();
  StageCamera::uIScreenShot = {};
  RestoreDefaultUiHooks();
}

}  // namespace zt::platform

/*
 * Publishes the loading view to Lua by binding the static functions and fields of HULoading, so
 * scripts and C++ act on the same view. The view class is bound first, under HotUpdate, and ins
 * hands out and takes shared pointers to it.
 */
#include "update/loading/loading_view_bindings.hpp"

#include "lua/kit.hpp"
#include "update/loading/hu_loading.hpp"
#include "update/loading/loading_tips.hpp"

namespace zt::update {

void RegisterLoadingViewBindings(lua_State* L) {
  using HotUpdate::UI_HotUpdate;
  lua::ClassBinder<UI_HotUpdate>(L, "HotUpdate", "UI_HotUpdate")
      .Constant("URL", std::string(UI_HotUpdate::URL));
  // ins goes through lambdas, so each read gives the current view and a script holding it shares
  // ownership. The lambdas around the text functions fix the script signature to one string
  // argument.
  lua::ClassBinder<void>(L, "Zentharo", "HULoading")
      .StaticProperty(
          "ins", [] { return HULoading::ins; },
          [](std::shared_ptr<UI_HotUpdate> view) { HULoading::ins = view; })
      .StaticProperty("packageAdded", &HULoading::packageAdded)
      .Static("Open", &HULoading::Open)
      .Static("Close", &HULoading::Close)
      .Static("SetLoadingTipUp", [](std::string_view text) { HULoading::SetLoadingTipUp(text); })
      .Static("SetLoadingTip", [](std::string_view id) { HULoading::SetLoadingTip(id); })
      .Static("setProgress", &HULoading::setProgress)
      .Static("SetFileCheckPercent", &HULoading::SetFileCheckPercent)
      .Static("SetTransferPercent", &HULoading::SetTransferPercent)
      .Static("SetLoadingPercent", &HULoading::SetLoadingPercent)
      .Static("AlertUpdateApp", &HULoading::AlertUpdateApp)
      .Static("AlertLoginFailed", [](std::string_view errCode) { HULoading::AlertLoginFailed(errCode); })
      .Static("ClosePlay", &HULoading::ClosePlay);
  lua::ClassBinder<void>(L, "Zentharo", "LoadingTip").Static("GetTip", [](std::string_view id) {
    return LoadingTip::GetTip(id);
  });
}

}  // namespace zt::update

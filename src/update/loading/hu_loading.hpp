#pragma once
// HULoading: the loading view, the full-screen screen of the version check and hot update, with
// its two status lines, its progress bar and the check's two dialogs (force update, failure).
// The view is the UI package "HotUpdate" (a built-in resource of the application). Every setter
// does nothing while the view is closed, and the dialogs show only while it is open. Download
// progress is reported to the gate once per tenth. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "update/loading/hot_update_views.hpp"

namespace zt::update {

class HULoading {
 public:
  // The open view; null while closed.
  static inline std::shared_ptr<HotUpdate::UI_HotUpdate> ins;
  // The package "HotUpdate" has been added and its classes bound; the boot clears it when the
  // game is entered, because a restart removes the packages.
  static inline bool packageAdded = false;

  // Adds the package when needed, creates the view full screen on the root. Nothing when open.
  // PackageError / InvalidCastError when the package is missing or does not fit its classes.
  static void Open();
  // Removes and disposes the view. Nothing when closed.
  static void Close();

  // The upper status line (framework texts).
  static void SetLoadingTipUp(std::string_view text);
  // The lower status line: the tip for `id` (looked up even while closed, so a broken tips
  // resource is noticed at once).
  static void SetLoadingTip(std::string_view id);
  // The bar at fraction × 100.
  static void setProgress(double fraction);
  // "checking NN%" for count of total.
  static void SetFileCheckPercent(std::int32_t count, std::int32_t total);
  // "transfer count/total".
  static void SetTransferPercent(std::int32_t count, std::int32_t total);
  // "downloading NN%", or the sizes ("downloading 1.50M/10.00M") on a white device; reports the
  // progress tenths to the gate.
  static void SetLoadingPercent(double fraction, std::int64_t finishedSize, std::int64_t totalSize);

  // The force-update dialog: "Update" opens the platform's store page, the close button quits.
  static void AlertUpdateApp();
  // The failure dialog: the "login_failed" tip, "errCode:" and the error; "ReLogin" starts a new
  // check and removes the dialog, the close button quits.
  static void AlertLoginFailed(std::string_view errCode);

  // Plays the view's closing transition when it has one (the binding leaves it unset).
  static void ClosePlay();

  static bool IsOpen() { return ins != nullptr; }

 private:
  static std::string formatPercent(double fraction);
  static std::string formatSize(std::int64_t downloaded, std::int64_t total);
  static void reportProgress(std::map<std::int32_t, bool>& reported, double fraction);
  static inline std::map<std::int32_t, bool> reported;
};

}  // namespace zt::update

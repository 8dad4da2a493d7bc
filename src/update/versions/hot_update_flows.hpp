#pragma once
// The content flows the version check starts on the boot component:
//   HotUpdate    fetch the target's list, download the changed files into place (five parallel
//                transfers, progress on the loading view), save the version files, restart.
//   PreUpdate    download into "PreHotUpdate/" while the game runs; once that folder holds every
//                changed file verified, a later start moves them into place and restarts.
// Main thread routines; every retry (list, files, transfer passes) is a loop without end, except
// that a pre-downloaded file gone missing or damaged abandons the transfer (see
// TransferPreHotUpdateFiles).
#include <string>
#include <vector>

#include "platform/engine/routine.hpp"
#include "update/versions/file_version.hpp"

namespace zt::update {

class HotUpdateFlows {
 public:
  static constexpr int ParallelDownloads = 5;
  static constexpr int TransferFilesPerFrame = 10;

  static platform::Routine HotUpdate();
  static platform::Routine PreUpdate();
  // Moves the files from "PreHotUpdate/" into the document folder, checking each MD5; failed
  // files are tried again in further passes 1 s apart, and a transfer that needed one ends with
  // the hot-update state cleared. When a source file is missing or fails its MD5 the transfer is
  // abandoned: the hot-update state is cleared, "PreHotUpdate" deleted and the game restarts, so
  // the next check downloads normally.
  static platform::Routine TransferPreHotUpdateFiles(std::string versionList, std::vector<FileVersion> files);

  // Runs a flow. One that raises (a version file that cannot be written, a document that cannot
  // be read) shows the failure dialog with the reason, whose "ReLogin" checks again, instead of
  // leaving the loading view waiting without end; behind the game the reason is logged.
  static platform::Routine Reported(platform::Routine flow);

  // The list as the installed list, then the target as "version.txt".
  static void SaveVersionInfo(const std::string& versionList);
  static void FinishUpdate();
};

}  // namespace zt::update

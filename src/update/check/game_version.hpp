#pragma once
// GameVersion: the version check. CheckUpdate opens the loading view, purges downloaded content
// after an application upgrade, posts the installed and package versions to the gate's
// "/auth/checkupdate", keeps the gate's answer in the static state below and acts on the update
// type: enter the game, show the store dialog, start the pre-download or the hot update. A failed
// request is retried on the next gate 1 s later, three times, before the failure dialog shows.
// The state is one set per process and survives game restarts. Main thread only.
//
// A reply that is not a JSON object of the expected texts, and any exception inside the check,
// takes the failure path with a text naming the cause, so the start-up never waits without end.
// A reply that arrives after a restart began (see NewRestartGeneration) is dropped.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/routine.hpp"
#include "update/check/update_type.hpp"
#include "update/versions/version.hpp"
#include "util/nullable_text.hpp"

namespace zt::update {

class GameVersion {
 public:
  using NullableText = util::NullableText;

  // The package identifier of the global edition: it asks the gate for its device count, and its
  // crash reporter starts only when the gate's count allows it.
  static constexpr const char* GlobalPackageIdentifier = "com.zentharo.global";
  static constexpr std::string_view CheckUpdatePath = "/auth/checkupdate";
  static constexpr int CheckUpdateTimeoutSeconds = 4;
  // Failed requests retried before the failure dialog: a series is at most 1 + 3 requests.
  static constexpr int MaxRetries = 3;
  static constexpr double RetryDelaySeconds = 1.0;
  // A device count up to this starts the global edition's crash reporter.
  static constexpr std::int32_t CrashReporterDeviceLimit = 99000;

  // Remote folder of hot updates and the switch of that layout; read-only for scripts.
  static constexpr std::string_view IncrementalHotUpdateDir = "increment";
  static constexpr bool IsEnableIncrementalHotUpdate = true;

  // The installed version reported to the gate and the package's; set by every check.
  static inline std::shared_ptr<Version> LocalVersion;
  static inline std::shared_ptr<Version> InAppVersion;
  // The gate's target; cleared at the start of every check.
  static inline std::shared_ptr<Version> RemoteVersion;
  // The gate's "server" ("formal" when it sends none) and "preDownload" ("0.0.0" when none).
  static inline NullableText FormalServer;
  static inline std::shared_ptr<Version> PreReleaseVersion;
  static inline bool IsWhiteDevice = false;
  // The gate's decision (the type is written qualified: this member hides its name here).
  static inline update::UpdateType UpdateType = update::UpdateType::NoUpdate;
  // Set by the boot before the first check, replaced by the gate's, cleared after a failure.
  static inline std::string Country;
  static inline std::int32_t GoogleDeviceCount = 0;
  // The Russian line, computed by a reply on a Russian device of a production stage.
  static inline NullableText RuLine;
  // The check's begin and end funnel steps are reported only while this is set.
  static inline bool IsFirstCheck = true;
  // Failed requests since the last success or failure dialog.
  static inline std::int32_t retryCount = 0;

  // Runs the check. Returns at once; the outcome follows the gate's reply in a later frame.
  static void CheckUpdate();
  // The next check reports its begin and end funnel steps again (entering the game calls it).
  static void ResetTrackState();
  // True once the platform text has been "WINDOWS" (remembered from then on).
  static bool IsWindows();
  // The host of the hot-update downloads: the white host for a white device in a production
  // stage, else the hot-update host in use.
  static NullableText VersionHost();

  // The restart's teardown calls this: replies to checks started before it are dropped, so a
  // stale answer never enters the game or starts a download in the new one.
  static void NewRestartGeneration() { ++restartGeneration_; }
  static std::uint64_t RestartGeneration() { return restartGeneration_; }

  // Back to the state of a new process (tests).
  static void ResetForTests();

 private:
  static void checkDelOldRes();
  static void initVars();
  static void processUpdateCheck(std::uint64_t generation);
  static void requestUpdateInfo(std::uint64_t generation);
  static void OnReply(std::uint64_t generation, const std::string& error, const std::string& body);
  static void OnCheckResult(std::uint64_t generation, const std::string& error);
  static void OnRequestFailed(const std::string& error);
  static void OnGateAnswered();
  static void ShowFailureDialog(const std::string& error);
  static void ActOnUpdateType();
  static void StartOnBoot(platform::Routine routine);

  static platform::Routine retryCheck(std::uint64_t generation);
  // The content flows the decision starts on the boot component.
  static platform::Routine hotUpdate();
  static platform::Routine preUpdate();

  static inline bool _isWindowsOrEditor = false;
  static inline std::uint64_t restartGeneration_ = 0;
};

}  // namespace zt::update

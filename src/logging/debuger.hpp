#pragma once
// Assertions (a failure is logged as an error with its stack frame, then raised) and two small
// timing utilities for the main thread.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "logging/log.hpp"

namespace zt::logging {

class Debuger {
 public:
  // A false or zero value: logs "Assert Failed! " (+ the filled `msg` when not empty) with frame 2,
  // then raises AssertionError with the same text. A bad `msg` format raises platform::FormatError.
  static void Assert(bool result);
  static void Assert(bool result, std::string_view msg);
  static void Assert(bool result, std::string_view msg, FormatArgs args);
  template <typename A, typename... Rest>
  requires std::constructible_from<FormatArg, const A&>
  static void Assert(bool result, std::string_view msg, const A& a, const Rest&... rest) {
    if (result) return;
    const FormatArg list[] = {FormatArg(a), FormatArg(rest)...};
    Assert(false, msg, FormatArgs(list, 1 + sizeof...(Rest)));
  }
  // A null object fails (a template, so a pointer never picks the bool form).
  template <typename T>
  static void Assert(const T* object) {
    Assert(object != nullptr);
  }
  template <typename T>
  static void Assert(const std::shared_ptr<T>& object) {
    Assert(object != nullptr);
  }

  // When `object` is null: Log::Error("[!!!]" + formatStr) ("[Check Null] Failed!" for an empty
  // text). Returns whether `object` is non-null.
  static bool Check(const void* object, std::string_view formatStr = {});
  static bool Check(const void* object, std::string_view formatStr, FormatArgs args);

  // A stack of at most 10 open measurements; opening an 11th, or closing with none open, raises
  // std::out_of_range and leaves the stack as it was.
  static void BeginRecordTime(std::string key);
  // Returns "[RecordTime] <key> use <seconds>s."; with printLog also logs it at Info (without ".").
  static std::string EndRecordTime(bool printLog);

  // Runs `work` under a stopwatch and logs Warning(outputStr, seconds) with seconds as "F7" text.
  static void WatchPerformance(const std::function<void()>& work);
  static void WatchPerformance(std::string_view outputStr, const std::function<void()>& work);
};

}  // namespace zt::logging

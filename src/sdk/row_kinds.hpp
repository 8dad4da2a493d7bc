#pragma once
// What a row of the SDK operation list (sdk_rows.hpp) is made of: the kinds of its arguments and
// result, and the macros that turn a row's kind list into a parameter list, the forwarded names
// and the Java arguments. Arguments are named a1, a2, ... in Java order.
//
//   Text    a text that may be null (util::NullableText)
//   Bool    a Java boolean
//   Int     a Java int
//   Double  a Java double
//   Flag    a bool sent as the text "1" (true) or "2" (false)
//   Void    (result only) nothing
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/java/java_object.hpp"
#include "util/nullable_text.hpp"

namespace zt::sdk::kind {

struct Void {
  using Result = void;
};
struct Text {
  using Param = const util::NullableText&;
  using Result = util::NullableText;
  static platform::JavaArg ToJava(Param text) { return platform::JavaArg(text); }
};
struct Bool {
  using Param = bool;
  using Result = bool;
  static platform::JavaArg ToJava(bool value) { return platform::JavaArg(value); }
};
struct Int {
  using Param = std::int32_t;
  static platform::JavaArg ToJava(std::int32_t value) { return platform::JavaArg(value); }
};
struct Double {
  using Param = double;
  static platform::JavaArg ToJava(double value) { return platform::JavaArg(value); }
};
struct Flag {
  using Param = bool;
  static platform::JavaArg ToJava(bool on) { return platform::JavaArg(std::string(on ? "1" : "2")); }
};

// The positions (from 0, Java order) of the arguments that never appear in the trace.
constexpr unsigned Secrets(std::initializer_list<unsigned> positions = {}) {
  unsigned mask = 0;
  for (unsigned at : positions) mask |= 1u << at;
  return mask;
}

// One call of the activity with the row's secret arguments marked, so they stay masked even on
// an activity that does not mark them itself.
template <class R, class... A>
R CallJava(const platform::JavaObject& activity, std::string_view method, unsigned secrets, A... args) {
  std::size_t at = 0;
  [[maybe_unused]] auto mark = [&](platform::JavaArg arg) {
    arg.secret = ((secrets >> at++) & 1u) != 0;
    return arg;
  };
  // Braced initialisation runs left to right, so each mark gets its own position.
  std::array<platform::JavaArg, sizeof...(A)> marked{mark(std::move(args))...};
  return std::apply([&](const auto&... arg) { return activity.template Call<R>(method, arg...); }, marked);
}

}  // namespace zt::sdk::kind

#define ZT_SDK_KIND(k) ::zt::sdk::kind::k
#define ZT_SDK_RESULT(k) ZT_SDK_KIND(k)::Result

#define ZT_SDK_CAT_(a, b) a##b
#define ZT_SDK_CAT(a, b) ZT_SDK_CAT_(a, b)
#define ZT_SDK_COUNT_(k1, k2, k3, k4, k5, k6, k7, k8, n, ...) n
#define ZT_SDK_COUNT(...) ZT_SDK_COUNT_(__VA_ARGS__ __VA_OPT__(, ) 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define ZT_SDK_EACH(what, ...) ZT_SDK_CAT(what, ZT_SDK_COUNT(__VA_ARGS__))(__VA_ARGS__)

// Parameter list: "const util::NullableText& a1, bool a2".
#define ZT_SDK_PARAMS(...) ZT_SDK_EACH(ZT_SDK_P, __VA_ARGS__)
#define ZT_SDK_P_(k, n) [[maybe_unused]] ZT_SDK_KIND(k)::Param a##n
#define ZT_SDK_P0()
#define ZT_SDK_P1(k1) ZT_SDK_P_(k1, 1)
#define ZT_SDK_P2(k1, k2) ZT_SDK_P1(k1), ZT_SDK_P_(k2, 2)
#define ZT_SDK_P3(k1, k2, k3) ZT_SDK_P2(k1, k2), ZT_SDK_P_(k3, 3)
#define ZT_SDK_P4(k1, k2, k3, k4) ZT_SDK_P3(k1, k2, k3), ZT_SDK_P_(k4, 4)
#define ZT_SDK_P5(k1, k2, k3, k4, k5) ZT_SDK_P4(k1, k2, k3, k4), ZT_SDK_P_(k5, 5)
#define ZT_SDK_P6(k1, k2, k3, k4, k5, k6) ZT_SDK_P5(k1, k2, k3, k4, k5), ZT_SDK_P_(k6, 6)
#define ZT_SDK_P7(k1, k2, k3, k4, k5, k6, k7) ZT_SDK_P6(k1, k2, k3, k4, k5, k6), ZT_SDK_P_(k7, 7)
#define ZT_SDK_P8(k1, k2, k3, k4, k5, k6, k7, k8) ZT_SDK_P7(k1, k2, k3, k4, k5, k6, k7), ZT_SDK_P_(k8, 8)

// The parameters passed on unchanged: "a1, a2".
#define ZT_SDK_NAMES(...) ZT_SDK_EACH(ZT_SDK_N, __VA_ARGS__)
#define ZT_SDK_N0()
#define ZT_SDK_N1(k1) a1
#define ZT_SDK_N2(k1, k2) ZT_SDK_N1(k1), a2
#define ZT_SDK_N3(k1, k2, k3) ZT_SDK_N2(k1, k2), a3
#define ZT_SDK_N4(k1, k2, k3, k4) ZT_SDK_N3(k1, k2, k3), a4
#define ZT_SDK_N5(k1, k2, k3, k4, k5) ZT_SDK_N4(k1, k2, k3, k4), a5
#define ZT_SDK_N6(k1, k2, k3, k4, k5, k6) ZT_SDK_N5(k1, k2, k3, k4, k5), a6
#define ZT_SDK_N7(k1, k2, k3, k4, k5, k6, k7) ZT_SDK_N6(k1, k2, k3, k4, k5, k6), a7
#define ZT_SDK_N8(k1, k2, k3, k4, k5, k6, k7, k8) ZT_SDK_N7(k1, k2, k3, k4, k5, k6, k7), a8

// The Java arguments, with a leading comma when there are any: ", Text::ToJava(a1)".
#define ZT_SDK_JAVA(...) ZT_SDK_EACH(ZT_SDK_J, __VA_ARGS__)
#define ZT_SDK_J_(k, n) , ZT_SDK_KIND(k)::ToJava(a##n)
#define ZT_SDK_J0()
#define ZT_SDK_J1(k1) ZT_SDK_J_(k1, 1)
#define ZT_SDK_J2(k1, k2) ZT_SDK_J1(k1) ZT_SDK_J_(k2, 2)
#define ZT_SDK_J3(k1, k2, k3) ZT_SDK_J2(k1, k2) ZT_SDK_J_(k3, 3)
#define ZT_SDK_J4(k1, k2, k3, k4) ZT_SDK_J3(k1, k2, k3) ZT_SDK_J_(k4, 4)
#define ZT_SDK_J5(k1, k2, k3, k4, k5) ZT_SDK_J4(k1, k2, k3, k4) ZT_SDK_J_(k5, 5)
#define ZT_SDK_J6(k1, k2, k3, k4, k5, k6) ZT_SDK_J5(k1, k2, k3, k4, k5) ZT_SDK_J_(k6, 6)
#define ZT_SDK_J7(k1, k2, k3, k4, k5, k6, k7) ZT_SDK_J6(k1, k2, k3, k4, k5, k6) ZT_SDK_J_(k7, 7)
#define ZT_SDK_J8(k1, k2, k3, k4, k5, k6, k7, k8) ZT_SDK_J7(k1, k2, k3, k4, k5, k6, k7) ZT_SDK_J_(k8, 8)

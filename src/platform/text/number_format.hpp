#pragma once
// .NET numeric formatting in the invariant culture. Standard formats: G, R, F, N, P, E, D, X (letter
// and optional precision); anything else is a custom pattern ("0.00", "#,##0", "##,###", "0%").
// Floating defaults are the shortest text that reads back to the same value (single precision for
// float), with .NET's switch to exponent form ("1E+15", "1E-05").
#include <cstdint>
#include <string>
#include <string_view>

namespace zt::platform {

std::string FormatNumber(std::int64_t value, std::string_view format = {}, int bits = 64);
std::string FormatNumber(std::uint64_t value, std::string_view format = {}, int bits = 64);
std::string FormatNumber(double value, std::string_view format = {});
std::string FormatNumber(float value, std::string_view format = {});

}  // namespace zt::platform

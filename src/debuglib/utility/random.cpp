#include "debuglib/utility/random.hpp"

#include <chrono>
#include <limits>
#include <random>
#include <stdexcept>

namespace zt::debuglib::Utility {
namespace {

// The low 32 bits of the current UTC time in 100-nanosecond ticks since 0001-01-01.
std::uint32_t StartSeed() {
  constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000;
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const std::int64_t ticks =
      kTicksAtUnixEpoch + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
  return static_cast<std::uint32_t>(ticks);
}

std::mt19937& Generator() {
  static std::mt19937 s_Random(StartSeed());
  return s_Random;
}

}  // namespace

void Random::SetSeed(int seed) {
  Generator().seed(static_cast<std::uint32_t>(seed));
}

int Random::GetRandom() {
  return GetRandom(0, std::numeric_limits<int>::max());
}

int Random::GetRandom(int maxValue) {
  if (maxValue < 0) throw std::out_of_range("maxValue is negative.");
  return GetRandom(0, maxValue);
}

int Random::GetRandom(int minValue, int maxValue) {
  if (minValue > maxValue) throw std::out_of_range("minValue is greater than maxValue.");
  if (minValue == maxValue) return minValue;
  std::uniform_int_distribution<std::int64_t> range(minValue, static_cast<std::int64_t>(maxValue) - 1);
  return static_cast<int>(range(Generator()));
}

double Random::GetRandomDouble() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(Generator());
}

void Random::GetRandomBytes(Bytes* buffer) {
  if (buffer == nullptr) throw std::invalid_argument("buffer is null.");
  std::uniform_int_distribution<int> byte(0, 255);
  for (std::uint8_t& value : *buffer) value = static_cast<std::uint8_t>(byte(Generator()));
}

}  // namespace zt::debuglib::Utility

/*
 * Reads memory size, processor speed and count, and a per-application machine id from a Linux
 * system. The parsers turn file text into optional values, and the Read functions try their
 * sources in order, moving on when a file cannot be read or its text gives no answer. Memory and
 * processor readings end in a plain fallback number, while the machine id stays optional.
 */
#include "platform/device/machine_facts.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace zt::platform {

namespace {

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// The value after "key:" on the first line that starts with `key`.
std::optional<std::string_view> FieldValue(std::string_view text, std::string_view key) {
  // Each round cuts one line off the front; a last line without a newline empties the text and
  // ends the loop.
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    // The whole trimmed name must match, so the tabs that pad "cpu MHz" before its colon do no
    // harm.
    if (Trim(line.substr(0, colon)) == key) return Trim(line.substr(colon + 1));
  }
  return std::nullopt;
}

// Parsing stops at the first character that is not a digit, so "16314480 kB" gives 16314480.
// Leading spaces are not skipped, so callers pass trimmed text. Negative and overflowing numbers
// give nullopt.
std::optional<long long> LeadingInteger(std::string_view s) {
  long long value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc{} || ptr == s.data() || value < 0) return std::nullopt;
  return value;
}

std::optional<int> ToInt(long long value) {
  if (value > 0x7fffffff) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::optional<int> MemoryMegabytesFromMeminfo(std::string_view meminfo) {
  auto field = FieldValue(meminfo, "MemTotal");
  if (!field) return std::nullopt;
  auto kb = LeadingInteger(*field);
  if (!kb) return std::nullopt;
  return ToInt(*kb / 1024);
}

std::optional<int> ProcessorMHzFromMaxFreq(std::string_view kiloHertz) {
  auto khz = LeadingInteger(Trim(kiloHertz));
  if (!khz || *khz == 0) return std::nullopt;
  // Whole megahertz, rounded down: 2995202 kHz gives 2995.
  return ToInt(*khz / 1000);
}

std::optional<int> ProcessorMHzFromCpuinfo(std::string_view cpuinfo) {
  auto field = FieldValue(cpuinfo, "cpu MHz");
  if (!field) return std::nullopt;
  double mhz = 0;
  auto [ptr, ec] = std::from_chars(field->data(), field->data() + field->size(), mhz);
  // Written as !(mhz > 0) so that NaN, which from_chars accepts, is refused as well. The upper
  // bound keeps the cast to int in range.
  if (ec != std::errc{} || ptr == field->data() || !(mhz > 0) || mhz > 0x7fffffff) return std::nullopt;
  return static_cast<int>(mhz);
}

std::optional<std::string> ReadSystemFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // Streams to the end instead of asking for the size, which /proc files report as 0. An empty
  // file gives an empty string, because the failed insertion marks text and not in.
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

int ReadMemoryMegabytes() {
  if (auto text = ReadSystemFile("/proc/meminfo"))
    if (auto mb = MemoryMegabytesFromMeminfo(*text)) return *mb;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf answers -1 when it cannot tell, and that must not enter the product.
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, so the byte count does not overflow where long has 32 bits.
  return ToInt(static_cast<long long>(pages) * pageSize / (1024 * 1024)).value_or(0);
}

int ReadProcessorMHz() {
  if (auto text = ReadSystemFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"))
    if (auto mhz = ProcessorMHzFromMaxFreq(*text)) return *mhz;
  if (auto text = ReadSystemFile("/proc/cpuinfo"))
    if (auto mhz = ProcessorMHzFromCpuinfo(*text)) return *mhz;
  return 0;
}

int ReadProcessorCount() {
  const long count = sysconf(_SC_NPROCESSORS_ONLN);
  return count > 0 ? static_cast<int>(count) : 1;
}

std::optional<std::string> AppSpecificMachineId(std::string_view machineId, std::string_view application) {
  // The files end in a newline, which would otherwise become part of the key and change the id.
  machineId = Trim(machineId);
  if (machineId.empty()) return std::nullopt;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), machineId.data(), static_cast<int>(machineId.size()),
            reinterpret_cast<const unsigned char*>(application.data()), application.size(), digest,
            &length) ||
      length < 16)
    return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < 16; ++i) {
    // High half first, so the byte 0x3f becomes "3f".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0xf];
  }
  return out;
}

std::optional<std::string> ReadAppSpecificMachineId(std::string_view application) {
  // The second path is also tried when the first file exists but holds only whitespace.
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
    if (auto text = ReadSystemFile(path))
      if (auto id = AppSpecificMachineId(*text, application)) return id;
  return std::nullopt;
}

}  // namespace zt::platform

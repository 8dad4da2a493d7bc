#pragma once
// Facts read from the running Linux machine. The parsers take the file texts, so tests feed
// their own; the Read* functions read the real files and answer nullopt when a file is missing or
// says nothing usable.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zt::platform {

// "MemTotal:  16314480 kB" -> 15932 (megabytes, rounded down).
std::optional<int> MemoryMegabytesFromMeminfo(std::string_view meminfo);
// cpufreq's "cpuinfo_max_freq" text (kHz) -> MHz.
std::optional<int> ProcessorMHzFromMaxFreq(std::string_view kiloHertz);
// The first "cpu MHz : 2995.202" line of /proc/cpuinfo -> 2995.
std::optional<int> ProcessorMHzFromCpuinfo(std::string_view cpuinfo);

// Whole-file reads of small system files; nullopt when the file cannot be read.
std::optional<std::string> ReadSystemFile(const std::filesystem::path& path);

// Physical memory in MB from /proc/meminfo, else from sysconf.
int ReadMemoryMegabytes();
// The highest processor frequency in MHz (cpufreq, else /proc/cpuinfo); 0 when unknown.
int ReadProcessorMHz();
// Processors online; at least 1.
int ReadProcessorCount();

// An identifier of this machine for one application: HMAC-SHA256 keyed with the machine id over
// the application name, the first 16 bytes as 32 lower-case hex digits. The raw machine id never
// leaves the machine this way. nullopt for an empty machine id.
std::optional<std::string> AppSpecificMachineId(std::string_view machineId, std::string_view application);
// The same over /etc/machine-id (or the D-Bus copy).
std::optional<std::string> ReadAppSpecificMachineId(std::string_view application);

}  // namespace zt::platform

#pragma once
// Util: the static utility class of the game scripts (Lua: Zentharo.Util) and the framework.
// Members are grouped by theme in their own files; this class is the one public face.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "util/bytes.hpp"
#include "util/clocks.hpp"
#include "util/script_value.hpp"

namespace zt::util {

class Util {
 public:
  // --- conversions (nil 0, booleans 1/0, numbers rounded half to even, text parsed) ---
  static std::int32_t Int(const ScriptValue& o);
  static std::int64_t Long(const ScriptValue& o);
  static float Float(const ScriptValue& o);
  // The shared generator: min included, max excluded / both included.
  static std::int32_t Random(std::int32_t min, std::int32_t max);
  static float Random(float min, float max);
  static std::string Uid(std::string_view uid);

  // --- clocks (device UTC clock; none is monotonic) ---
  static std::int64_t GetTime();
  static std::int64_t GetNowMS();
  static std::int64_t GetTimestamp();
  // Tests pin the clock; an empty source restores the device clock.
  static void SetUtcTicksSource(UtcTicksSource source);
  // The UTC ticks (from 0001-01-01) these clocks read.
  static std::int64_t UtcTicksNow();

  // --- text ---
  static std::int32_t GetGBLength(std::string_view utf8String);
  static std::string GetStringByLimit(std::string_view utf8String, long long limit);
  // Writes `str` to the engine log console first.
  static std::string ClearEmoji(std::string_view str);
  static Bytes FromBase64String(std::string_view str);

  // --- placeholders scripts may call ---
  static std::string ModeInfo() { return {}; }
  static void GetCurrentMemoryLeakCheck() {}
  static void GetConpareMemoryLeakCheck() {}
  static void GetStartMemoryLeakCheck() {}

  // --- gzip (standard gzip, deflate level 6) ---
  static Bytes Zip(std::string_view text);
  static Bytes Zip(ByteView bytes);
  // Inflate at most UnzipLimit() bytes; past it an OutputLimitError is raised.
  static std::string Unzip(ByteView gzip);
  static Bytes UnzipBytes(ByteView gzip);
  static std::size_t UnzipLimit();
  static void SetUnzipLimit(std::size_t bytes);

  // --- zip archives ---
  static void ZipFolder(const std::string& targetDir, const std::string& zipFile);
  static void ZipFile(const std::string& strFile, const std::string& strZip);
  static void PackZip(const std::string& source, const std::string& target);
  static bool IsIgnoreFile(const std::string& path);

  // --- MD5 (32 lower-case hex digits) ---
  static std::string md5(std::string_view source);
  static std::string MD5ForBytes(ByteView data);
  static std::string md5file(const std::string& file);
  // md5(source), computed once per distinct text; MD5ToPath maps the result back.
  static std::string MD5Path(const std::string& source);
  static std::string MD5ToPath(const std::string& md5);

  // --- files ---
  static std::int64_t fileSize(const std::string& file);
  static std::string GetFileText(const std::string& path);
  // Both replace the file atomically (temporary file beside it, then a rename).
  static void WriteFile(const std::string& path, ByteView bytes, bool compress);
  static void WriteTextFile(const std::string& path, std::string_view content, bool compress);
  static void EnsureHaveDir(const std::string& path);
  static void DeleteFile(const std::string& path);
  static void DeleteDir(const std::string& path);
  static void DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName,
                            const std::optional<std::vector<std::string>>& ignores);
  static void CopyTo(std::istream& src, std::ostream& dest);

 private:
  struct State;
  static State& state();
};

}  // namespace zt::util

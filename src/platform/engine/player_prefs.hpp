#pragma once
// Player settings: int, float and text values by key, loaded when the engine starts and written
// to "playerprefs.json" in the persistent data folder by Save() and when the engine shuts down.
// The file is written to a temporary name and renamed, so a crash never leaves half a file. A file
// that cannot be read is logged, kept aside as "playerprefs.json.broken", and the store starts empty.
// Without a persistent data folder the store lives in memory only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace zt::platform {

class PlayerPrefsStore {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;
  static constexpr const char* kFileName = "playerprefs.json";

  PlayerPrefsStore() = default;
  // Loads from `folder` (empty: memory only).
  explicit PlayerPrefsStore(std::filesystem::path folder);

  // A value of another type reads as the default.
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes the file if anything changed; throws std::runtime_error when it cannot be written.
  void Save();
  bool Dirty() const { return dirty_; }
  std::filesystem::path FilePath() const;

 private:
  void Load();
  std::filesystem::path folder_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

class PlayerPrefs {
 public:
  static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

}  // namespace zt::platform

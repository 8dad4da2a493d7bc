/*
 * Holds typed settings in a map and mirrors them to a JSON file, where each entry stores its type
 * beside its value. Load fills the map once at construction; the setters and deletions change
 * memory and mark the store dirty, and Save writes the whole map back. The static PlayerPrefs
 * calls at the end go to the store of whichever engine is current.
 */
#include "platform/engine/player_prefs.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"

namespace zt::platform {

namespace {
using nlohmann::json;

std::runtime_error WriteError(const std::filesystem::path& path, const std::string& what) {
  return std::runtime_error("cannot write player settings to " + path.string() + ": " + what);
}

// Writes `text` to a temporary name beside `target`, syncs it, and renames it over `target`.
void WriteAtomically(const std::filesystem::path& target, const std::string& text) {
  // Staying in the target's folder keeps both names on one file system, which rename needs to
  // replace the target in one step.
  std::filesystem::path temp = target;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw WriteError(target, std::strerror(errno));
  std::size_t done = 0;
  while (done < text.size()) {
    // A write may take fewer bytes than asked, so the loop goes on from `done`: if 4 of 10 bytes
    // went out, the next call offers the last 6. An interrupted call is simply repeated.
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Copied first, because close and remove can overwrite errno.
      std::string reason = std::strerror(errno);
      ::close(fd);
      std::filesystem::remove(temp);
      throw WriteError(target, reason);
    }
    done += static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on
  // incomplete content.
  bool synced = ::fsync(fd) == 0;
  std::string reason = synced ? "" : std::strerror(errno);
  // Close runs in either case, but its error is reported only if the sync succeeded, so the first
  // failure's reason is kept.
  if (::close(fd) != 0 && synced) {
    synced = false;
    reason = std::strerror(errno);
  }
  std::error_code ec;
  if (!synced) {
    std::filesystem::remove(temp, ec);
    throw WriteError(target, reason);
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw WriteError(target, ec.message());
  }
}

PlayerPrefsStore& Store() {
  return Engine::Current().GetPrefs();
}
// JSON has no NaN or infinities; those are written as texts so that one odd value cannot make the
// whole file unreadable.
json WriteFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Widening to the JSON number's double is exact, so the float reads back unchanged: 0.1f is
  // stored as 0.10000000149011612 and narrows to the same value.
  return value;
}

// Accepts the three texts made by WriteFloat; another text throws, which makes Load reject the
// whole file.
float ReadFloat(const json& value) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    throw std::runtime_error("bad float value \"" + text + "\"");
  }
  return value.get<float>();
}
}  // namespace

PlayerPrefsStore::PlayerPrefsStore(std::filesystem::path folder) : folder_(std::move(folder)) {
  Load();
}

// An empty path marks a store that lives in memory only; Load and Save both test for it.
std::filesystem::path PlayerPrefsStore::FilePath() const {
  return folder_.empty() ? std::filesystem::path() : folder_ / kFileName;
}

void PlayerPrefsStore::Load() {
  values_.clear();
  dirty_ = false;
  auto path = FilePath();
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::path temp = path;
  temp += ".tmp";
  std::filesystem::remove(temp, ec);  // left by a write that never finished
  // A missing file is the normal first start: the store is empty and nothing is logged.
  if (!std::filesystem::exists(path, ec)) return;
  std::string problem;
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    json doc = json::parse(text.str());
    if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object())
      throw std::runtime_error("no \"values\" object");
    // Entries collect in a local map and replace values_ only after the last one has parsed, so a
    // bad entry leaves the store empty, not half filled.
    std::map<std::string, Value, std::less<>> loaded;
    for (const auto& [key, entry] : doc["values"].items()) {
      // A missing "type" or "value" throws here and ends in the same handler as a syntax error.
      const std::string type = entry.at("type").get<std::string>();
      const json& v = entry.at("value");
      if (type == "int")
        loaded[key] = v.get<std::int32_t>();
      else if (type == "float")
        loaded[key] = ReadFloat(v);
      else if (type == "string")
        loaded[key] = v.get<std::string>();
      else
        throw std::runtime_error("unknown value type \"" + type + "\" for key \"" + key + "\"");
    }
    values_ = std::move(loaded);
    return;
  } catch (const std::exception& e) {
    problem = e.what();
  }
  // Keep the unreadable file aside rather than overwrite it at the next save.
  std::filesystem::path aside = path;
  aside += ".broken";
  // If the rename fails, the message below leaves out the "kept as" part.
  std::filesystem::rename(path, aside, ec);
  Console().LogError("PlayerPrefs: cannot read " + path.string() + " (" + problem + "); starting empty" +
                     (ec ? std::string() : ", kept as " + aside.filename().string()));
}

std::int32_t PlayerPrefsStore::GetInt(std::string_view key, std::int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Types are not converted: a key stored as float 2.0 gives the fallback here, not 2.
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : fallback;
}

float PlayerPrefsStore::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string PlayerPrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

// Replaces the type along with the value, so after SetInt on a float key GetFloat returns its
// fallback. The store turns dirty even when the value is the same.
void PlayerPrefsStore::SetInt(std::string_view key, std::int32_t value) {
  values_.insert_or_assign(std::string(key), Value(value));
  dirty_ = true;
}

void PlayerPrefsStore::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), Value(value));
  dirty_ = true;
}

void PlayerPrefsStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
  dirty_ = true;
}

bool PlayerPrefsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void PlayerPrefsStore::DeleteKey(std::string_view key) {
  // Deleting an unknown key leaves the dirty flag alone and so causes no write.
  if (auto it = values_.find(key); it != values_.end()) {
    values_.erase(it);
    dirty_ = true;
  }
}

void PlayerPrefsStore::DeleteAll() {
  // Must be tested before the clear, which would hide that there was something to delete.
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

void PlayerPrefsStore::Save() {
  auto path = FilePath();
  if (path.empty() || !dirty_) return;
  // Starts as an object, not as null, so that an emptied store is written as "values": {}, which
  // Load accepts.
  json values = json::object();
  for (const auto& [key, value] : values_) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
      values[key] = {{"type", "int"}, {"value", *i}};
    else if (const auto* f = std::get_if<float>(&value))
      values[key] = {{"type", "float"}, {"value", WriteFloat(*f)}};
    else
      values[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
  }
  json doc = {{"values", values}};
  // The error is not checked here: if the folder is still missing, opening the temporary file
  // fails and throws with the reason.
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // Text values are UTF-8; stray invalid bytes are stored as replacement characters, not refused.
  WriteAtomically(path, doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
  // Cleared only after the write succeeded; if it throws, the store stays dirty and a later Save
  // tries again.
  dirty_ = false;
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t fallback) {
  return Store().GetInt(key, fallback);
}
float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
  return Store().GetFloat(key, fallback);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  return Store().GetString(key, fallback);
}
// Changes memory only; the file follows at the next Save.
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
  Store().SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Store().SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
  return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
  Store().DeleteAll();
}
// Does nothing when the store is unchanged or has no folder; a failed write throws through to the
// caller.
void PlayerPrefs::Save() {
  Store().Save();
}

}  // namespace zt::platform

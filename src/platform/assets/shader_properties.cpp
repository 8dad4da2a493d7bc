/*
 * Hands out process-wide ids for property names and keeps values under those ids. The name table
 * is shared by all threads and guarded by its lock, whereas a ShaderProperties store has no lock
 * of its own. Setters go through Slot, which finds or adds the single entry of an id, and the
 * typed getters go through Find, which also compares the kind. The getters return pointers into
 * the entry vector, so they hold until a new id is added or the store is cleared.
 */
#include "platform/assets/shader_properties.hpp"

#include <map>
#include <mutex>

namespace zt::platform {
namespace {

// The engine's table is process-wide and never shrinks; the lock lets loaders on other threads
// look ids up too.
struct IdTable {
  std::mutex lock;
  std::map<std::string, int, std::less<>> ids;
  std::vector<std::string> names{""};  // index = id; 0 is never handed out
};

IdTable& Table() {
  static IdTable table;
  return table;
}

}  // namespace

int PropertyToID(std::string_view name) {
  IdTable& table = Table();
  std::lock_guard guard(table.lock);
  // Search and insertion happen under one lock, so two threads asking for a new name get the same
  // id. The first name gets id 1, because names starts with one placeholder.
  if (auto it = table.ids.find(name); it != table.ids.end()) return it->second;
  const int id = static_cast<int>(table.names.size());
  table.names.emplace_back(name);
  table.ids.emplace(std::string(name), id);
  return id;
}

// Returns a copy, because a reference into names could dangle once another thread adds a name and
// the vector grows.
std::string PropertyName(int id) {
  IdTable& table = Table();
  std::lock_guard guard(table.lock);
  if (id <= 0 || id >= static_cast<int>(table.names.size())) return {};
  return table.names[static_cast<std::size_t>(id)];
}

const ShaderProperties::Entry* ShaderProperties::Find(int id) const {
  for (const auto& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

const ShaderProperties::Entry* ShaderProperties::Find(int id, Kind kind) const {
  const Entry* e = Find(id);
  return e && e->kind == kind ? e : nullptr;
}

// The returned reference is good until the next entry is added.
ShaderProperties::Entry& ShaderProperties::Slot(int id, Kind kind) {
  for (auto& e : entries_)
    if (e.id == id) {
      // An id holds one kind at a time, so setting a float over a texture drops the texture. Old
      // matrix cells may remain, but the getter for the new kind reads just the cells its setter
      // wrote.
      if (e.kind != kind) {
        e.kind = kind;
        e.texture.reset();
      }
      return e;
    }
  Entry& e = entries_.emplace_back();
  e.id = id;
  e.kind = kind;
  return e;
}

void ShaderProperties::SetFloat(int id, float value) {
  Slot(id, Kind::Float).value[0][0] = value;
}

void ShaderProperties::SetVector(int id, glm::vec4 value) {
  Slot(id, Kind::Vector).value[0] = value;
}

void ShaderProperties::SetMatrix(int id, const glm::mat4& value) {
  Slot(id, Kind::Matrix).value = value;
}

void ShaderProperties::SetTexture(int id, std::shared_ptr<Asset> texture) {
  Slot(id, Kind::Texture).texture = std::move(texture);
}

const float* ShaderProperties::FindFloat(int id) const {
  const Entry* e = Find(id, Kind::Float);
  return e ? &e->value[0][0] : nullptr;
}

const glm::vec4* ShaderProperties::FindVector(int id) const {
  const Entry* e = Find(id, Kind::Vector);
  return e ? &e->value[0] : nullptr;
}

const glm::mat4* ShaderProperties::FindMatrix(int id) const {
  const Entry* e = Find(id, Kind::Matrix);
  return e ? &e->value : nullptr;
}

// A texture set to null keeps its entry, so the result is then a valid pointer to an empty
// shared_ptr; a null result means that no texture was set.
const std::shared_ptr<Asset>* ShaderProperties::FindTexture(int id) const {
  const Entry* e = Find(id, Kind::Texture);
  return e ? &e->texture : nullptr;
}

}  // namespace zt::platform

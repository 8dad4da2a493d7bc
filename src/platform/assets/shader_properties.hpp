#pragma once
// Shader properties by id: the one name-to-id table of the process, and the store of values set by
// id that materials and property blocks keep. Setting a property that is already there writes in
// place, so a store that holds its properties allocates nothing more.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/assets/asset.hpp"

namespace zt::platform {

// The same id for the same name for the whole process; ids are never 0 or reused.
int PropertyToID(std::string_view name);
// The name an id was made from; empty for an id never handed out.
std::string PropertyName(int id);

class ShaderProperties {
 public:
  void SetFloat(int id, float value);
  void SetVector(int id, glm::vec4 value);
  void SetMatrix(int id, const glm::mat4& value);
  void SetTexture(int id, std::shared_ptr<Asset> texture);

  // Null when the id holds no value of that kind.
  const float* FindFloat(int id) const;
  const glm::vec4* FindVector(int id) const;
  const glm::mat4* FindMatrix(int id) const;
  const std::shared_ptr<Asset>* FindTexture(int id) const;

  bool Has(int id) const { return Find(id) != nullptr; }
  bool Empty() const { return entries_.empty(); }
  int Count() const { return static_cast<int>(entries_.size()); }
  void Clear() { entries_.clear(); }

 private:
  enum class Kind : std::uint8_t { Float, Vector, Matrix, Texture };
  struct Entry {
    int id = 0;
    Kind kind = Kind::Float;
    glm::mat4 value{0.0f};  // a float in [0][0], a vector in [0]
    std::shared_ptr<Asset> texture;
  };
  const Entry* Find(int id) const;
  const Entry* Find(int id, Kind kind) const;
  Entry& Slot(int id, Kind kind);

  std::vector<Entry> entries_;
};

}  // namespace zt::platform

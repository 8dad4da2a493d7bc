#pragma once
// An asset that is a plain value of `D`; destroying it resets the value.
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/assets/asset.hpp"

namespace zt::platform {

// The payload size of a data value; kinds with buffers count them by overloads beside their type.
template <class D>
std::int64_t PayloadSize(const D& data) {
  if constexpr (std::is_same_v<D, std::string>)
    return static_cast<std::int64_t>(data.size());
  else
    return static_cast<std::int64_t>(sizeof(D));
}

template <AssetType T, class D>
class DataAsset : public Asset {
 public:
  static constexpr AssetType kType = T;
  using DataType = D;

  explicit DataAsset(std::string name, D data = {}) : Asset(T, std::move(name)), data_(std::move(data)) {}

  const D& Data() const { return data_; }
  D& MutableData() { return data_; }
  std::int64_t RuntimeMemorySize() const override { return Alive() ? PayloadSize(data_) : 0; }

 protected:
  void ReleaseData() override { data_ = D{}; }

 private:
  D data_;
};

}  // namespace zt::platform

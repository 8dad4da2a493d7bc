#pragma once
// An asset that is a plain value of `D`; destroying it resets the value.
#include <string>
#include <utility>

#include "platform/assets/asset.hpp"

namespace zt::platform {

template <AssetType T, class D>
class DataAsset : public Asset {
 public:
  static constexpr AssetType kType = T;
  using DataType = D;

  explicit DataAsset(std::string name, D data = {}) : Asset(T, std::move(name)), data_(std::move(data)) {}

  const D& Data() const { return data_; }
  D& MutableData() { return data_; }

 protected:
  void ReleaseData() override { data_ = D{}; }

 private:
  D data_;
};

}  // namespace zt::platform

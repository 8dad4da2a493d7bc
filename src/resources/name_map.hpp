#pragma once
// The resource manager's tables by bundle name: hashed, since every asset load looks several up,
// and searched with views, without a copy of the name.
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/assets/text_hash.hpp"

namespace zt::resources {

template <class V>
using NameMap = std::unordered_map<std::string, V, platform::TextHash, std::equal_to<>>;

}  // namespace zt::resources

#pragma once
// Damaged bundles for tests of the loaders' error paths.
#include <cstddef>
#include <string>

#include "platform/assets/builder.hpp"

namespace zt::platform {

enum class BundleDamage {
  Truncated,     // the last byte of the body is missing
  WrongMagic,    // the header does not start with the bundle magic
  WrongVersion,  // a format version this runtime does not read
  FlippedByte,   // one body byte changed, so the checksum fails
};

// `file` (a prefix of `prefixLength` bytes, then a bundle) with `damage` applied to the bundle.
std::string DamageBundle(std::string file, BundleDamage damage, std::size_t prefixLength = 0);

// A bundle named as a manifest bundle whose only asset is a text, not the manifest.
BundleWriter ManifestBundleWithoutManifest(std::string bundleName);

}  // namespace zt::platform

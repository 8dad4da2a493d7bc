/*
 * Makes faulty input for tests of bundle loading: a bundle file with one chosen defect in its
 * bytes, or a well-formed bundle that holds a text in place of the manifest.
 */
#include "platform/assets/builder_fixtures.hpp"

#include <stdexcept>

#include "platform/assets/asset_types.hpp"

namespace zt::platform {

std::string DamageBundle(std::string file, BundleDamage damage, std::size_t prefixLength) {
  // The extra 1 asks for a body byte, so each case below has a byte to change or drop.
  if (file.size() < prefixLength + kBundleHeaderSize + 1)
    throw std::invalid_argument("not a bundle file to damage");
  switch (damage) {
    case BundleDamage::Truncated:
      file.pop_back();
      break;
    case BundleDamage::WrongMagic:
      file[prefixLength] = 'X';
      break;
    case BundleDamage::WrongVersion:
      file[prefixLength + 4] = static_cast<char>(kBundleVersion + 1);
      break;
    case BundleDamage::FlippedByte:
      // Hits the middle of the body: without a prefix, a 116-byte file has 100 body bytes, so byte
      // 16 + 50 = 66 changes. The length still matches, which leaves the checksum to fail.
      file[prefixLength + kBundleHeaderSize + (file.size() - prefixLength - kBundleHeaderSize) / 2] ^= 0x40;
      break;
  }
  return file;
}

BundleWriter ManifestBundleWithoutManifest(std::string bundleName) {
  BundleWriter writer(std::move(bundleName));
  writer.Add("readme.txt", TextAsset("readme", "no manifest here"));
  return writer;
}

}  // namespace zt::platform

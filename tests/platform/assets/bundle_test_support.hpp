#pragma once
// Shared set-up for the bundle tests: a temporary folder and a clean set of live bundles, console
// and trace around every test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/asset_bundle.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "support/temp_dir.hpp"

namespace zt::platform::testing {

class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetBundle::UnloadAllAssetBundles(true);
    Console().ClearEntries();
    Trace().Clear();
  }
  void TearDown() override { AssetBundle::UnloadAllAssetBundles(true); }

  std::vector<std::string> Errors() const { return Console().Messages(LogType::Error); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }

  zt::testing::TempDir dir;
};

}  // namespace zt::platform::testing

#pragma once
// A started package for the loading tests: built with the package builder, booted (by default in
// the Android profile with an APK-like zip), search strategy set and manifest preloaded. Bundles are
// named by their plain names; the helpers turn them into the manifest's hashed names. Templates
// are instantiated with this folder's component builders (SpriteRenderer, Camera, ParticleSystem).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "resources/package_builder.hpp"
#include "resources/res_mgr.hpp"
#include "resources/resource_fixture.hpp"

namespace zt::testing {

class LoadingTest : public ResourceTest {
 protected:
  LoadingTest();
  ~LoadingTest() override;

  void Start(const resources::PackageSpec& packageSpec) { Start(resources::BuildPackage(packageSpec)); }
  // In `profile` (default: Android with an APK-like zip).
  void Start(resources::PackageTree tree, const Profile& profile = PackageProfiles().front());
  resources::ResMgr& Res() const { return *resources::ResMgr::Instance(); }
  const resources::PackageTree& Tree() const { return tree_; }

  // The hashed name of a plain bundle name of the built package.
  std::string Hashed(const std::string& plain) const;
  // The bundle's RefCount, or -1 without a record.
  std::int64_t Count(const std::string& plain) const;
  // Whether a live bundle of that name is in the table.
  bool Loaded(const std::string& plain) const;
  // The plain names of the dependencies the bundle holds a count on.
  std::vector<std::string> Held(const std::string& plain) const;
  std::shared_ptr<platform::AssetBundle> Load(const std::string& plain);
  // Debug lines reach the console while a test runs.
  static void LogDebugLines();

  // The clock Hooks().releaseClock reads.
  double clock = 0;

 private:
  resources::PackageTree tree_;
};

// One bundle per node, "g/g/<node>", holding the text asset "g/<node>/<node>.txt" (text: the node
// name) that uses the text asset of each direct dependency, in the order given.
using Graph = std::vector<std::pair<std::string, std::vector<std::string>>>;
resources::PackageSpec GraphContent(const Graph& graph);
// The plain bundle name of a node of GraphContent.
std::string Node(const std::string& node);

}  // namespace zt::testing

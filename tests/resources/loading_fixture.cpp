/*
 * Boots a built package for the loading tests and answers questions about its bundles by plain
 * name. Start keeps the package tree, boots from it, sets the search strategy and preloads the
 * manifest. The lookups translate plain names through that same tree before asking ResMgr, so they
 * need Start to have run. The constructor installs a clock hook and component builders in shared
 * state, and the destructor takes them out again.
 */
#include "resources/loading_fixture.hpp"

#include "logging/log.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/scene/component_builders.hpp"
#include "resources/hooks.hpp"
#include "resources/res_mgr.hpp"

namespace zt::testing {

using resources::ResMgr;

LoadingTest::LoadingTest() {
  // The lambda holds this, so the hook must not outlive the fixture; the destructor restores the
  // defaults.
  resources::Hooks().releaseClock = [this] { return clock; };
  platform::AddSceneComponentBuilders(platform::ComponentBuilders::Shared());
}

LoadingTest::~LoadingTest() {
  resources::RestoreDefaultHooks();
  platform::ComponentBuilders::Shared().Clear();
}

void LoadingTest::Start(resources::PackageTree tree, const Profile& profile) {
  tree_ = std::move(tree);
  Boot(tree_, profile);
  ResMgr::SetFileSearchStrategy();
  ResMgr::PreloadManifest();
}

std::string LoadingTest::Hashed(const std::string& plain) const {
  const auto* bundle = tree_.FindBundle(plain);
  if (!bundle) throw std::invalid_argument("no bundle " + plain + " in the built package");
  return bundle->hashedName;
}

std::int64_t LoadingTest::Count(const std::string& plain) const {
  // Hashed throws for a name outside the package, so -1 means a known bundle without a record, not
  // a misspelt name.
  auto info = ResMgr::GetRefInfo(Hashed(plain));
  return info ? static_cast<std::int64_t>(info->RefCount) : -1;
}

bool LoadingTest::Loaded(const std::string& plain) const {
  return ResMgr::GetRelPathBundleLoaded(Hashed(plain));
}

std::vector<std::string> LoadingTest::Held(const std::string& plain) const {
  std::vector<std::string> out;
  // The order of HeldDependencies is kept; a hashed name that matches no bundle of the tree is
  // left out.
  for (const auto& hashed : ResMgr::HeldDependencies(Hashed(plain)))
    for (const auto& bundle : tree_.bundles)
      if (bundle.hashedName == hashed) out.push_back(bundle.plainName);
  return out;
}

std::shared_ptr<platform::AssetBundle> LoadingTest::Load(const std::string& plain) {
  return ResMgr::LoadBundleSync(Hashed(plain), false);
}

void LoadingTest::LogDebugLines() {
  logging::Log::SetLevel(logging::LogLevel::Debug);
}

resources::PackageSpec GraphContent(const Graph& graph) {
  resources::PackageSpec packageSpec = SmallContent();
  packageSpec.rules =
      resources::ParseBundleRules(R"([{"Dir": "Assets/BundleResources/g", "Strategy": 0, "MD5": false}])");
  packageSpec.assets.clear();
  for (const auto& [node, dependencies] : graph) {
    resources::SourceAsset asset;
    asset.path = "g/" + node + "/" + node + ".txt";
    asset.asset = std::make_shared<platform::TextAsset>(node, node);
    for (const auto& dependency : dependencies)
      asset.references.push_back("g/" + dependency + "/" + dependency + ".txt");
    packageSpec.assets.push_back(std::move(asset));
  }
  return packageSpec;
}

std::string Node(const std::string& node) {
  return "g/g/" + node;
}

}  // namespace zt::testing

/*
 * Builds a whole package in memory, then writes it out as a folder or as a zip. BuildPackage sorts
 * the source assets into bundles by the rules, then adds the script bundles and the confs bundle.
 * Only after that does it compute the hashed names, because each depends on the bundle's finished
 * content. The manifest needs those names and follows them, and the version list comes last
 * because it digests files already in the tree. WritePackageFolder and WritePackageApk only read
 * the finished tree.
 */
#include "resources/package_builder.hpp"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_types.hpp"
#include "platform/assets/builder.hpp"
#include "platform/assets/builder_zip.hpp"
#include "platform/native/transforms.hpp"
#include "resources/errors.hpp"
#include "util/bundle_offset.hpp"
#include "util/gzip.hpp"
#include "util/md5.hpp"
#include "util/util.hpp"

namespace zt::resources {
namespace {

// A bundle that is still being filled. Dependencies are held by plain name, because a hashed name
// is not known until its writer is complete.
struct PendingBundle {
  std::string plainName;
  platform::BundleWriter writer;
  std::vector<std::string> assets;
  std::vector<std::string> dependencyPlainNames;
};

// The rules with a catch-all for the resource root, sorted by the runtime's own reader.
std::vector<BundleRuleItem> RulesWithCatchAll(std::vector<BundleRuleItem> items) {
  // The rules are normalised only to look for a catch-all, which shows as an empty Dir; the items
  // themselves stay in their raw form for the JSON below.
  const auto normalised = NormaliseBundleSettings(RawBundleSettings(items));
  bool hasCatchAll =
      std::any_of(normalised.begin(), normalised.end(), [](const BundleSetting& s) { return s.Dir.empty(); });
  if (!hasCatchAll) {
    BundleRuleItem catchAll;
    catchAll.Dir = std::string(kBundleBaseDir);
    catchAll.Strategy = BundlePackStrategy::LastDir;
    catchAll.MD5 = true;
    items.push_back(catchAll);
  }
  return ParseBundleRules(BundleRulesJson(items));
}

// The digest covers the content without a prefix. It could not include one, because the prefix is
// derived from the hashed name that this function produces.
std::string Hashed(const PendingBundle& bundle) {
  return bundle.plainName + "_" + util::Md5Hex(util::AsBytes(bundle.writer.Bytes()));
}

std::string Prefix(std::string_view hashedName, PrefixFill fill, std::uint32_t seed) {
  util::Bytes bytes = util::BundleOffset::NameBytes(hashedName);
  if (fill == PrefixFill::NameBytes) return util::ToText(bytes);
  // The filler is as long as the name bytes, so a bundle's offset is the same for either kind of
  // fill.
  std::string filler = platform::PrefixBytes(bytes.size(), seed);
  // Make sure the filler differs from the real prefix, so a loader that read it would notice.
  for (std::size_t i = 0; i < filler.size(); ++i)
    if (filler[i] == static_cast<char>(bytes[i])) filler[i] = static_cast<char>(~bytes[i]);
  return filler;
}

void AddAsset(PendingBundle& bundle, const SourceAsset& source, const std::string& path) {
  // A source with both a png and an asset is added as the png; one with neither stops the build.
  if (source.png) {
    bundle.writer.AddPngTexture(path, util::FileNameWithoutExtension(source.path), *source.png);
  } else if (source.asset) {
    bundle.writer.Add(path, *source.asset);
  } else {
    throw ResourceError("the source asset " + source.path + " has no content");
  }
  bundle.assets.push_back(path);
}

}  // namespace

// The pointer refers into the bundles vector, so it is valid only until that vector changes. The
// manifest bundle can be found here too, under its full name.
const BuiltBundle* PackageTree::FindBundle(std::string_view plainName) const {
  for (const auto& b : bundles)
    if (b.plainName == plainName) return &b;
  return nullptr;
}

PackageTree BuildPackage(const PackageSpec& packageSpec) {
  PackageTree tree;
  tree.platformName = packageSpec.platformName;
  tree.rules = RulesWithCatchAll(packageSpec.rules);
  const auto normalised = NormaliseBundleSettings(RawBundleSettings(tree.rules));

  // Content bundles, by plain name.
  std::map<std::string, PendingBundle> pending;
  std::vector<const SourceAsset*> sources;
  for (const auto& a : packageSpec.assets) sources.push_back(&a);
  // Sorting by path makes the order of adding independent of the order in the spec, so reordering
  // the spec does not by itself reorder a bundle's content.
  std::sort(sources.begin(), sources.end(), [](const SourceAsset* a, const SourceAsset* b) {
    return LowerPath(a->path) < LowerPath(b->path);
  });
  for (const SourceAsset* source : sources) {
    const std::string path = LowerPath(source->path);
    if (path.empty()) throw ResourceError("a source asset has no path");
    // Paths are compared after LowerPath, so two spellings that it maps to one path count as a
    // clash.
    if (tree.assetBundles.count(path)) throw ResourceError("two source assets on the path " + path);
    const std::string plain = PlainBundleName(normalised, path);
    tree.assetBundles[path] = plain;
    auto [it, added] =
        pending.try_emplace(plain, PendingBundle{plain, platform::BundleWriter(plain), {}, {}});
    AddAsset(it->second, *source, path);
  }
  // References need a second pass, because an asset may use one that sorts after it and has no
  // bundle assigned until the first pass ends.
  for (const SourceAsset* source : sources) {
    PendingBundle& owner = pending.at(tree.assetBundles.at(LowerPath(source->path)));
    for (const auto& reference : source->references) {
      auto found = tree.assetBundles.find(LowerPath(reference));
      if (found == tree.assetBundles.end())
        throw ResourceError("the asset " + source->path + " uses " + reference +
                            ", which is not in the content");
      auto& deps = owner.dependencyPlainNames;
      // References within the same bundle are no dependency, and each other bundle is listed once.
      // An asset in x that uses one asset in x and two in y adds just y.
      if (found->second != owner.plainName &&
          std::find(deps.begin(), deps.end(), found->second) == deps.end())
        deps.push_back(found->second);
    }
  }

  // Scripts: bundle "ldt/<first segment>", assets named MD5Path(script path).
  std::set<std::string> contentBundles;
  // The content names are copied before any script bundle is added. A test against pending itself
  // would reject the second script of the same bundle.
  for (const auto& [plain, bundle] : pending) contentBundles.insert(plain);
  nlohmann::json scriptMap = nlohmann::json::object();
  for (const auto& [scriptPath, source] : packageSpec.scripts) {
    const std::string key = LowerPath(scriptPath);
    // "net/network.lua" gives "net" and the bundle "ldt/net". Without a slash, find returns npos
    // and the whole key becomes the segment, so "main.lua" goes to "ldt/main.lua".
    const std::string segment = key.substr(0, key.find('/'));
    const std::string plain = "ldt/" + segment;
    if (contentBundles.count(plain))
      throw ResourceError("the script bundle " + plain + " would also hold content assets");
    scriptMap[key] = key;
    auto [it, added] =
        pending.try_emplace(plain, PendingBundle{plain, platform::BundleWriter(plain), {}, {}});
    const std::string assetName = util::Util::MD5Path(key);
    it->second.writer.Add(assetName, platform::TextAsset(assetName, source));
    it->second.assets.push_back(assetName);
  }

  // The rules and the script map.
  if (pending.count("confs"))
    throw ResourceError("the content names a bundle \"confs\", which the package keeps for its rules");
  PendingBundle confs{"confs", platform::BundleWriter("confs"), {}, {}};
  confs.writer.Add("bundle", platform::TextAsset("bundle", BundleRulesJson(tree.rules)));
  confs.writer.Add("filetobundle", platform::TextAsset("filetobundle", scriptMap.dump(2)));
  confs.assets = {"bundle", "filetobundle"};
  pending.emplace("confs", std::move(confs));

  // All names are computed before the loop below, since a bundle may depend on one that comes
  // later in the map.
  std::map<std::string, std::string> hashedOf;
  for (const auto& [plain, bundle] : pending) hashedOf[plain] = Hashed(bundle);

  std::vector<platform::ManifestEntry> manifest;
  std::uint32_t seed = 1;
  const std::string folder = tree.BundlesFolder();
  for (const auto& [plain, bundle] : pending) {
    BuiltBundle built;
    built.plainName = plain;
    built.hashedName = hashedOf.at(plain);
    built.file = folder + built.hashedName;
    built.assets = bundle.assets;
    for (const auto& dep : bundle.dependencyPlainNames) built.dependencies.push_back(hashedOf.at(dep));
    const std::string prefix = Prefix(built.hashedName, packageSpec.prefix, seed++);
    built.offset = static_cast<std::int32_t>(prefix.size());
    tree.files[built.file] = bundle.writer.Bytes(prefix);
    manifest.push_back({built.hashedName, built.dependencies});
    tree.bundles.push_back(std::move(built));
  }

  tree.manifestBundle = packageSpec.platformName + "_" + packageSpec.version;
  {
    // Built after the loop because it takes the entries of all other bundles. It has no entry for
    // itself, and its name carries the version instead of a hash.
    auto writer = platform::ManifestBundle(tree.manifestBundle, manifest);
    BuiltBundle built;
    built.plainName = built.hashedName = tree.manifestBundle;
    built.file = folder + tree.manifestBundle;
    built.assets = {std::string(platform::AssetBundleManifest::kAssetName)};
    const std::string prefix = Prefix(built.hashedName, packageSpec.prefix, seed++);
    built.offset = static_cast<std::int32_t>(prefix.size());
    tree.files[built.file] = writer.Bytes(prefix);
    tree.bundles.push_back(std::move(built));
  }

  for (const auto& [name, entries] : packageSpec.archives) {
    std::vector<platform::ZipEntry> zipEntries;
    for (const auto& [entry, bytes] : entries) zipEntries.push_back({entry, bytes});
    tree.files["Lua/" + name] = platform::StoreArchive(platform::ZipBytes(zipEntries, true));
  }

  tree.files["version.txt"] = packageSpec.version;
  if (packageSpec.stage) tree.files["stage"] = *packageSpec.stage;
  for (const auto& [path, content] : packageSpec.files) {
    if (tree.files.count(path)) throw ResourceError("the extra file " + path + " would replace a built file");
    tree.files[path] = content;
  }

  const std::string listPath = folder + packageSpec.versionListName;
  // The list leaves itself out through the skip argument, as it cannot contain its own digest.
  tree.files[listPath] =
      util::ToText(util::GzipCompress(util::AsBytes(VersionListText(tree.files, listPath))));
  return tree;
}

// Writes one line per file as path=md5=size, in the map's path order; a 10-byte Lua/a ends in
// "=10". Only Bundles/ and Lua/ are listed, so version.txt and stage are not. Bundle digests and
// sizes here include the prefix, unlike the hash in the bundle's name.
std::string VersionListText(const std::map<std::string, std::string>& files, std::string_view skip) {
  std::string text;
  for (const auto& [path, content] : files) {
    if (path == skip || !(path.starts_with("Bundles/") || path.starts_with("Lua/"))) continue;
    text += path + "=" + util::Md5Hex(util::AsBytes(content)) + "=" + std::to_string(content.size()) + "\n";
  }
  return text;
}

void WritePackageFolder(const PackageTree& tree, const std::filesystem::path& folder) {
  // Only writes the files of the tree; others already in the folder are not removed here.
  for (const auto& [path, content] : tree.files) platform::WriteFileAtomically(folder / path, content);
}

void WritePackageApk(const PackageTree& tree, const std::filesystem::path& apk) {
  std::vector<platform::ZipEntry> entries;
  // Every path moves under assets/, so "version.txt" becomes "assets/version.txt" in the archive.
  for (const auto& [path, content] : tree.files) entries.push_back({"assets/" + path, content});
  platform::WriteZip(apk, entries);
}

}  // namespace zt::resources

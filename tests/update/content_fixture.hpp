#pragma once
// The update fixture with a content host on 127.0.0.1 serving the test's own content folder,
// "config.json" pointing the hot-update host at it, target 1.1.5 and a routine host component.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "devservers/content_host.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "update/hooks.hpp"
#include "update/versions/hot_update_flows.hpp"
#include "update_fixture.hpp"
#include "util/gzip.hpp"
#include "util/md5.hpp"

namespace zt::testing {

class ContentTest : public UpdateTest {
 protected:
  static constexpr const char* kFolder = "increment/1.1/";

  ContentTest() : contentDir_(Documents().parent_path() / "content"), server(contentDir_) {
    WritePackage("version.txt", "1.0.0");
    std::filesystem::create_directories(Package() / "Resources");
    std::filesystem::copy_file(
        std::filesystem::path(ZT_SOURCE_DIR) / "examples/package/Resources/configI18nLoadingtips.json",
        Package() / "Resources/configI18nLoadingtips.json");
    WritePackage("config.json", nlohmann::json{{"Develop", {{"Hotupdate", server.Url()}}}}.dump());
    update::GameVersion::RemoteVersion = std::make_shared<update::Version>(std::string_view("1.1.5"));
    host = platform::GameObject::Create("Boot")->AddComponent<platform::Component>();
    update::Hooks().bootComponent = [this]() -> platform::Component* { return host.Get(); };
    update::FlowHooks().finishHotUpdate = [this] { ++restarts; };
  }
  ~ContentTest() override {
    update::FlowHooks() = {};
    update::RestoreDefaultHooks();
    update::GameVersion::ResetForTests();
  }

  static std::string Gzip(const std::string& text) {
    util::Bytes bytes = util::GzipCompress(util::AsBytes(text));
    return std::string(bytes.begin(), bytes.end());
  }
  static std::string Md5(const std::string& text) { return util::Md5Hex(util::AsBytes(text)); }
  static std::string Line(const std::string& name, const std::string& content) {
    return name + "=" + Md5(content) + "=" + std::to_string(content.size()) + "\n";
  }

  // A file of the target's folder on the host.
  void WriteContent(const std::string& name, const std::string& content) const {
    std::filesystem::create_directories((contentDir_ / (kFolder + name)).parent_path());
    std::ofstream(contentDir_ / (kFolder + name), std::ios::binary) << content;
  }
  // The target's list "Bundles/Android/version_list_1.1.5" on the host.
  void WriteRemoteList(const std::string& text) const {
    WriteContent("Bundles/Android/version_list_1.1.5", Gzip(text));
  }
  static std::string ListPath() { return std::string("/") + kFolder + "Bundles/Android/version_list_1.1.5"; }
  static std::string FilePath(const std::string& name) { return std::string("/") + kFolder + name; }
  void WritePackageList(const std::string& text) const {
    WritePackage("Bundles/Android/version_list", Gzip(text));
  }

  // Runs frames until `done` holds, within 20 s.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine().RunFrame();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
  }

  // Files of the host's log that are not the list.
  std::vector<std::string> FilesServed() const {
    std::vector<std::string> files;
    for (const auto& path : server.host.Log())
      if (path != ListPath()) files.push_back(path);
    return files;
  }

  // Every regular file below the test's temporary folder but outside the documents, the package
  // and the content folder (anything the update wrote in the wrong place).
  std::vector<std::string> StrayFiles() const {
    std::vector<std::string> stray;
    const std::filesystem::path root = Documents().parent_path();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      const std::string rel = std::filesystem::relative(entry.path(), root).generic_string();
      if (!rel.starts_with("persistent/") && !rel.starts_with("package/") && !rel.starts_with("content/") &&
          !rel.starts_with("cache/"))
        stray.push_back(rel);
    }
    return stray;
  }

  std::filesystem::path contentDir_;
  devservers::ContentHostServer server;
  platform::Handle<platform::Component> host;
  int restarts = 0;
};

}  // namespace zt::testing

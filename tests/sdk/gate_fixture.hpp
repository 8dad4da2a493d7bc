#pragma once
// Fixtures for the SDK and update tests:
//   ReportGate  a gate on 127.0.0.1 (port 0) with the "/auth/reportevent" endpoint of devservers.
//   GateTest    a headless Android player over a package folder (files written by the test),
//               documents in the test's own folder, the activity on the Java side, a network
//               manager in the scene, the SDK's gate URL pointing at a ReportGate and the device's
//               unique id pinned to "dev-42".
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "boot/boot_testing.hpp"
#include "devservers/report_event_endpoint.hpp"
#include "logging/log_testing.hpp"
#include "net/network_manager.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/device/system_info.hpp"
#include "platform/engine/engine.hpp"
#include "platform/java/android_player.hpp"
#include "platform/java/package_assets.hpp"
#include "platform/web/web_client.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/resources_testing.hpp"
#include "sdk/hooks.hpp"
#include "sdk/init_sdk.hpp"
#include "support/loopback_http_server.hpp"
#include "support/temp_dir.hpp"
#include "util/file_ops.hpp"

namespace zt::testing {

class ReportGate {
 public:
  ReportGate() {
    // Mounted before the server starts, so that no request can meet a server without this route.
    endpoint.Mount(server_.Routes());
    server_.Start();
  }

  std::string Url() const { return server_.Url(); }

  // Declared before the server and therefore destroyed after it, so the endpoint still exists
  // while the server shuts down.
  devservers::ReportEventEndpoint endpoint;

 private:
  LoopbackHttpServer server_;
};

class GateTest : public ::testing::Test {
 protected:
  GateTest() {
    boot::ResetProcessState();
    savedDeviceId_ = platform::SystemInfo::State().deviceUniqueIdentifier;
    platform::SystemInfo::State().deviceUniqueIdentifier = "dev-42";

    std::filesystem::create_directories(Package());
    std::filesystem::create_directories(Documents());
    platform::InstallPackageAssets(Package());
    android = platform::InstallAndroidPlayer({.sdkInt = 33, .country = "BR"});
    platform::EngineOptions options;
    options.platform = platform::RuntimePlatform::Android;
    options.persistentDataPath = Documents().string();
    options.dataPath = Package().string();
    options.streamingAssetsPath = "jar:file://" + Package().string() + "!/assets";
    options.temporaryCachePath = (temp_ / "cache").string();
    engine_ = std::make_unique<platform::Engine>(std::move(options));
    resources::KResourceModule::Instance(false);
    manager_ = platform::GameObject::Create("NetworkManager")->AddComponent<net::NetworkManager>();
    sdk::Hooks().gateUrl = [this] { return util::NullableText(gate.Url()); };
  }
  ~GateTest() override {
    engine_.reset();
    boot::ResetProcessState();
    platform::SystemInfo::State().deviceUniqueIdentifier = savedDeviceId_;
  }

  std::filesystem::path Package() const { return temp_ / "package"; }
  std::filesystem::path Documents() const { return temp_ / "persistent"; }
  void WritePackage(const std::string& relative, const std::string& content) const {
    temp_.Write("package/" + relative, content);
  }
  void WriteDocument(const std::string& relative, const std::string& content) const {
    temp_.Write("persistent/" + relative, content);
  }
  std::string ReadDocument(const std::string& relative) const { return temp_.Read("persistent/" + relative); }
  bool DocumentExists(const std::string& relative) const {
    return std::filesystem::exists(Documents() / relative);
  }

  // Runs frames until the gate has `count` reports (bounded).
  bool FramesUntilReports(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!gate.endpoint.WaitForReports(count, std::chrono::milliseconds(1))) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine_->RunFrame();
    }
    return true;
  }
  // Runs frames until no report is in flight any more.
  void FramesUntilIdle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (platform::WebClient::Instance().InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
      engine_->RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  platform::Engine& engine() { return *engine_; }
  net::NetworkManager& manager() { return *manager_; }

  ReportGate gate;
  platform::AndroidPlayer android;

 private:
  std::string savedDeviceId_;
  TempDir temp_;
  std::unique_ptr<platform::Engine> engine_;
  platform::Handle<net::NetworkManager> manager_;
};

}  // namespace zt::testing

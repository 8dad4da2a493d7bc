#pragma once
// The hot-update host for development and tests: serves the files of a content folder by URL
// path ("/increment/2.5/Bundles/Android/ui.bundle" is <folder>/increment/2.5/Bundles/...), logs
// every GET, and can be told to misbehave on one path: fail it N times with a status, serve a
// wrong body N times, stall before answering, or serve a given body (a list with a bad name).
// Files are streamed from disk in chunks, never held whole, over connections kept open.
// Header-only so tests and benchmarks run it in-process without an extra library.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devservers/ready_thread_pool.hpp"

namespace zt::devservers {

class ContentHost {
 public:
  // Bytes read from a file and written to the connection at a time.
  static constexpr std::size_t kChunkBytes = 64 << 10;

  explicit ContentHost(std::filesystem::path folder) : folder_(std::filesystem::absolute(folder)) {}

  // Adds the GET handler for every path (before the server listens). The host must outlive it.
  void Mount(httplib::Server& server) {
    server.Get(R"(/.*)",
               [this](const httplib::Request& req, httplib::Response& res) { Serve(req.path, res); });
  }

  void FailPath(const std::string& path, int times, int status = 500) {
    std::lock_guard lock(mutex_);
    faults_[path].failTimes = times;
    faults_[path].status = status;
  }
  void WrongBody(const std::string& path, int times) {
    std::lock_guard lock(mutex_);
    faults_[path].wrongTimes = times;
  }
  // Waits this long before each answer on the path (a stalled host).
  void Stall(const std::string& path, std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    faults_[path].stall = delay;
  }
  // Serves `body` instead of the file, every time (e.g. a version list naming "../x").
  void ReplaceBody(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    faults_[path].replacement = std::move(body);
    faults_[path].replaced = true;
  }
  void ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
  }

  // Also tells every GET path to `sink` (the program prints them), from the server's threads.
  void SetLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
  }

  // Paths of every GET, in arrival order.
  std::vector<std::string> Log() const {
    std::lock_guard lock(mutex_);
    return log_;
  }
  void ClearLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
  }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  struct Fault {
    int failTimes = 0;
    int status = 500;
    int wrongTimes = 0;
    std::chrono::milliseconds stall{0};
    bool replaced = false;
    std::string replacement;
  };

  void Serve(const std::string& path, httplib::Response& res) {
    Fault fault;
    bool fail = false, wrong = false;
    {
      std::lock_guard lock(mutex_);
      log_.push_back(path);
      if (sink_) sink_(path);
      auto it = faults_.find(path);
      if (it != faults_.end()) {
        fault = it->second;
        if (it->second.failTimes > 0)
          fail = (--it->second.failTimes, true);
        else if (it->second.wrongTimes > 0)
          wrong = (--it->second.wrongTimes, true);
      }
    }
    if (fault.stall.count() > 0) std::this_thread::sleep_for(fault.stall);
    if (fail) {
      res.status = fault.status;
      res.set_content("fault on " + path, "text/plain");
      return;
    }
    if (fault.replaced) {
      res.set_content(fault.replacement, "application/octet-stream");
      return;
    }
    auto file = Open(path);
    if (!file) {
      res.status = 404;
      res.set_content("not found: " + path, "text/plain");
      return;
    }
    if (wrong || file->size == 0) {
      // cpp-httplib sends no answer at all for a provider of zero bytes.
      res.set_content(wrong ? "wrong body of " + path : "", "application/octet-stream");
      return;
    }
    const auto size = static_cast<std::size_t>(file->size);
    res.set_content_provider(size, "application/octet-stream",
                             [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                               return file->Send(offset, length, sink);
                             });
  }

  struct OpenFile {
    std::ifstream in;
    std::uintmax_t size = 0;
    std::string chunk;
    std::size_t next = 0;  // offset the stream stands at

    // One chunk from offset; false (the connection is dropped) when the file ends early or fails.
    bool Send(std::size_t offset, std::size_t length, httplib::DataSink& sink) {
      chunk.resize(std::min(length, kChunkBytes));
      if (offset != next) in.seekg(static_cast<std::streamoff>(offset));
      in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      if (in.gcount() != static_cast<std::streamsize>(chunk.size())) return false;
      next = offset + chunk.size();
      return sink.write(chunk.data(), chunk.size());
    }
  };

  // Only files inside the folder are served.
  std::shared_ptr<OpenFile> Open(const std::string& urlPath) const {
    std::filesystem::path relative = std::filesystem::path(urlPath).relative_path().lexically_normal();
    if (relative.empty() || *relative.begin() == "..") return nullptr;
    std::filesystem::path path = folder_ / relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    auto file = std::make_shared<OpenFile>();
    file->in.open(path, std::ios::binary);
    file->size = std::filesystem::file_size(path, ec);
    if (!file->in || ec) return nullptr;
    return file;
  }

  std::filesystem::path folder_;
  mutable std::mutex mutex_;
  std::map<std::string, Fault> faults_;
  std::vector<std::string> log_;
  std::function<void(const std::string&)> sink_;
};

// A content host on 127.0.0.1 at a free port, listening on its own thread until destroyed.
class ContentHostServer {
 public:
  explicit ContentHostServer(std::filesystem::path folder, const std::string& address = "127.0.0.1",
                             int port = 0)
      : host(std::move(folder)) {
    host.Mount(server_);
    // A client fetching many files reuses its connections; one left idle for a second is closed,
    // which is also the longest the destructor waits on a client that keeps it open.
    server_.set_keep_alive_max_count(1000);
    server_.set_keep_alive_timeout(1);
    // A short answer on a kept connection would otherwise wait for the client's delayed ACK.
    server_.set_tcp_nodelay(true);
    port_ = port == 0 ? server_.bind_to_any_port(address) : (server_.bind_to_port(address, port) ? port : -1);
    if (port_ < 0)
      throw std::runtime_error("content host: cannot listen on " + address + ":" + std::to_string(port));
    // Returns only once every worker waits for work, so a test may fork right after.
    server_.new_task_queue = [this] {
      auto* pool = new ReadyThreadPool(CPPHTTPLIB_THREAD_POOL_COUNT);
      MarkStarted();
      return pool;
    };
    thread_ = std::thread([this] {
      server_.listen_after_bind();
      MarkStarted();
    });
    std::unique_lock lock(startMutex_);
    startChanged_.wait(lock, [this] { return started_; });
  }
  ~ContentHostServer() {
    server_.stop();
    thread_.join();
  }
  ContentHostServer(const ContentHostServer&) = delete;
  ContentHostServer& operator=(const ContentHostServer&) = delete;

  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  ContentHost host;

 private:
  void MarkStarted() {
    std::lock_guard lock(startMutex_);
    started_ = true;
    startChanged_.notify_all();
  }

  httplib::Server server_;
  int port_ = -1;
  std::mutex startMutex_;
  std::condition_variable startChanged_;
  bool started_ = false;
  std::thread thread_;
};

}  // namespace zt::devservers

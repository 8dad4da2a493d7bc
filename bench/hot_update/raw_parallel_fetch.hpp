#pragma once
// The plainest in-process download a downloader can be measured against: one libcurl multi
// handle keeps a fixed number of transfers running, each body goes straight to its file and into
// an incremental MD5 as it arrives, and the digest is compared once the transfer ends.
#include <filesystem>
#include <string>
#include <vector>

namespace zt::bench {

struct RawFetchTarget {
  std::string url;
  std::filesystem::path file;
  std::string md5;  // lower-case hex
};

class RawParallelFetch {
 public:
  explicit RawParallelFetch(int parallel);
  ~RawParallelFetch();
  RawParallelFetch(const RawParallelFetch&) = delete;
  RawParallelFetch& operator=(const RawParallelFetch&) = delete;

  // Fetches every target; returns the first failure (transfer, file or digest), empty when every
  // file arrived intact. The multi handle and its connections are kept between runs.
  std::string Run(const std::vector<RawFetchTarget>& targets);

 private:
  void* multi_ = nullptr;
  int parallel_;
};

}  // namespace zt::bench

/*
 * Binds the content host's command-line options to a plain struct and later turns their texts into
 * faults on a ContentHost. Parsing has to finish before ApplyContentHostFaults reads the struct;
 * that step splits each PATH=N text and calls the matching setter on the host.
 */
#include "devservers/content_host_options.hpp"

#include <zlib.h>

#include <CLI/CLI.hpp>
#include <stdexcept>

#include "devservers/content_host.hpp"

namespace zt::devservers {
namespace {

// Splits at the last '=', so the path may contain one: "/a=b=3" gives "/a=b" and 3. A missing
// number or one too large for long makes std::stol throw, which is reported with the same message
// as a missing '='.
std::pair<std::string, long> PathAndNumber(const std::string& text, const char* option) {
  const auto eq = text.rfind('=');
  if (eq == std::string::npos || eq == 0)
    throw std::invalid_argument(std::string(option) + " takes PATH=N: " + text);
  try {
    return {text.substr(0, eq), std::stol(text.substr(eq + 1))};
  } catch (const std::exception&) {
    throw std::invalid_argument(std::string(option) + " takes PATH=N: " + text);
  }
}

std::string Gzip(const std::string& text) {
  z_stream z{};
  // Window bits 15 plus 16 make zlib write a gzip header and trailer instead of its own.
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // deflateBound needs the initialised stream, so it follows deflateInit2. The buffer is sized for
  // the whole result because deflate is called once, with Z_FINISH.
  std::string out(deflateBound(&z, text.size()) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace

void AddContentHostOptions(CLI::App& app, ContentHostOptions& options) {
  app.add_option("--content-dir", options.folder, "Content folder the hot-update host serves")
      ->check(CLI::ExistingDirectory);
  app.add_option("--content-port", options.port, "Content host port (0: any free port)")
      ->check(CLI::Range(0, 65535));
  app.add_option("--content-fail", options.fail, "PATH=N: fail the next N GETs of PATH with 500");
  app.add_option("--content-wrong", options.wrong, "PATH=N: serve a wrong body N times");
  app.add_option("--content-stall", options.stall, "PATH=MS: wait MS milliseconds before answering");
  app.add_option("--content-bad-list", options.badList, "PATH: serve a version list naming a path outside");
}

// Faults on one path add up, with failures used first: fail=1 and wrong=1 give a 500, then a wrong
// body, then the file. A malformed text throws and leaves the faults set before it in place.
void ApplyContentHostFaults(const ContentHostOptions& options, ContentHost& host) {
  for (const auto& f : options.fail) {
    auto [path, n] = PathAndNumber(f, "--content-fail");
    host.FailPath(path, static_cast<int>(n));
  }
  for (const auto& w : options.wrong) {
    auto [path, n] = PathAndNumber(w, "--content-wrong");
    host.WrongBody(path, static_cast<int>(n));
  }
  for (const auto& s : options.stall) {
    auto [path, ms] = PathAndNumber(s, "--content-stall");
    host.Stall(path, std::chrono::milliseconds(ms));
  }
  // A replaced body hides --content-wrong on the same path, but --content-fail still wins while
  // its count lasts.
  for (const auto& path : options.badList)
    host.ReplaceBody(path, Gzip("../outside.txt=d41d8cd98f00b204e9800998ecf8427e=0\n"));
}

}  // namespace zt::devservers

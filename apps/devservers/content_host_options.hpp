#pragma once
// Command-line options of the content host in the devservers program.
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace zt::devservers {

class ContentHost;

struct ContentHostOptions {
  std::string folder;  // empty: no content host
  int port = 0;
  std::vector<std::string> fail;     // PATH=N: status 500 for the next N GETs of PATH
  std::vector<std::string> wrong;    // PATH=N: a wrong body for the next N GETs
  std::vector<std::string> stall;    // PATH=MS: wait MS milliseconds before each answer
  std::vector<std::string> badList;  // PATH: a gzip list naming "../outside.txt" instead
};

void AddContentHostOptions(CLI::App& app, ContentHostOptions& options);
// Applies the fault options; throws std::invalid_argument for a malformed one.
void ApplyContentHostFaults(const ContentHostOptions& options, ContentHost& host);

}  // namespace zt::devservers

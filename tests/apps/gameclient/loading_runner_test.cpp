// The runner shows the loading view while it boots the example application, and its dialog policy
// ends a failed start-up with the dialog's text. The example has no gate, so its check fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_command.hpp"
#include "support/temp_dir.hpp"

namespace zt::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The search resumes one character after each match, so overlapping matches count too: \"aa\" is
// found twice in \"aaa\".
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class LoadingRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    binary_ = std::filesystem::path(ZT_BINARY_DIR) / "apps/gameclient/gameclient";
    // Skipping in SetUp keeps the test body from running, so a build without the runner reports
    // skipped tests, not failed ones.
    if (!std::filesystem::exists(binary_)) GTEST_SKIP() << "gameclient not built at " << binary_;
  }
  // Plain lines: the output is a pipe.
  std::pair<int, std::string> Run(const std::string& extra) const {
    const auto package = std::filesystem::path(ZT_SOURCE_DIR) / "examples/package";
    // The quotes keep paths with spaces whole. The extra text goes in unquoted, so it can hold
    // several arguments and must bring its own quotes. The frame limit ends a run that would
    // otherwise hang.
    return testing::RunCommand("'" + binary_.string() + "' --package '" + package.string() + "' --data '" +
                               (temp_.Path() / "data").string() + "' --fast --frames 3000 " + extra);
  }

 private:
  testing::TempDir temp_;
  std::filesystem::path binary_;
};

// Stops before the error number, so the tests do not depend on its value.
constexpr const char* kFailure = "Could not reach the server, please try again. errCode:";

TEST_F(LoadingRunnerTest, AFailedCheckShowsTheViewAndEndsWithTheDialogsText) {
  auto [code, output] = Run("");  // the default policy: exit
  EXPECT_EQ(code, 1) << output;
  EXPECT_THAT(output, HasSubstr("[tip] Checking the version"));
  EXPECT_THAT(output, HasSubstr(std::string("[dialog] ") + kFailure));
  EXPECT_THAT(output, HasSubstr("[dialog] buttons: [ReLogin] [Contact GM] [x]"));
  EXPECT_THAT(output, HasSubstr(std::string("gameclient: fatal: dialog: ") + kFailure));
  // The default policy must end the run at the first dialog without trying again.
  EXPECT_THAT(output, Not(HasSubstr("pressing ReLogin")));
}

TEST_F(LoadingRunnerTest, ReLoginIsPressedAsOftenAsThePolicyAllows) {
  auto [code, output] = Run("--dialog relogin:2");
  EXPECT_EQ(code, 1) << output;
  EXPECT_THAT(output, HasSubstr("[dialog] pressing ReLogin (1 of 2)"));
  EXPECT_THAT(output, HasSubstr("[dialog] pressing ReLogin (2 of 2)"));
  // One dialog for the first failed check and one after each of the two presses; the third finds
  // no presses left and ends the run.
  EXPECT_EQ(Count(output, "[dialog] buttons:"), 3) << output;
  EXPECT_THAT(output, HasSubstr(std::string("gameclient: fatal: dialog: ") + kFailure));
}

TEST_F(LoadingRunnerTest, UnknownPoliciesAreRefused) {
  // An unknown word, an empty count, a count that is no number, a negative one, and a missing
  // colon. Exit code 2 sets a refused option apart from the 1 of a failed start-up.
  for (const char* bad : {"bogus", "relogin:", "relogin:x", "relogin:-1", "relogin2"}) {
    auto [code, output] = Run(std::string("--dialog '") + bad + "'");
    EXPECT_EQ(code, 2) << bad;
    EXPECT_THAT(output, HasSubstr("unknown dialog policy")) << bad;
  }
}

}  // namespace
}  // namespace zt::testing

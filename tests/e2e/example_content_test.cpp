// The example content as scripts/make-example-content makes it with the built bundle-builder: the
// builder's output depends on its inputs alone, and the content folder serves every file its
// version list names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "e2e/built_programs.hpp"
#include "support/run_command.hpp"
#include "support/temp_dir.hpp"

namespace zt::testing {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).generic_string()] = ReadWholeFile(entry.path());
  return files;
}

class ExampleContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(BuiltApp("bundle-builder/bundle-builder")))
      GTEST_SKIP() << "build the bundle-builder first";
  }

  std::pair<int, std::string> Build(const fs::path& out) {
    return RunCommand(ShellQuoted(BuiltApp("bundle-builder/bundle-builder")) + " --project " +
                      ShellQuoted(dir_ / "project") + " --out " + ShellQuoted(out) +
                      " --version 1.0.0 --stage Develop --lua " + ShellQuoted(dir_ / "lua") +
                      " --archive clientNet.zip=" + ShellQuoted(dir_ / "archive"));
  }

  std::pair<int, std::string> MakeContent(const fs::path& builder) {
    const fs::path script = fs::path(ZT_SOURCE_DIR) / "scripts/make-example-content";
    return RunCommand(ShellQuoted(script) + " --builder " + ShellQuoted(builder) + " --archive " +
                      ShellQuoted(BuiltBinaryDir() / "examples/clientNet") + " --out " +
                      ShellQuoted(dir_ / "out"));
  }

  TempDir dir_;
};

TEST_F(ExampleContentTest, TheSameTreeBuiltAgainGivesTheSameBytes) {
  dir_.Write("project/Assets/BundleResources/ui/title.txt", "Welcome");
  dir_.Write("lua/init.lua", "print('init')");
  dir_.Write("lua/game/ticker.lua", "return {}");
  dir_.Write("archive/Lua/gen/net/protocol.pb", std::string(3000, 'p'));
  dir_.Write("archive/Lua/gen/net/extra.pb", "x");
  const auto first = Build(dir_ / "first");
  ASSERT_EQ(first.first, 0) << first.second;

  // The sources' times change, as between two checkouts: the builder sees only their bytes (and
  // writes no clock time, see the zip writer's test).
  for (const auto& entry : fs::recursive_directory_iterator(dir_.Path()))
    if (entry.is_regular_file() && entry.path().string().find("/first/") == std::string::npos)
      fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
  const auto second = Build(dir_ / "second");
  ASSERT_EQ(second.first, 0) << second.second;

  const auto a = FilesBelow(dir_ / "first");
  ASSERT_TRUE(a.count("Lua/clientNet.zip"));
  EXPECT_EQ(a, FilesBelow(dir_ / "second"));
}

TEST_F(ExampleContentTest, ContentServesEveryListedFileAndAnUnchangedArchiveIsNotAnUpdate) {
  const auto [status, output] = MakeContent(BuiltApp("bundle-builder/bundle-builder"));
  ASSERT_EQ(status, 0) << output;
  const fs::path content = dir_ / "out/content/increment/1.0";
  EXPECT_TRUE(fs::exists(content / "Bundles/Android/version_list_1.0.1"));
  // The protocol is the same in both versions, so its archive is the same file in both.
  ASSERT_TRUE(fs::exists(content / "Lua/clientNet.zip"));
  EXPECT_EQ(ReadWholeFile(content / "Lua/clientNet.zip"),
            ReadWholeFile(dir_ / "out/package/Lua/clientNet.zip"));
}

// A builder whose update output loses or changes a file its version list names: the script fails
// and names the file, instead of leaving a content folder the client would retry against for ever.
TEST_F(ExampleContentTest, AListedFileMissingOrDifferentFailsTheScript) {
  struct Case {
    const char* damage;  // shell command run on the update's output folder "$out"
    const char* message;
  };
  const Case cases[] = {
      {"rm \"$out/Lua/clientNet.zip\"", "names Lua/clientNet.zip, which"},
      {"printf x >> \"$out/Lua/clientNet.zip\"", "Lua/clientNet.zip is not the file"},
  };
  for (const auto& c : cases) {
    const fs::path builder =
        dir_.Write("damaging-builder",
                   "#!/usr/bin/env bash\n"
                   "set -e\n" +
                       ShellQuoted(BuiltApp("bundle-builder/bundle-builder")) +
                       " \"$@\"\n"
                       "while [ $# -gt 0 ]; do\n"
                       "  case $1 in --out) out=$2 ;; --list-name) update=1 ;; esac; shift\n"
                       "done\n"
                       "if [ -n \"${update:-}\" ]; then " +
                       std::string(c.damage) + "; fi\n");
    ::chmod(builder.c_str(), 0755);
    const auto [status, output] = MakeContent(builder);
    EXPECT_NE(status, 0) << c.damage << "\n" << output;
    EXPECT_NE(output.find(c.message), std::string::npos) << c.damage << "\n" << output;
  }
}

}  // namespace
}  // namespace zt::testing

/*
 * Tests the KTool functions that probe a folder for write access and build the path name of a
 * scene object. The probe really creates a file with a random name and removes it again, so the
 * tests look at both the answer and what is left in the folder. Its name is drawn from
 * platform::Random, which is shared state that the tests can seed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/random.hpp"
#include "support/engine_fixture.hpp"
#include "util/k_tool.hpp"

namespace zt::util {
namespace {

using KToolFilesTest = testing::EngineTest;

TEST_F(KToolFilesTest, WriteAccessIsProbedWithoutLeavingAFile) {
  const auto folder = temp() / "data";
  std::filesystem::create_directories(folder);
  const auto file = temp().Write("plain.txt", "x");
  struct Case {
    std::filesystem::path path;
    bool writable;
  };
  // A folder that doesn't exist and a path to a regular file both give false, without an
  // exception.
  const Case cases[] = {{folder, true}, {temp() / "missing", false}, {file, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    EXPECT_EQ(KTool::HasWriteAccessToFolder(c.path.string()), c.writable);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(KToolFilesTest, AFileThatHasTheProbesNameIsNeverTouched) {
  // The probe's name comes from the engine generator, so a seed tells which name it will try.
  const auto folder = temp() / "data";
  std::filesystem::create_directories(folder);
  platform::Random::InitState(99);
  const std::string taken =
      "probe-" + std::to_string(platform::Random::Range(0, std::numeric_limits<std::int32_t>::max())) +
      ".tmp";
  temp().Write("data/" + taken, "keep");
  // The draw above moved the generator on. The same seed again makes the probe draw the very
  // number used for the taken name.
  platform::Random::InitState(99);
  // An existing file with the probe's name counts as a failed probe: it is neither overwritten nor
  // deleted, and no second name is tried within the call.
  EXPECT_FALSE(KTool::HasWriteAccessToFolder(folder.string()));
  EXPECT_EQ(temp().Read("data/" + taken), "keep");
  EXPECT_TRUE(KTool::HasWriteAccessToFolder(folder.string())) << "the next draw is a new name";
  // One entry means that the kept file is still there and that the second, successful probe
  // removed its own.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(KToolFilesTest, RootPathNamesRunFromTheLeafToTheRoot) {
  auto a = platform::GameObject::Create("A");
  auto b = platform::GameObject::Create("B", a);
  auto c = platform::GameObject::Create("C", b);
  // The object's own name comes first and its parents follow, the reverse of a file path. An
  // object without a parent gives its name after a single slash.
  EXPECT_EQ(KTool::GetRootPathName(*c), "/C/B/A");
  EXPECT_EQ(KTool::GetRootPathName(*a), "/A");
}

}  // namespace
}  // namespace zt::util

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/game_object.hpp"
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
  const Case cases[] = {{folder, true}, {temp() / "missing", false}, {file, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    EXPECT_EQ(KTool::HasWriteAccessToFolder(c.path.string()), c.writable);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(KToolFilesTest, RootPathNamesRunFromTheLeafToTheRoot) {
  auto a = platform::GameObject::Create("A");
  auto b = platform::GameObject::Create("B", a);
  auto c = platform::GameObject::Create("C", b);
  EXPECT_EQ(KTool::GetRootPathName(*c), "/C/B/A");
  EXPECT_EQ(KTool::GetRootPathName(*a), "/A");
}

}  // namespace
}  // namespace zt::util

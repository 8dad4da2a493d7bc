// The game bootstrap component: its creation steps, the sprite-atlas requests it answers, and
// what it leaves behind when destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boot/lua_game.hpp"
#include "boot/resource_access.hpp"
#include "boot/sprite_atlas_requests.hpp"
#include "boot_fixture.hpp"
#include "platform/engine/engine.hpp"

namespace zt::boot {
namespace {

using platform::SpriteAtlas;

class LuaGameTest : public BootTest {
 protected:
  // The atlas hook is installed before a test creates LuaGame. It records each path and extension
  // and knows one name only: "atlas/ui_main" returns atlas_, and any other path returns null.
  LuaGameTest() {
    // What the boot has done before it enters the game.
    CreateResourceRoots();
    SetFileSearchStrategy();
    atlas_ = std::make_shared<SpriteAtlas>("ui_main", std::make_shared<platform::Texture2D>("ui_main", 4, 4),
                                           std::vector<platform::SpriteFrame>{});
    Resources().getSpriteAtlas = [this](const std::string& path, const std::string& extension) {
      asked_.emplace_back(path, extension);
      return path == "atlas/ui_main" ? atlas_ : nullptr;
    };
  }

  std::shared_ptr<SpriteAtlas> atlas_;
  std::vector<std::pair<std::string, std::string>> asked_;
};

TEST_F(LuaGameTest, CreationKeepsTheObjectRunsInitAndLogsAfterIt) {
  // The script reads Instance while init.lua runs, so the printed "true" shows that the instance
  // is set before the entry module starts.
  WriteScript("init.lua", "print('Init: ' .. tostring(Zentharo.LuaGame.Instance ~= nil))");
  auto object = platform::GameObject::Create("Boot");
  auto game = object->AddComponent<LuaGame>();
  EXPECT_EQ(LuaGame::Instance(), game);
  EXPECT_TRUE(object->KeptAcrossLoads());
  const auto console = ConsoleMessages();
  // The two last messages are read by position, so a shorter console must stop the test here. The
  // script's print comes second to last and the component's own message last.
  ASSERT_GE(console.size(), 2u);
  EXPECT_EQ(console[console.size() - 2], "Init: true");
  EXPECT_NE(console.back().find("重新初始化 init"), std::string::npos);
}

TEST_F(LuaGameTest, AtlasRequestsAskForTheAtlasPathAndAnswerWithWhateverComesBack) {
  platform::GameObject::Create("Boot")->AddComponent<LuaGame>();
  std::vector<std::shared_ptr<SpriteAtlas>> answers;
  auto collect = [&answers](std::shared_ptr<SpriteAtlas> atlas) { answers.push_back(std::move(atlas)); };
  SpriteAtlasRequests::Request("ui_main", collect);
  SpriteAtlasRequests::Request("missing", collect);

  // The name gains the prefix "atlas/" and the extension stays empty. A missing atlas is still
  // answered, with null, so collect runs twice.
  EXPECT_EQ(asked_,
            (std::vector<std::pair<std::string, std::string>>{{"atlas/ui_main", ""}, {"atlas/missing", ""}}));
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], atlas_);
  EXPECT_EQ(answers[1], nullptr);
}

TEST_F(LuaGameTest, ADestroyedGameAnswersNoMoreRequestsAndReadsNull) {
  // Counts are compared with this starting value, so the test doesn't depend on what else is
  // registered. Each of the three rounds must add one handler and take it away again.
  const std::size_t before = SpriteAtlasRequests::Count();
  for (int restart = 0; restart < 3; ++restart) {
    auto game = platform::GameObject::Create("Boot")->AddComponent<LuaGame>();
    EXPECT_EQ(SpriteAtlasRequests::Count(), before + 1);
    platform::DestroyImmediate(*game);
    EXPECT_EQ(SpriteAtlasRequests::Count(), before);
  }
  EXPECT_FALSE(LuaGame::Instance());
  int answers = 0;
  // With the component gone, the request reaches neither the callback nor the resource hook.
  SpriteAtlasRequests::Request("ui_main", [&answers](std::shared_ptr<SpriteAtlas>) { ++answers; });
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(asked_.empty());
  EXPECT_TRUE(EvalLua<bool>("return Zentharo.LuaGame.Instance == nil"));
}

}  // namespace
}  // namespace zt::boot

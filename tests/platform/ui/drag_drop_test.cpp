// The drag-and-drop agent and the input caret: one drag at a time whose data reaches the drop
// target once, and resets that leave nothing of the old drag or caret behind.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "platform/ui/drag_drop_manager.hpp"
#include "platform/ui/input_caret.hpp"

namespace zt::platform {
namespace {

class DragDropTest : public ::testing::Test {
 protected:
  DragDropTest() { DragDropManager::Dispose(); }
  ~DragDropTest() override { DragDropManager::Dispose(); }
};

TEST_F(DragDropTest, TheDropTargetReceivesTheDataOnceAndTheAgentIsFreeAgain) {
  auto& agent = DragDropManager::inst();
  agent.StartDrag("ui://pkg/first", std::string("first"));
  agent.StartDrag("ui://pkg/second", std::string("second"));  // replaces the first drag
  EXPECT_TRUE(agent.dragging());
  EXPECT_EQ(agent.icon(), "ui://pkg/second");

  int drops = 0;
  agent.Drop([&](const std::any& data) {
    ++drops;
    EXPECT_EQ(std::any_cast<std::string>(data), "second");
  });
  agent.Drop([&](const std::any&) { ++drops; });
  EXPECT_EQ(drops, 1);
  EXPECT_FALSE(agent.dragging());
  EXPECT_FALSE(agent.userData().has_value());
}

TEST_F(DragDropTest, DisposingDropsTheDragAndItsDataAndTheNextUseIsAFreshAgent) {
  auto data = std::make_shared<int>(7);
  std::weak_ptr<int> watch = data;
  DragDropManager::inst().StartDrag("ui://pkg/icon", std::any(std::move(data)));
  DragDropManager::Dispose();
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(DragDropManager::Exists());
  EXPECT_FALSE(DragDropManager::inst().dragging());
  DragDropManager::Dispose();
  DragDropManager::Dispose();  // without an agent: nothing to do
  EXPECT_FALSE(DragDropManager::Exists());
}

TEST(InputCaretTest, TheCaretFollowsTheFocusedFieldUntilRemoved) {
  InputCaret::Remove();
  EXPECT_FALSE(InputCaret::Shown());
  InputCaret::Show("name");
  InputCaret::Show("password");
  EXPECT_EQ(InputCaret::FieldName(), "password");
  InputCaret::Remove();
  EXPECT_FALSE(InputCaret::Shown());
  EXPECT_EQ(InputCaret::FieldName(), "");
}

}  // namespace
}  // namespace zt::platform

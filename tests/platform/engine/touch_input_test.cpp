// Touches as frames see them: one phase per finger per frame, movement since the previous frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/input.hpp"

namespace zt::testing {
namespace {

using platform::InputState;
using platform::Touch;
using platform::TouchPhase;

// Writes each touch as id:Phase@x,y+dx,dy in list order, joined by spaces, so no touches give an
// empty text. Coordinates are cut to whole numbers, so the cases use whole pixels.
std::string Describe(const std::vector<Touch>& touches) {
  std::string out;
  for (const auto& t : touches) {
    // Indexed by the numeric value of the phase, so the names must keep the order of the
    // TouchPhase enumerators.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended"};
    if (!out.empty()) out += " ";
    out += std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)] + "@" +
           std::to_string(static_cast<int>(t.position.x)) + "," +
           std::to_string(static_cast<int>(t.position.y)) + "+" +
           std::to_string(static_cast<int>(t.deltaPosition.x)) + "," +
           std::to_string(static_cast<int>(t.deltaPosition.y));
  }
  return out;
}

struct TouchCase {
  const char* name;
  // Each step runs before one frame; the frame's touches are compared with the text.
  std::vector<std::pair<std::function<void(InputState&)>, std::string>> frames;
};

TEST(TouchInput, FingersShowOnePhasePerFrame) {
  const std::vector<TouchCase> cases = {
      {"tap held then lifted",
       {{[](InputState& s) {
           s.TouchDown(0, {10, 20});
         },
         "0:Began@10,20+0,0"},
        {[](InputState&) {}, "0:Stationary@10,20+0,0"},
        {[](InputState& s) {
           s.TouchUp(0, {10, 20});
         },
         "0:Ended@10,20+0,0"},
        {[](InputState&) {}, ""}}},
      {"down, move and up before one frame spread over three",
       {{[](InputState& s) {
           // The first frame shows only the landing. The second goes straight to the lift, with
           // its delta of 5,2 counted from 0,0, so the move to 5,0 gets no frame of its own.
           s.TouchDown(3, {0, 0});
           s.TouchMove(3, {5, 0});
           s.TouchUp(3, {5, 2});
         },
         "3:Began@0,0+0,0"},
        {[](InputState&) {}, "3:Ended@5,2+5,2"},
        {[](InputState&) {}, ""}}},
      {"two moves in a frame add up",
       {{[](InputState& s) {
           s.TouchDown(1, {0, 0});
         },
         "1:Began@0,0+0,0"},
        {[](InputState& s) {
           s.TouchMove(1, {3, 4});
           // Positions are absolute: the delta 6,8 runs from the previous frame's 0,0, not from
           // 3,4.
           s.TouchMove(1, {6, 8});
         },
         "1:Moved@6,8+6,8"},
        {[](InputState&) {}, "1:Stationary@6,8+0,0"}}},
      {"two fingers by id, a stray move and a second down ignored",
       {{[](InputState& s) {
           // Finger 9 never landed, so its move yields no touch. Finger 2 lands before finger 1,
           // yet the list comes out in id order.
           s.TouchMove(9, {1, 1});
           s.TouchDown(2, {20, 0});
           s.TouchDown(1, {10, 0});
         },
         "1:Began@10,0+0,0 2:Began@20,0+0,0"},
        {[](InputState& s) {
           s.TouchDown(1, {99, 99});
           s.TouchMove(2, {25, 0});
         },
         "1:Stationary@10,0+0,0 2:Moved@25,0+5,0"}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    InputState state;
    int frame = 0;
    for (const auto& [act, expected] : k.frames) {
      SCOPED_TRACE(frame++);
      act(state);
      // Runs after the step so that the step's calls count for this frame. A step that does
      // nothing still moves phases on, as from Began to Stationary.
      state.BeginFrame();
      EXPECT_EQ(Describe(state.Touches()), expected);
    }
  }
}

}  // namespace
}  // namespace zt::testing

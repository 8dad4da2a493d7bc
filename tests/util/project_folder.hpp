#pragma once
// Build-time helpers read paths below the project folder, which is the working folder: each test
// runs in its own temporary folder and gets the old working folder back afterwards.
#include <filesystem>

#include "support/engine_fixture.hpp"

namespace zt::util {

class ProjectFolderTest : public testing::EngineTest {
 protected:
  ProjectFolderTest() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(temp().Path());
  }
  ~ProjectFolderTest() override { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

}  // namespace zt::util

#pragma once
// Back to an empty toolkit between tests: nothing on the root, no package added, no extension
// registered, no tweens, drag agent or caret, no stage and no restart under way. The shared call
// trace keeps what this records.
namespace zt::platform {

void ResetUiForTests();

}  // namespace zt::platform

#pragma once
// Back to an empty toolkit between tests: nothing on the root, no package added, no extension
// registered. The shared call trace keeps what this records.
namespace zt::platform {

void ResetUiForTests();

}  // namespace zt::platform

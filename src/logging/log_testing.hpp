#pragma once
// For tests: back to the state of a fresh process (level Info, no subscribers, file sink off), with
// the stage and editor flag read again on the next use. The engine hook stays installed, as it
// does for the whole process.
namespace zt::logging {

void ResetLogState();

}  // namespace zt::logging

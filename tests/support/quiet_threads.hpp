#pragma once
// Before a test forks a process that has helper threads (servers' pools still starting up): the
// sanitizers' allocator is not fork-safe, so a child forked while another thread allocates can
// wait for good on a lock that no thread of the child holds. Waits until every other thread of
// the process is asleep, or the limit passes (false).
#include <chrono>

namespace zt::testing {

bool WaitUntilOtherThreadsSleep(std::chrono::seconds limit = std::chrono::seconds(20));

}  // namespace zt::testing

#pragma once
// Inside the logger: subscriber lists and their delivery.
//
// One re-entrant delivery lock serialises deliveries of engine console entries and of errors. A
// subscriber that logs while it is being called gets nothing of what it logged: the nested entry
// reaches the other subscribers once, so nothing recurses without end. Subscribers marked for the
// main thread are only ever called there; errors logged on other threads are queued on the main
// thread queue and delivered at the next frame.
#include <string>

#include "logging/log.hpp"

namespace zt::logging::detail {

SubscriptionId AddConsoleSubscriber(LogCallback callback);
void RemoveConsoleSubscriber(SubscriptionId id);
// Engine hook target: calls every console subscriber in subscription order.
void DeliverConsoleEntry(const std::string& condition, const std::string& stackTrace, LogLevel level);

SubscriptionId AddErrorSubscriber(LogErrorHandler handler, Delivery delivery, const void* owner);
void RemoveErrorSubscriber(SubscriptionId id);
void RemoveErrorSubscribers(const void* owner);
void RaiseLogError(const std::string& message);

void ResetSubscribers();

}  // namespace zt::logging::detail

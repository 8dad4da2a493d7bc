#include "platform/core/log_console.hpp"
#include "platform/core/call_trace.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace zt::platform {
namespace {

TEST(LogConsole, MainThreadHandlersSeeOtherThreadsOnlyAtDelivery) {
  LogConsole console;
  std::vector<std::string> threaded, main;
  console.OnThreaded([&](const std::string& m, const std::string&, LogType) { threaded.push_back(m); });
  console.OnMainThread([&](const std::string& m, const std::string&, LogType) { main.push_back(m); });

  console.Log("here");
  // The join finishes the worker's log call before the vectors are read, so they need no lock.
  std::thread([&] { console.LogWarning("there"); }).join();
  EXPECT_EQ(threaded, (std::vector<std::string>{"here", "there"}));
  EXPECT_EQ(main, (std::vector<std::string>{"here"}));

  console.DeliverToMainThread();
  // Only the held-back message is delivered; "here" does not arrive a second time.
  EXPECT_EQ(main, (std::vector<std::string>{"here", "there"}));
  EXPECT_EQ(console.Messages(LogType::Warning), (std::vector<std::string>{"there"}));
}

TEST(LogConsole, HandlerMayLogAgainAndRemovedHandlersStop) {
  LogConsole console;
  int calls = 0;
  LogConsole::HandlerId id = console.OnThreaded([&](const std::string& m, const std::string&, LogType) {
    ++calls;
    // The nested Log enters this same handler again, so calls goes from 1 to 2, and the comparison
    // ends the recursion. A console that held a plain mutex while calling handlers would deadlock
    // here.
    if (m == "first") console.Log("second");
  });
  console.Log("first");
  EXPECT_EQ(calls, 2);
  console.Remove(id);
  console.Log("third");
  EXPECT_EQ(calls, 2);
}

// Whether the thread sleeps in the kernel, as one waiting on a condition variable does.
bool Sleeping(pid_t thread) {
  std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto nameEnd = stat.rfind(')');  // the state follows the parenthesised thread name
  return nameEnd != std::string::npos && nameEnd + 2 < stat.size() && stat[nameEnd + 2] == 'S';
}

// The owner of a handler frees what it captures right after Remove, so Remove must not return
// while another thread is still inside that handler.
TEST(LogConsole, RemoveWaitsForACallRunningOnAnotherThread) {
  LogConsole console;
  std::atomic<bool> entered{false}, removeReturned{false}, ranAfterRemove{false};
  std::atomic<pid_t> remover{0};
  bool probeArrived = false;  // the logging thread's own
  LogConsole::HandlerId id = console.OnThreaded([&](const std::string& m, const std::string&, LogType) {
    if (m == "probe") {
      probeArrived = true;
      return;
    }
    entered = true;
    // Stays inside until Remove has taken the handler off the list (a probe logged from here no
    // longer reaches it) and the remover sleeps, waiting for this call; or until Remove returns.
    for (;;) {
      if (removeReturned) break;
      probeArrived = false;
      console.Log("probe");
      if (!probeArrived && remover != 0 && Sleeping(remover)) break;
      std::this_thread::yield();
    }
    if (removeReturned) ranAfterRemove = true;
  });
  std::thread logger([&] { console.Log("from a worker"); });
  while (!entered) std::this_thread::yield();
  std::thread removing([&] {
    remover = gettid();
    console.Remove(id);
    removeReturned = true;
  });
  logger.join();
  removing.join();
  EXPECT_FALSE(ranAfterRemove);
  EXPECT_TRUE(removeReturned);
}

TEST(LogConsole, HandlersRemovedDuringAWriteAreSkippedWithoutBlocking) {
  LogConsole console;
  std::vector<std::string> calls;
  LogConsole::HandlerId second = 0;
  // The handler captures both ids by reference and reads them only when Log runs, after both have
  // been assigned.
  LogConsole::HandlerId first = console.OnThreaded([&](const std::string&, const std::string&, LogType) {
    calls.push_back("first");
    // Waiting for the running call to end, as Remove does for other threads, would here mean
    // waiting for itself forever.
    console.Remove(first);   // itself, on its own thread
    console.Remove(second);  // one that has not run yet in this write
  });
  second =
      console.OnThreaded([&](const std::string&, const std::string&, LogType) { calls.push_back("second"); });
  console.Log("once");
  console.Log("twice");
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(LogConsole, KeepsOnlyTheNewestEntriesPastTheLimit) {
  LogConsole console;
  console.SetEntryLimit(2);
  console.Log("a");
  console.Log("b");
  console.Log("c");
  EXPECT_EQ(console.Messages(LogType::Log), (std::vector<std::string>{"b", "c"}));
}

TEST(CallTrace, FindsEntriesInOrder) {
  CallTrace trace;
  trace.Record("engine", "Time.timeScale", "0");
  trace.Record("ui", "Stage.Dispose");
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"engine:Time.timeScale(0)", "ui:Stage.Dispose"}));
  EXPECT_EQ(trace.Find("ui:"), 1u);
  // The search starts at the given index, so the match at 0 is passed over.
  EXPECT_EQ(trace.Find("engine:", 1), CallTrace::npos);
}

// Every stand-in records into the one process-wide trace for as long as the process runs.
TEST(CallTrace, KeepsOnlyTheNewestEntriesPastTheLimit) {
  CallTrace trace;
  trace.SetEntryLimit(2);
  trace.Record("engine", "a");
  trace.Record("engine", "b");
  trace.Record("engine", "c");
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"engine:b", "engine:c"}));
  // Indices count from the oldest entry still kept: "c" was recorded third but sits at 1 once "a"
  // is gone.
  EXPECT_EQ(trace.Find("engine:c"), 1u);
}

}  // namespace
}  // namespace zt::platform

#include "platform/core/main_thread_queue.hpp"

namespace zt::platform {
namespace {

TEST(MainThreadQueue, AFailingItemIsLoggedAndTheRestOfTheBatchRuns) {
  MainThreadQueue queue;
  std::vector<int> ran;
  queue.Post([&] { ran.push_back(1); });
  queue.Post([] { throw std::runtime_error("boom"); });
  queue.Post([&] {
    ran.push_back(3);
    queue.Post([&] { ran.push_back(4); });  // posted while draining: waits for the next drain
  });
  // Other tests in the process may have left exceptions in the shared console.
  Console().ClearEntries();
  // The item that threw counts as well, so the result is 3 although ran holds two numbers.
  EXPECT_EQ(queue.Drain(), 3u);
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  auto failures = Console().Messages(LogType::Exception);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("boom"), std::string::npos);
  EXPECT_EQ(queue.Drain(), 1u);
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

}  // namespace
}  // namespace zt::platform

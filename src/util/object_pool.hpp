#pragma once
// A stack of released objects with callbacks on get and release. The pool never makes objects:
// its owner releases them in and keeps countAll. Main thread only.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/log_console.hpp"

namespace zt::util {

template <class T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;

  explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
      : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

  // The most recently released object. Throws std::logic_error on an empty pool.
  T Get() {
    if (m_Stack.empty()) throw std::logic_error("ObjectPool.Get: Stack empty.");
    T element = std::move(m_Stack.back());
    m_Stack.pop_back();
    if (m_ActionOnGet) m_ActionOnGet(element);
    return element;
  }

  // Releasing the object already on top is logged, and the object is then held twice; one deeper in
  // the stack goes unnoticed.
  void Release(T element) {
    if (!m_Stack.empty() && m_Stack.back() == element)
      platform::Console().LogError(
          "Internal error. Trying to destroy object that is already released to pool.");
    if (m_ActionOnRelease) m_ActionOnRelease(element);
    m_Stack.push_back(std::move(element));
  }

  // The number of objects the owner says exist; the pool never changes it.
  std::int32_t countAll = 0;
  std::int32_t countInactive() const { return static_cast<std::int32_t>(m_Stack.size()); }
  // Negative when the owner never set countAll.
  std::int32_t countActive() const { return countAll - countInactive(); }

 private:
  std::vector<T> m_Stack;
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
};

}  // namespace zt::util

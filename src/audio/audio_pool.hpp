#pragma once
// A pool of idle objects: taken oldest first, made by the generator when none is idle, and handed
// to the destroyer when returned to a pool that already holds more than its maximum (so it keeps
// at most maximum + 1).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <utility>

namespace zt::audio {

template <class T>
class AudioPool {
 public:
  AudioPool(std::function<T()> objectGenerator, std::function<void(T)> objectDestroy, std::int32_t maxPool)
      : _objectGenerator(std::move(objectGenerator)),
        _objectDestroy(std::move(objectDestroy)),
        _maxPool(maxPool) {
    if (!_objectGenerator)
      throw std::invalid_argument("Value cannot be null. Parameter name: objectGenerator");
    if (!_objectDestroy) throw std::invalid_argument("Value cannot be null. Parameter name: objectDestroy");
  }

  T GetObject() {
    if (_objects.empty()) return _objectGenerator();
    T item = std::move(_objects.front());
    _objects.pop_front();
    return item;
  }

  void PutObject(T item) {
    if (static_cast<std::int64_t>(_objects.size()) > _maxPool) {
      _objectDestroy(std::move(item));
      return;
    }
    _objects.push_back(std::move(item));
  }

  std::size_t IdleCount() const { return _objects.size(); }
  const std::deque<T>& Idle() const { return _objects; }

 private:
  std::deque<T> _objects;
  std::function<T()> _objectGenerator;
  std::function<void(T)> _objectDestroy;
  std::int32_t _maxPool;
};

}  // namespace zt::audio

#pragma once
// A growable array list whose buffer may be longer than the list, grown in fixed steps. The
// buffer is handed out as it is (the culling service reads spheres through it), so it is only
// replaced when it grows or is released. The indexer reaches the whole buffer, not just `Size()`.
#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace zt::gpuskinning {

template <class T>
class GpuSkinGrowList {
 public:
  // A step below 1 becomes 1; no buffer is allocated yet.
  explicit GpuSkinGrowList(int bufferIncrement) : bufferIncrement_(std::max(1, bufferIncrement)) {}

  int Size() const { return size_; }
  int BufferIncrement() const { return bufferIncrement_; }
  bool HasBuffer() const { return !buffer_.empty(); }
  int BufferLength() const { return static_cast<int>(buffer_.size()); }
  // The whole buffer; empty without one.
  std::span<T> Buffer() { return buffer_; }
  std::span<const T> Buffer() const { return buffer_; }

  // Checked against the buffer's length: std::out_of_range without a buffer or past it.
  T& operator[](int i) { return buffer_[Checked(i)]; }
  const T& operator[](int i) const { return buffer_[Checked(i)]; }

  void AllocateMore() {
    std::vector<T> grown(buffer_.size() + static_cast<std::size_t>(bufferIncrement_));
    if (size_ > 0) std::copy(buffer_.begin(), buffer_.end(), grown.begin());
    buffer_ = std::move(grown);
  }

  void Add(T item) {
    if (buffer_.empty() || size_ == BufferLength()) AllocateMore();
    buffer_[static_cast<std::size_t>(size_)] = std::move(item);
    ++size_;
  }

  void AddRange(std::span<const T> items) {
    const int n = static_cast<int>(items.size());
    if (n == 0) return;
    if (buffer_.empty()) {
      buffer_.assign(static_cast<std::size_t>(std::max(n, bufferIncrement_)), T{});
    } else if (size_ + n > BufferLength()) {
      std::vector<T> grown(static_cast<std::size_t>(std::max(size_ + n, BufferLength() + bufferIncrement_)));
      std::copy(buffer_.begin(), buffer_.end(), grown.begin());
      buffer_ = std::move(grown);
    }
    std::copy(items.begin(), items.end(), buffer_.begin() + size_);
    size_ += n;
  }

  void RemoveAt(int index) {
    if (index < 0 || buffer_.empty() || index >= size_) return;
    --size_;
    std::move(buffer_.begin() + index + 1, buffer_.begin() + size_ + 1, buffer_.begin() + index);
    buffer_[static_cast<std::size_t>(size_)] = T{};
  }

  // The last element, taken out; the default value when empty.
  T Pop() {
    if (buffer_.empty() || size_ == 0) return T{};
    --size_;
    T item = std::move(buffer_[static_cast<std::size_t>(size_)]);
    buffer_[static_cast<std::size_t>(size_)] = T{};
    return item;
  }

  // The last element; the default value when empty.
  T Peek() const { return size_ > 0 ? buffer_[static_cast<std::size_t>(size_ - 1)] : T{}; }

  // Size 0; the buffer and its contents stay.
  void Clear() { size_ = 0; }
  void Release() {
    buffer_ = {};
    size_ = 0;
  }

 private:
  std::size_t Checked(int i) const {
    if (i < 0 || i >= BufferLength())
      throw std::out_of_range("grow list index " + std::to_string(i) + " outside a buffer of " +
                              std::to_string(BufferLength()));
    return static_cast<std::size_t>(i);
  }

  std::vector<T> buffer_;
  int size_ = 0;
  int bufferIncrement_;
};

}  // namespace zt::gpuskinning

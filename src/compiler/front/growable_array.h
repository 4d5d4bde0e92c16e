// A growable array with the compiler's growth rule: its length starts at 1024 after a reset and
// doubles before an element is stored at an index that has reached the length minus 2. The
// length is bookkeeping; storage is taken only as elements are stored and is kept across resets,
// so a reset costs nothing and an object that compiles again allocates nothing new.
#pragma once

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

namespace kestrum {

template <typename T>
class GrowableArray {
 public:
  int Length() const { return length_; }

  // Sets the length; elements beyond the counts that use them are dead.
  void SetLength(int length) { length_ = length; }

  // Stores `value` at index `count` (the caller's count of elements in use), growing first.
  void Store(int count, T value) {
    if (count >= length_ - 2) length_ *= 2;
    const auto index = static_cast<std::size_t>(count);
    if (index < items_.size()) {
      items_[index] = std::move(value);
      return;
    }
    // The first store takes room for a typical expression at once instead of growing by steps.
    if (items_.capacity() == 0) items_.reserve(std::max<std::size_t>(kFirstRoom, index + 1));
    if (index > items_.size()) items_.resize(index);
    items_.push_back(std::move(value));
  }

  // Makes room for `n` elements from index `count` on, growing the length exactly as n calls of
  // Store would, and returns where they go; the caller then writes all n of them.
  T* Extend(int count, int n) {
    for (int i = 0; i < n; ++i) {
      if (count + i >= length_ - 2) length_ *= 2;
    }
    const std::size_t end = static_cast<std::size_t>(count) + static_cast<std::size_t>(n);
    if (end > items_.size()) {
      if (items_.capacity() == 0) items_.reserve(std::max(kFirstRoom, end));
      items_.resize(end);
    }
    return items_.data() + count;
  }

  T& operator[](int index) {
    assert(index >= 0 && static_cast<std::size_t>(index) < items_.size());
    return items_[index];
  }
  const T& operator[](int index) const {
    assert(index >= 0 && static_cast<std::size_t>(index) < items_.size());
    return items_[index];
  }

  // Contiguous storage of the elements stored so far.
  T* Data() { return items_.data(); }
  const T* Data() const { return items_.data(); }

 private:
  static constexpr std::size_t kFirstRoom = std::max<std::size_t>(16, 512 / sizeof(T));

  std::vector<T> items_;
  int length_ = 0;
};

}  // namespace kestrum

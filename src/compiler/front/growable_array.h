// A growable array with the compiler's growth rule: its length starts at 1024 after a reset and
// doubles before an element is stored at an index that has reached the length minus 2. The
// length is bookkeeping; storage is taken only as elements are stored and is kept across resets,
// so a reset costs nothing and an object that compiles again allocates nothing new.
#pragma once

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
    if (static_cast<std::size_t>(count) < items_.size()) {
      items_[count] = std::move(value);
    } else {
      items_.resize(count);
      items_.push_back(std::move(value));
    }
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
  std::vector<T> items_;
  int length_ = 0;
};

}  // namespace kestrum

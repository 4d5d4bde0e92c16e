// A growable array whose owner counts the elements in use: an element is stored at the owner's
// count and every element past it is dead. Storage grows by doubling and is kept across resets,
// so a compilation in steady state allocates nothing new; a dead element keeps its own storage
// (a name keeps its room) for the next one stored there.
#pragma once

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

namespace kestrum {

template <typename T>
class GrowableArray {
 public:
  // Stores `value` at index `count` (the caller's count of elements in use).
  void Store(int count, const T& value) { Put(count, value); }
  void Store(int count, T&& value) { Put(count, std::move(value)); }

  // Makes room for `n` elements from index `count` on and returns where they go; the caller
  // then writes all n of them.
  T* Extend(int count, int n) {
    MakeRoom(static_cast<std::size_t>(count) + static_cast<std::size_t>(n));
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
  template <typename Value>
  void Put(int count, Value&& value) {
    const auto index = static_cast<std::size_t>(count);
    MakeRoom(index + 1);
    items_[index] = std::forward<Value>(value);
  }

  static constexpr std::size_t kFirstRoom = std::max<std::size_t>(16, 512 / sizeof(T));

  // At least `size` elements, the new ones default values, made ahead by doubling so that
  // appending rarely resizes. The first room taken holds a typical expression at once.
  void MakeRoom(std::size_t size) {
    if (size <= items_.size()) return;
    items_.resize(std::max({size, 2 * items_.size(), kFirstRoom}));
  }

  std::vector<T> items_;
};

}  // namespace kestrum

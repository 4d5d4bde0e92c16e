#include "compiler/x87/low_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

namespace kestrum {
namespace {

constexpr std::size_t kSmallestBlock = 256;
constexpr std::size_t kChunkSize = std::size_t{1} << 20;
constexpr std::size_t kLargestPooled = kChunkSize / 2;
constexpr int kClassCount = std::countr_zero(kLargestPooled) - std::countr_zero(kSmallestBlock) + 1;

// One block seen through its two addresses; a data block has the same address in both.
struct Span {
  std::uint8_t* writable = nullptr;
  std::uint8_t* executable = nullptr;
};

// A released block, filed on the free list of its size class inside its own first bytes.
struct FreeBlock {
  FreeBlock* next;
  std::uint8_t* executable;
};

using MapFunction = Span (*)(std::size_t size);
using UnmapFunction = void (*)(Span span, std::size_t size);

std::size_t RoundToPages(std::size_t size) {
  static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return (std::max<std::size_t>(size, 1) + page - 1) / page * page;
}

void* MapLow(std::size_t size, int protection, int flags, int fd) {
  void* memory = mmap(nullptr, size, protection, flags | MAP_32BIT, fd, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  return memory;
}

Span MapData(std::size_t size) {
  auto* memory = static_cast<std::uint8_t*>(
      MapLow(size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1));
  return {memory, memory};
}

void UnmapData(Span span, std::size_t size) { munmap(span.writable, size); }

// One shared memory object mapped twice: written through one view, run through the other.
Span MapCode(std::size_t size) {
  const int fd = memfd_create("kestrum-code", MFD_CLOEXEC);
  if (fd < 0) throw std::bad_alloc();
  Span span;
  try {
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) throw std::bad_alloc();
    span.writable =
        static_cast<std::uint8_t*>(MapLow(size, PROT_READ | PROT_WRITE, MAP_SHARED, fd));
    span.executable =
        static_cast<std::uint8_t*>(MapLow(size, PROT_READ | PROT_EXEC, MAP_SHARED, fd));
  } catch (...) {
    if (span.writable != nullptr) munmap(span.writable, size);
    close(fd);
    throw;
  }
  close(fd);
  return span;
}

void UnmapCode(Span span, std::size_t size) {
  munmap(span.writable, size);
  munmap(span.executable, size);
}

int ClassOf(std::size_t capacity) {
  return std::countr_zero(capacity) - std::countr_zero(kSmallestBlock);
}

std::size_t ClassSize(int sizeClass) { return kSmallestBlock << sizeClass; }

// Hands out blocks of power-of-two sizes from kSmallestBlock to kLargestPooled, carved from
// chunks that are never unmapped; larger blocks are mapped and unmapped one by one.
class Pool {
 public:
  constexpr Pool(MapFunction map, UnmapFunction unmap) : map_(map), unmap_(unmap) {}

  // The capacity of the block that serves a request of `size` bytes.
  static std::size_t CapacityFor(std::size_t size) {
    if (size > kLargestPooled) return RoundToPages(size);
    return std::bit_ceil(std::max(size, kSmallestBlock));
  }

  // `capacity` is a value of CapacityFor.
  Span Take(std::size_t capacity) {
    if (capacity > kLargestPooled) return map_(capacity);
    const int sizeClass = ClassOf(capacity);
    std::lock_guard<std::mutex> lock(mutex_);
    if (FreeBlock* block = free_[sizeClass]) {
      free_[sizeClass] = block->next;
      return {reinterpret_cast<std::uint8_t*>(block), block->executable};
    }
    if (chunkLeft_ < capacity) StartChunk();
    return Carve(capacity);
  }

  void Give(Span span, std::size_t capacity) {
    if (capacity > kLargestPooled) {
      unmap_(span, capacity);
      return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    File(span, ClassOf(capacity));
  }

 private:
  void File(Span span, int sizeClass) {
    free_[sizeClass] = new (span.writable) FreeBlock{free_[sizeClass], span.executable};
  }

  Span Carve(std::size_t capacity) {
    const Span span = chunk_;
    chunk_.writable += capacity;
    chunk_.executable += capacity;
    chunkLeft_ -= capacity;
    return span;
  }

  // Files what is left of the current chunk as free blocks (every size is a multiple of the
  // smallest block, so nothing is lost) and maps a fresh chunk.
  void StartChunk() {
    const Span fresh = map_(kChunkSize);
    for (int sizeClass = kClassCount - 1; sizeClass >= 0; --sizeClass) {
      while (chunkLeft_ >= ClassSize(sizeClass)) File(Carve(ClassSize(sizeClass)), sizeClass);
    }
    chunk_ = fresh;
    chunkLeft_ = kChunkSize;
  }

  MapFunction map_;
  UnmapFunction unmap_;
  std::mutex mutex_;
  FreeBlock* free_[kClassCount] = {};
  Span chunk_;
  std::size_t chunkLeft_ = 0;
};

constinit Pool dataPool(MapData, UnmapData);
constinit Pool codePool(MapCode, UnmapCode);

// The block a thread gave back last in each pooled size class, taken again without locking: a
// compiler object that follows another on the same thread makes no locked call. A thread that
// ends gives its blocks back to the pool.
class ThreadBlocks {
 public:
  explicit ThreadBlocks(Pool& pool) : pool_(pool) {}
  ~ThreadBlocks() {
    for (int sizeClass = 0; sizeClass < kClassCount; ++sizeClass) {
      if (kept_[sizeClass].writable != nullptr) pool_.Give(kept_[sizeClass], ClassSize(sizeClass));
    }
  }
  ThreadBlocks(const ThreadBlocks&) = delete;
  ThreadBlocks& operator=(const ThreadBlocks&) = delete;

  // Nothing to do: the call makes the thread's cache, which is made on first use.
  void Prepare() {}

  // `capacity` is a value of Pool::CapacityFor.
  Span Take(std::size_t capacity) {
    if (capacity <= kLargestPooled) {
      Span& kept = kept_[ClassOf(capacity)];
      if (kept.writable != nullptr) return std::exchange(kept, Span{});
    }
    return pool_.Take(capacity);
  }

  void Give(Span span, std::size_t capacity) {
    if (capacity <= kLargestPooled) {
      Span& kept = kept_[ClassOf(capacity)];
      if (kept.writable == nullptr) {
        kept = span;
        return;
      }
    }
    pool_.Give(span, capacity);
  }

 private:
  Pool& pool_;
  Span kept_[kClassCount];
};

thread_local ThreadBlocks threadData(dataPool);
thread_local ThreadBlocks threadCode(codePool);

}  // namespace

void LowBlock::PrepareThread() {
  threadData.Prepare();
  threadCode.Prepare();
}

LowBlock::~LowBlock() { Release(); }

LowBlock::LowBlock(LowBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

LowBlock& LowBlock::operator=(LowBlock&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

void LowBlock::Resize(std::size_t size) {
  const std::size_t oldSize = size_;
  ResizeUninitialized(size);
  if (size > oldSize) std::memset(data_ + oldSize, 0, size - oldSize);
}

void LowBlock::ResizeUninitialized(std::size_t size) {
  if (size > capacity_) {
    const std::size_t capacity = Pool::CapacityFor(size);
    std::uint8_t* data = threadData.Take(capacity).writable;
    if (size_ > 0) std::memcpy(data, data_, size_);
    if (data_ != nullptr) threadData.Give({data_, data_}, capacity_);
    data_ = data;
    capacity_ = capacity;
  }
  size_ = size;
}

void LowBlock::Release() {
  if (data_ != nullptr) threadData.Give({data_, data_}, capacity_);
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
}

ExecBlock::~ExecBlock() { Release(); }

void ExecBlock::Reserve(std::size_t size) {
  if (size <= capacity_) return;
  Release();
  const std::size_t capacity = Pool::CapacityFor(size);
  const Span span = threadCode.Take(capacity);
  writable_ = span.writable;
  executable_ = span.executable;
  capacity_ = capacity;
}

void ExecBlock::Store(const std::uint8_t* code, std::size_t length) {
  if (std::memcmp(writable_, code, length) != 0) std::memcpy(writable_, code, length);
}

void ExecBlock::Release() {
  if (writable_ != nullptr) {
    threadCode.Give({writable_, const_cast<std::uint8_t*>(executable_)}, capacity_);
  }
  writable_ = nullptr;
  executable_ = nullptr;
  capacity_ = 0;
}

}  // namespace kestrum

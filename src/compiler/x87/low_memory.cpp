#include "compiler/x87/low_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace kestrum {
namespace {

std::size_t RoundToPages(std::size_t size) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return (std::max<std::size_t>(size, 1) + page - 1) / page * page;
}

void* MapLow(std::size_t size, int protection, int flags, int fd) {
  void* memory = mmap(nullptr, size, protection, flags | MAP_32BIT, fd, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  return memory;
}

}  // namespace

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
  if (size <= capacity_) {
    if (size > size_) std::memset(data_ + size_, 0, size - size_);
    size_ = size;
    return;
  }
  const std::size_t capacity = RoundToPages(size);
  auto* data = static_cast<std::uint8_t*>(
      MapLow(capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1));
  if (data_ != nullptr) std::memcpy(data, data_, size_);
  Release();
  data_ = data;
  size_ = size;
  capacity_ = capacity;
}

void LowBlock::Release() {
  if (data_ != nullptr) munmap(data_, capacity_);
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
}

ExecBlock::~ExecBlock() { Release(); }

void ExecBlock::Reserve(std::size_t size) {
  if (size <= capacity_) return;
  Release();
  const std::size_t capacity = RoundToPages(size);
  const int fd = memfd_create("kestrum-code", MFD_CLOEXEC);
  if (fd < 0) throw std::bad_alloc();
  if (ftruncate(fd, static_cast<off_t>(capacity)) != 0) {
    close(fd);
    throw std::bad_alloc();
  }
  try {
    writable_ = static_cast<std::uint8_t*>(MapLow(capacity, PROT_READ | PROT_WRITE, MAP_SHARED, fd));
    executable_ = static_cast<const std::uint8_t*>(MapLow(capacity, PROT_READ | PROT_EXEC, MAP_SHARED, fd));
  } catch (...) {
    close(fd);
    Release();
    throw;
  }
  close(fd);
  capacity_ = capacity;
}

void ExecBlock::Release() {
  if (writable_ != nullptr) munmap(writable_, capacity_);
  if (executable_ != nullptr) munmap(const_cast<std::uint8_t*>(executable_), capacity_);
  writable_ = nullptr;
  executable_ = nullptr;
  capacity_ = 0;
}

}  // namespace kestrum

// Memory that the generated code addresses with 32-bit absolute addresses: everything here lies
// below 2 GiB. Data blocks are readable and writable; code blocks are one set of pages seen
// through two views, a writable one where code is written and an executable one where it runs,
// so no page is ever writable and executable at once.
//
// Blocks come from process-wide pools: power-of-two size classes carved out of large chunks and
// kept on free lists when released, so that a compile in steady state makes no system call.
// Blocks larger than a chunk are mapped on their own and unmapped when released.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kestrum {

// A readable and writable block below 2 GiB. Move-only; returns its memory when destroyed.
class LowBlock {
 public:
  LowBlock() = default;
  ~LowBlock();
  LowBlock(LowBlock&& other) noexcept;
  LowBlock& operator=(LowBlock&& other) noexcept;
  LowBlock(const LowBlock&) = delete;
  LowBlock& operator=(const LowBlock&) = delete;

  // Sets the size to `size` bytes, keeping the first min(old, new) bytes. The block moves when
  // it has to grow beyond its capacity; bytes past the old size are zero.
  void Resize(std::size_t size);
  // Resize without clearing: bytes past the old size hold whatever the memory last held. For
  // areas that are always written before they are read.
  void ResizeUninitialized(std::size_t size);
  // Gives the memory back to the pool; the block is then empty.
  void Release();

  // Makes the calling thread's caches of data and code blocks. A thread-local object that holds
  // blocks calls it before it is complete itself, so that the caches outlive it.
  static void PrepareThread();

  std::uint8_t* Data() const { return data_; }
  std::size_t Size() const { return size_; }
  std::size_t Capacity() const { return capacity_; }
  std::uint32_t Address() const {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data_));
  }

 private:
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Executable code below 2 GiB with a separate writable view of the same pages.
class ExecBlock {
 public:
  ExecBlock() = default;
  ~ExecBlock();
  ExecBlock(const ExecBlock&) = delete;
  ExecBlock& operator=(const ExecBlock&) = delete;

  // Makes room for at least `size` bytes; the contents are not kept when the block moves.
  void Reserve(std::size_t size);
  // Gives the memory back to the pool; the block is then empty.
  void Release();
  // Puts `length` bytes of code at the start of the block (reserved before). When they equal
  // what the block holds, nothing is written: a store into code the processor has run lately
  // makes it throw away that code's decoded instructions, which costs more than a small compile,
  // and a thread that compiles the same text again gets the same bytes in the same block.
  void Store(const std::uint8_t* code, std::size_t length);

  std::uint8_t* Writable() const { return writable_; }
  const std::uint8_t* Executable() const { return executable_; }
  std::uint32_t ExecutableAddress() const {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(executable_));
  }
  std::size_t Capacity() const { return capacity_; }

 private:
  std::uint8_t* writable_ = nullptr;
  const std::uint8_t* executable_ = nullptr;
  std::size_t capacity_ = 0;
};

}  // namespace kestrum

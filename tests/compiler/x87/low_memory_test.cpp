/*
 * Checks the memory that holds compiled code and its data. It confirms that each block lies below
 * 2 GiB, that code pages are never writable and executable at once, that LowBlock keeps or zeroes
 * bytes on resize and on reuse, and that pooled memory is reused rather than mapped anew. It also
 * checks that concurrent threads never share a block. Placement and permissions are read back from
 * /proc/self/maps, so the results reflect the process's real mappings rather than the classes' own
 * accounting.
 */
#include "compiler/x87/low_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "compiler/front/compiler.h"
#include "compiler/x87/hand_assembly.h"

namespace kestrum {
namespace {

// 2^31 = 2147483648; IsLow and LowMappedBytes compare addresses against this limit.
constexpr std::uintptr_t kTwoGiB = std::uintptr_t{1} << 31;

struct Mapping {
  std::uintptr_t start;
  std::uintptr_t end;
  std::string permissions;
};

// Each maps line begins "start-end perms" with hexadecimal addresses, and only those first two
// fields are read. If the file cannot be opened, the result is empty.
std::vector<Mapping> ReadMappings() {
  std::vector<Mapping> mappings;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    std::istringstream fields(line);
    std::string range;
    Mapping mapping;
    fields >> range >> mapping.permissions;
    const std::size_t dash = range.find('-');
    mapping.start = std::stoull(range.substr(0, dash), nullptr, 16);
    mapping.end = std::stoull(range.substr(dash + 1), nullptr, 16);
    mappings.push_back(mapping);
  }
  return mappings;
}

// Returns an empty string when no mapping contains the address.
std::string PermissionsAt(const void* pointer) {
  const auto address = reinterpret_cast<std::uintptr_t>(pointer);
  for (const Mapping& mapping : ReadMappings()) {
    if (mapping.start <= address && address < mapping.end) return mapping.permissions;
  }
  return "";
}

// Bytes mapped below 2 GiB: the pools' chunks and any block mapped on its own.
std::uintptr_t LowMappedBytes() {
  // A mapping that starts below the limit is counted whole, even if it reaches past it.
  std::uintptr_t total = 0;
  for (const Mapping& mapping : ReadMappings()) {
    if (mapping.start < kTwoGiB) total += mapping.end - mapping.start;
  }
  return total;
}

// The end is compared inclusively: a block at 0x7FFFF000 of size 0x1000 ends at 0x80000000 and
// still counts as low.
bool IsLow(const void* pointer, std::size_t size) {
  return reinterpret_cast<std::uintptr_t>(pointer) + size <= kTwoGiB;
}

// A count of 0 yields true, which the resize steps with kept 0 rely on.
bool AllBytesAre(const std::uint8_t* bytes, std::size_t count, std::uint8_t value) {
  for (std::size_t i = 0; i < count; ++i) {
    if (bytes[i] != value) return false;
  }
  return true;
}

// Compiles a+b, plus `constants` extra constants so that the value area grows, and runs it.
Extended CompileAndRunSum(int constants) {
  TCompile compiler;
  compiler.SetText("", "a,b", false);
  // The constants only enlarge the value area; the result stays 2+5 = 7.
  for (int i = 0; i < constants; ++i) compiler.AddConstant(i);
  EmitPieces(compiler, kPrologue);
  EmitPieces(compiler, "@a @b dec1");
  Finish(compiler);
  SetParam(compiler, "a", 2);
  SetParam(compiler, "b", 5);
  return compiler.Run();
}

TEST(LowMemory, PutsEverythingTheCodeAddressesBelowTwoGiB) {
  TCompile compiler;
  compiler.SetText("", "a", false);
  // 200 constants force the value area to move and grow before linking, so the test checks its
  // final place.
  for (int i = 0; i < 200; ++i) compiler.AddConstant(i);  // the value area moves and grows
  EmitPieces(compiler, kPrologue);
  EmitPieces(compiler, "@a");
  Finish(compiler);
  EXPECT_TRUE(IsLow(&compiler.Area(), sizeof(RunArea)));
  const LowBlock& values = compiler.Params.ValueArea();
  EXPECT_TRUE(IsLow(values.Data(), values.Size()));
  // The 32-bit address the area reports must equal its real pointer, which holds only when that
  // pointer lies below 2^32.
  EXPECT_EQ(values.Address(), AddressOf(values.Data()));
  const ExecBlock& code = compiler.Code.Memory();
  EXPECT_TRUE(IsLow(code.Executable(), code.Capacity()));
  EXPECT_TRUE(IsLow(code.Writable(), code.Capacity()));
}

TEST(LowMemory, NeverMapsAPageWritableAndExecutable) {
  std::vector<std::unique_ptr<TCompile>> compilers;
  // loads takes the values 1, 3, 9, 27, 81 and 243, giving six compilers, each summing a loads
  // times. Keeping them alive keeps their mappings in place for the checks below.
  for (int loads = 1; loads <= 400; loads *= 3) {
    auto compiler = std::make_unique<TCompile>();
    compiler->SetText("", "a", false);
    EmitPieces(*compiler, kPrologue);
    EmitPieces(*compiler, "@a");
    for (int i = 1; i < loads; ++i) EmitPieces(*compiler, "@a dec1");
    Finish(*compiler);
    SetParam(*compiler, "a", 0.5L);
    ASSERT_EQ(compiler->Run(), 0.5L * loads);
    compilers.push_back(std::move(compiler));
  }
  for (const Mapping& mapping : ReadMappings()) {
    // In a maps permission string, position 1 is 'w' and position 2 is 'x'.
    EXPECT_FALSE(mapping.permissions[1] == 'w' && mapping.permissions[2] == 'x')
        << std::hex << mapping.start << " " << mapping.permissions;
  }
  for (const auto& compiler : compilers) {
    EXPECT_EQ(PermissionsAt(compiler->Code.Memory().Executable()).substr(0, 3), "r-x");
    EXPECT_EQ(PermissionsAt(compiler->Code.Memory().Writable()).substr(0, 3), "rw-");
  }
}

TEST(ExecBlock, ShowsWhatIsWrittenThroughItsExecutableView) {
  ExecBlock block;
  block.Reserve(100);
  ASSERT_GE(block.Capacity(), 100u);
  std::memset(block.Writable(), 0xC3, 100);
  EXPECT_TRUE(AllBytesAre(block.Executable(), 100, 0xC3));
  EXPECT_EQ(block.ExecutableAddress(), AddressOf(block.Executable()));
  const std::uint8_t* executable = block.Executable();
  // A request within the current capacity keeps the mapping, so the executable view does not move.
  block.Reserve(50);  // fits: the block stays
  EXPECT_EQ(block.Executable(), executable);
  block.Release();
  EXPECT_EQ(block.Executable(), nullptr);
  EXPECT_EQ(block.Writable(), nullptr);
  EXPECT_EQ(block.Capacity(), 0u);
}

TEST(ExecBlock, StoresCodeThatDiffersInAnyByte) {
  ExecBlock block;
  block.Reserve(64);
  std::uint8_t code[64];
  std::memset(code, 0x90, sizeof code);
  block.Store(code, sizeof code);
  EXPECT_TRUE(AllBytesAre(block.Executable(), 64, 0x90));
  // Changing the first, a middle and the last byte shows that no position is skipped when stored
  // code is compared or copied.
  for (const std::size_t changed : {std::size_t{0}, std::size_t{31}, std::size_t{63}}) {
    code[changed] = 0xC3;
    block.Store(code, sizeof code);
    EXPECT_EQ(std::memcmp(block.Executable(), code, sizeof code), 0) << "byte " << changed;
    block.Store(code, sizeof code);  // the same bytes again
    EXPECT_EQ(std::memcmp(block.Executable(), code, sizeof code), 0) << "byte " << changed;
  }
}

// Fresh objects compiling in turn get the thread's code block back; whether the new code equals
// the code it holds or differs from it in one byte, each call runs its own text.
TEST(ExecBlock, EachFreshCompileRunsItsOwnText) {
  struct Step {
    const char* text;
    long double expected;  // x = 6, y = 3
  };
  // Neighbouring steps either repeat a text or change it slightly, such as x+y followed by y+x, so
  // a reused block must never run stale code.
  const Step steps[] = {
      {"x+y", 9}, {"x+y", 9}, {"x-y", 3}, {"x-y", 3}, {"x*y", 18}, {"x+y", 9},
      {"y+x", 9}, {"x/y", 2}, {"x/y", 2}, {"sqrt(x+y)", 3}, {"x+y", 9},
  };
  for (const Step& step : steps) {
    TCompile compiler;
    ASSERT_TRUE(compiler.SetText(step.text, "", true)) << step.text;
    SetParam(compiler, "x", 6);
    SetParam(compiler, "y", 3);
    EXPECT_EQ(compiler.Run(), step.expected) << step.text;
  }
}

struct ResizeStep {
  std::size_t size;
  std::size_t kept;  // leading bytes that must still hold the pattern; the rest must be zero
};

// Tracing the first steps: 1000 bytes start at zero; shrinking to 100 keeps the pattern; growing
// back to 1000 must show the 100 patterned bytes followed by 900 zeros, even though those bytes
// were patterned before the shrink.
TEST(LowBlock, KeepsItsContentsAndZeroesWhatItGains) {
  // 3 MiB is larger than any pooled block and gets a mapping of its own.
  const ResizeStep steps[] = {
      {1000, 0}, {100, 100}, {1000, 100}, {5000, 1000}, {3 << 20, 5000}, {700, 700}, {2000, 700},
  };
  LowBlock block;
  std::size_t patterned = 0;
  for (const ResizeStep& step : steps) {
    block.Resize(step.size);
    ASSERT_EQ(block.Size(), step.size);
    ASSERT_GE(block.Capacity(), step.size);
    EXPECT_TRUE(IsLow(block.Data(), block.Size()));
    EXPECT_TRUE(AllBytesAre(block.Data(), step.kept, 0x5A)) << step.size;
    EXPECT_TRUE(AllBytesAre(block.Data() + step.kept, step.size - step.kept, 0)) << step.size;
    std::memset(block.Data(), 0x5A, step.size);
    patterned = step.size;
  }
  LowBlock moved(std::move(block));
  // A moved-from block holds no memory.
  EXPECT_EQ(block.Data(), nullptr);
  EXPECT_EQ(moved.Size(), patterned);
  EXPECT_TRUE(AllBytesAre(moved.Data(), patterned, 0x5A));
}

TEST(LowBlock, KeepsItsContentsWhenResizedWithoutClearing) {
  LowBlock block;
  block.Resize(100);
  std::memset(block.Data(), 0x5A, 100);
  // ResizeUninitialized guarantees only the old bytes, so the check covers the first 100 and no
  // further.
  block.ResizeUninitialized(5000);  // beyond the first block: the contents move
  EXPECT_EQ(block.Size(), 5000u);
  EXPECT_TRUE(IsLow(block.Data(), block.Size()));
  EXPECT_TRUE(AllBytesAre(block.Data(), 100, 0x5A));
  block.ResizeUninitialized(50);
  EXPECT_EQ(block.Size(), 50u);
  EXPECT_TRUE(AllBytesAre(block.Data(), 50, 0x5A));
}

// A block handed out again shows none of what its previous owner wrote.
TEST(LowBlock, ComesBackFromThePoolZeroed) {
  // The inner block is destroyed at the end of its scope, and whatever block second receives must
  // read as all zero.
  for (std::size_t size : {1024u, 65536u}) {
    {
      LowBlock first;
      first.Resize(size);
      std::memset(first.Data(), 0xAB, size);
    }
    LowBlock second;
    second.Resize(size);
    EXPECT_TRUE(AllBytesAre(second.Data(), size, 0)) << size;
  }
}

TEST(LowMemory, ReusesPooledMemoryAcrossCompiles) {
  // A first compile with 300 constants and one 2 MiB block fill the pools before the baseline is
  // measured.
  ASSERT_EQ(CompileAndRunSum(300), 7);
  {
    LowBlock large;
    large.Resize(2 << 20);
  }
  const std::uintptr_t before = LowMappedBytes();
  for (int cycle = 0; cycle < 1000; ++cycle) {
    // Every fourth cycle uses 300 constants and every hundredth also takes a 2 MiB block; the
    // total mapped below 2 GiB must end where it started.
    ASSERT_EQ(CompileAndRunSum(cycle % 4 == 0 ? 300 : 0), 7) << cycle;
    if (cycle % 100 == 0) {
      LowBlock large;
      large.Resize(2 << 20);
    }
  }
  EXPECT_EQ(LowMappedBytes(), before);
}

// Blocks taken and given back by several threads at once are never handed out twice.
TEST(LowMemory, HandsOutEachBlockToOneOwnerAcrossThreads) {
  // Each thread writes its own mark, 1 to 4, then yields. A block handed to two owners would show
  // another thread's mark. Every third size is 70000 and the others range from 300 to 1299.
  constexpr int kThreads = 4;
  std::vector<std::thread> threads;
  // Each thread increments only its own element, so the counters need no lock.
  std::vector<int> failures(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &failures] {
      const auto mark = static_cast<std::uint8_t>(t + 1);
      for (int i = 0; i < 2000; ++i) {
        LowBlock data;
        ExecBlock code;
        const std::size_t size = (i % 3 == 0) ? 70000 : 300 + i % 1000;
        data.Resize(size);
        code.Reserve(size / 2);
        std::memset(data.Data(), mark, size);
        std::memset(code.Writable(), mark, size / 2);
        std::this_thread::yield();
        if (!AllBytesAre(data.Data(), size, mark) ||
            !AllBytesAre(code.Executable(), size / 2, mark)) {
          ++failures[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << t;
}

}  // namespace
}  // namespace kestrum

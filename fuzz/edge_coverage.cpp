// edge_coverage: how a program of the fuzz build tells AFL++ which way each run went.
//
// With -fsanitize-coverage=trace-pc, GCC calls __sanitizer_cov_trace_pc at the start of every
// basic block of our code. Each call hands the block's place to AFL++'s run-time, which counts the
// edge from the block before in the map that afl-fuzz reads after the run. The place is taken from
// the start of the program, so a block keeps its number wherever the program is loaded.

#include <cstdint>

extern "C" {
// AFL++'s run-time (afl-compiler-rt.o): counts the edge from the last block to this one.
void __afl_trace(std::uint32_t block);
// The linker's name for the program's first byte.
extern const char __executable_start[];
}

// Neither marked by GCC (it would call itself) nor checked by the sanitizers: it runs for every
// block, and it reads no memory of the program.
extern "C" __attribute__((no_sanitize_coverage, no_sanitize("address", "undefined"))) void
__sanitizer_cov_trace_pc()
{
    const auto place =
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)) -
            reinterpret_cast<std::uintptr_t>(__executable_start));
    // Knuth's multiplicative hash spreads the places over the 64 KiB of AFL's map.
    __afl_trace(place * 2654435761U >> 16);
}

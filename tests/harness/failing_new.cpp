// A nothrow operator new that a test can tell to fail, linked only into the test builds
// (test-bin/NAME.failing_new).
//
// DEMOS_FAIL_NEW=N makes the N-th nothrow allocation of the run (counted from 1) yield a null
// pointer, as a machine out of memory would; every other allocation succeeds. Only the
// nothrow forms are replaced: those are the ones the programs test for null, and the library's
// own allocations keep working. When DEMOS_FAIL_NEW_LOG names a file, the failure is noted
// there, so a sweep over N can tell when a run no longer reaches a failing allocation.

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

long allocation_to_fail()
{
    static const long chosen = [] {
        const char* setting = std::getenv("DEMOS_FAIL_NEW");
        return setting ? std::strtol(setting, nullptr, 10) : 0L;
    }();
    return chosen;
}

// True when this nothrow allocation is the one chosen to fail.
bool this_allocation_fails()
{
    static long allocations_made = 0;
    ++allocations_made;
    if (allocations_made != allocation_to_fail())
        return false;
    if (const char* log_name = std::getenv("DEMOS_FAIL_NEW_LOG")) {
        if (std::FILE* log = std::fopen(log_name, "a")) {
            std::fprintf(log, "failed nothrow allocation %ld\n", allocations_made);
            std::fclose(log);
        }
    }
    return true;
}

} // namespace

// The memory comes from the ordinary operator new, so the ordinary delete releases it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (this_allocation_fails())
        return nullptr;
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    if (this_allocation_fails())
        return nullptr;
    try {
        return ::operator new[](size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

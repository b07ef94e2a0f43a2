// sort_pass: one pass of the sorting methods of sort_methods.h, each at its largest size: it
// copies a fresh stretch of the random ints into the array, sorts it, and prints the method's
// name and the wall-clock time of the sort in ns per element, a line each. It is built for
// Linux and for the web, so that web_bench can set the web build's times beside the native
// ones, pass by pass.

#include "sort_methods.h"

#include <chrono>
#include <cstdio>

int main()
{
    const std::vector<int>& data = random_ints();
    std::size_t start = 0;
    for (const Method& method : methods) {
        const int count = 1 << method.largest_size_log2;
        IntArray array(count);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(start), count, begin_of(array));
        start = start + 2 * static_cast<std::size_t>(count) <= data.size() ? start + count : 0;
        const auto began = std::chrono::steady_clock::now();
        method.sort(array);
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - began;
        if (!std::is_sorted(begin_of(array) + 1, end_of(array))) {
            std::fprintf(stderr, "sort_pass: %s left the array unsorted\n", method.name);
            return 1;
        }
        std::printf("%s %.3f\n", method.name, took.count() / count);
    }
    return 0;
}

// Preloaded into a run of disk_streams, this makes every opening of disk_streams.out for
// appending fail, as a file would that can be created but not appended to. Linux has no such
// file, so error 40 is reached this way.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>

namespace {

bool is_the_report(const char* name)
{
    const char* report = "disk_streams.out";
    std::size_t name_length = std::strlen(name);
    std::size_t report_length = std::strlen(report);
    return name_length >= report_length && std::strcmp(name + name_length - report_length, report) == 0;
}

} // namespace

// The C++ library opens its file streams with fopen64; mode "a" is an opening for appending.
extern "C" std::FILE* fopen64(const char* name, const char* mode)
{
    using Fopen = std::FILE* (*)(const char*, const char*);
    static Fopen real_fopen64 = reinterpret_cast<Fopen>(dlsym(RTLD_NEXT, "fopen64"));
    if (mode[0] == 'a' && is_the_report(name)) {
        errno = EACCES;
        return nullptr;
    }
    return real_fopen64(name, mode);
}

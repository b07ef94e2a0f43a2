#ifndef RTL_TESTS_FILE_SIZE_LIMIT_H
#define RTL_TESTS_FILE_SIZE_LIMIT_H

// A limit of the size of files, for the tests of a write that fails half done (POSIX only).

#include <csignal>
#include <sys/resource.h>

// While it lives, no file of this process may grow past the given length: a write across it is
// taken only in part, and the next one fails, as on a disk that fills up. A program that this
// process starts meanwhile keeps the limit.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit limited = before;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
        signal_before = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, signal_before);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before {};
    void (*signal_before)(int) = SIG_DFL;
};

#endif

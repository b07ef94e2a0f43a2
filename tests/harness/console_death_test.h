#ifndef CONSOLE_DEATH_TEST_H
#define CONSOLE_DEATH_TEST_H

// The console programs print their failures on standard output, and end the process. A death
// test reads the error stream of the dying statement, so ON_STDERR runs the statement with its
// standard output sent to the error stream, where EXPECT_EXIT can match the message.

#include <gtest/gtest.h>
#include <unistd.h>

// A death test needs a process to die in, which a WebAssembly program under Node has not: there
// each test that holds one is skipped at its first death test. The statement and the message
// are still compiled, never run, and what the test adds to the assertion's message goes nowhere.
#if !GTEST_HAS_DEATH_TEST
#define EXPECT_EXIT(statement, predicate, matcher)                                                           \
    if (true) {                                                                                              \
        GTEST_SKIP() << "a death test needs a process of its own, which this platform does not make";        \
    } else if (static_cast<void>(matcher), true) {                                                           \
        statement;                                                                                           \
    } else                                                                                                   \
        ::testing::Message()
#endif

#define ON_STDERR(statement)                                                                                 \
    do {                                                                                                     \
        dup2(2, 1);                                                                                          \
        statement;                                                                                           \
    } while (false)

#endif

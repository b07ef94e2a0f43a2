#ifndef CONSOLE_DEATH_TEST_H
#define CONSOLE_DEATH_TEST_H

// The console programs print their failures on standard output, and end the process. A death
// test reads the error stream of the dying statement, so ON_STDERR runs the statement with its
// standard output sent to the error stream, where EXPECT_EXIT can match the message.

#include <unistd.h>

#define ON_STDERR(statement)                                                                                 \
    do {                                                                                                     \
        dup2(2, 1);                                                                                          \
        statement;                                                                                           \
    } while (false)

#endif

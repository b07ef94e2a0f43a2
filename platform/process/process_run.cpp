/*
 * Builds the time-limit message that the POSIX and Windows runs share.
 */
#include "process/process_run.h"

std::string time_limit_passed(const Command& command)
{
    return "the program did not end within " + std::to_string(command.time_limit.count()) + " s";
}

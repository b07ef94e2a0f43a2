/*
 * Runs an X server and programs as child processes and finds their windows by caption. A session
 * goes from start_xvfb through use_display to start, because a child gets the environment as it is
 * when forked. After that, find_window looks once per call, so a caller repeats it until the
 * window is there, and wait_for_exit or stop collects the child.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace x_session {

namespace {

using Clock = std::chrono::steady_clock;

std::string window_name(Display* display, ::Window window)
{
    Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8_string = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, left;
    unsigned char* data = nullptr;
    std::string name;
    // The length counts 32-bit units, so at most 1024 * 4 = 4096 bytes of the name are read.
    if (XGetWindowProperty(display, window, net_wm_name, 0, 1024, False, utf8_string, &type, &format, &count,
            &left, &data) == Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return name;
}

} // namespace

bool on_path(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((folder + "/").append(program).c_str(), X_OK) == 0)
            return true;
    return false;
}

void use_display(const std::string& display)
{
    ::setenv("DISPLAY", display.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
}

pid_t start(const std::vector<std::string>& command, bool quiet)
{
    pid_t child = ::fork();
    // The parent returns here, with -1 if fork failed; the rest runs in the child.
    if (child != 0)
        return child;
    if (quiet) {
        int nothing = ::open("/dev/null", O_WRONLY);
        if (nothing >= 0)
            ::dup2(nothing, STDERR_FILENO);
    }
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    ::execvp(arguments[0], arguments.data());
    // Reached only when execvp fails. _exit then skips the exit handlers and unwritten output
    // copied from the parent, and wait_for_exit reports 127.
    std::perror(arguments[0]);
    ::_exit(127);
}

std::optional<std::string> start_xvfb(pid_t& server, bool quiet)
{
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
        return std::nullopt;
    // Xvfb inherits the pipe's write end and writes its display number and a newline there once it
    // is ready.
    server = start({"Xvfb", "-displayfd", std::to_string(pipe_ends[1]), "-screen", "0", "1024x768x24",
                       "-nolisten", "tcp"},
        quiet);
    ::close(pipe_ends[1]);
    // With the parent's copy of the write end closed, read returns 0 if Xvfb dies, which ends the
    // loop early.
    std::string number;
    pollfd ready {pipe_ends[0], POLLIN, 0};
    char c;
    while (::poll(&ready, 1, 10000) > 0 && ::read(pipe_ends[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(pipe_ends[0]);
    // server is already set here, so the caller still has to stop it.
    if (number.empty())
        return std::nullopt;
    return ":" + number;
}

::Window find_window(Display* display, const std::string& caption)
{
    ::Window root = DefaultRootWindow(display), parent;
    ::Window* children = nullptr;
    unsigned int count = 0;
    ::Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    // Only direct children of the root are searched, not windows nested inside them.
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            window_name(display, children[i]) == caption)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

std::optional<int> wait_for_exit(pid_t child, std::chrono::milliseconds timeout)
{
    auto deadline = Clock::now() + timeout;
    for (;;) { // asks once at least, also with no time to wait
        int status;
        // This collects the child, so its status can be had only once. A child ended by SIGTERM
        // (15) gives 128 + 15 = 143.
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void stop(pid_t child)
{
    ::kill(child, SIGTERM);
    // The test is for a value being present, so an exit code of 0 also counts as ended.
    if (!wait_for_exit(child, std::chrono::seconds(5))) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
}

} // namespace x_session

// A smoke test of a windowed program under a real X server.
//
//   xvfb_smoke CAPTION KEYS PROGRAM [ARGUMENT...]
//
// Starts Xvfb on a free display, starts PROGRAM on it, waits until a window with CAPTION is on
// screen, types KEYS into it (key names joined by commas, such as Tab,Tab,space), and waits
// for the program to end. Passes when it ends by itself with exit code 0. Prints how long the
// window took to appear. Exits with 77, which CTest counts as skipped, when there is no Xvfb.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int skipped = 77;
constexpr auto window_timeout = std::chrono::seconds(30);
constexpr auto exit_timeout = std::chrono::seconds(15);

bool on_path(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((folder + "/").append(program).c_str(), X_OK) == 0)
            return true;
    return false;
}

pid_t start(const std::vector<std::string>& command)
{
    pid_t child = ::fork();
    if (child != 0)
        return child;
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    ::execvp(arguments[0], arguments.data());
    std::perror(arguments[0]);
    ::_exit(127);
}

// Starts Xvfb and returns the display it chose, as ":N".
std::optional<std::string> start_xvfb(pid_t& server)
{
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
        return std::nullopt;
    server = start({"Xvfb", "-displayfd", std::to_string(pipe_ends[1]), "-screen", "0", "1024x768x24",
        "-nolisten", "tcp"});
    ::close(pipe_ends[1]);
    std::string number;
    pollfd ready {pipe_ends[0], POLLIN, 0};
    char c;
    while (::poll(&ready, 1, 10000) > 0 && ::read(pipe_ends[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(pipe_ends[0]);
    if (number.empty())
        return std::nullopt;
    return ":" + number;
}

std::string window_name(Display* display, ::Window window)
{
    Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8_string = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, left;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, net_wm_name, 0, 1024, False, utf8_string, &type, &format, &count,
            &left, &data) == Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return name;
}

// The viewable top-level window with the caption, if there is one yet.
::Window find_window(Display* display, const std::string& caption)
{
    ::Window root = DefaultRootWindow(display), parent;
    ::Window* children = nullptr;
    unsigned int count = 0;
    ::Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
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

void send_key(Display* display, ::Window window, const std::string& key_name)
{
    XKeyEvent event {};
    event.display = display;
    event.window = window;
    event.root = DefaultRootWindow(display);
    event.same_screen = True;
    event.time = CurrentTime;
    event.keycode = XKeysymToKeycode(display, XStringToKeysym(key_name.c_str()));
    for (int type : {KeyPress, KeyRelease}) {
        event.type = type;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
            reinterpret_cast<XEvent*>(&event));
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::optional<int> wait_for_exit(pid_t child, std::chrono::seconds timeout)
{
    auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        int status;
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

void stop(pid_t child)
{
    ::kill(child, SIGTERM);
    if (!wait_for_exit(child, std::chrono::seconds(5))) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
}

int run_smoke_test(
    const std::string& caption, const std::string& keys, const std::vector<std::string>& command)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::printf("cannot connect to the X server\n");
        return 1;
    }
    auto started = Clock::now();
    pid_t program = start(command);
    ::Window window = 0;
    while (!(window = find_window(display, caption)) && Clock::now() - started < window_timeout) {
        if (auto ended = wait_for_exit(program, std::chrono::seconds(0))) {
            std::printf("%s ended with %d before its window appeared\n", command[0].c_str(), *ended);
            XCloseDisplay(display);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!window) {
        std::printf("no window \"%s\" appeared\n", caption.c_str());
        stop(program);
        XCloseDisplay(display);
        return 1;
    }
    auto shown_after = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    std::printf(
        "window \"%s\" shown after %lld ms\n", caption.c_str(), static_cast<long long>(shown_after.count()));

    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let the program take the focus
    std::stringstream names(keys);
    for (std::string key; std::getline(names, key, ',');)
        send_key(display, window, key);
    XCloseDisplay(display);

    auto exit_code = wait_for_exit(program, exit_timeout);
    if (!exit_code) {
        std::printf("the program did not end after the keys %s\n", keys.c_str());
        stop(program);
        return 1;
    }
    std::printf("the program ended with exit code %d\n", *exit_code);
    return *exit_code == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::printf("usage: xvfb_smoke CAPTION KEYS PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    if (!on_path("Xvfb")) {
        std::printf("Xvfb is not installed: the smoke test is skipped\n");
        return skipped;
    }
    pid_t server = 0;
    std::optional<std::string> display = start_xvfb(server);
    if (!display) {
        std::printf("Xvfb did not start\n");
        if (server > 0)
            stop(server);
        return 1;
    }
    ::setenv("DISPLAY", display->c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = run_smoke_test(argv[1], argv[2], std::vector<std::string>(argv + 3, argv + argc));
    stop(server);
    return result;
}

// A smoke test of a windowed program under a real X server.
//
//   xvfb_smoke CAPTION KEYS PROGRAM [ARGUMENT...]
//
// Starts Xvfb on a free display, starts PROGRAM on it, waits until a window with CAPTION is on
// screen, types KEYS into it (key names joined by commas, such as Tab,Tab,space), and waits
// for the program to end. Passes when it ends by itself with exit code 0. Prints how long the
// window took to appear. Exits with 77, which CTest counts as skipped, when there is no Xvfb.

#include "x_session.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace x_session;
using Clock = std::chrono::steady_clock;
constexpr int skipped = 77;
constexpr auto window_timeout = std::chrono::seconds(30);
constexpr auto exit_timeout = std::chrono::seconds(15);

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
    use_display(*display);
    int result = run_smoke_test(argv[1], argv[2], std::vector<std::string>(argv + 3, argv + argc));
    stop(server);
    return result;
}

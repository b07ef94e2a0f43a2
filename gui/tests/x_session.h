#ifndef X_SESSION_H
#define X_SESSION_H

// What the tests and benchmarks of the windowed programs do under a real X server: start Xvfb,
// start a program on it, find its window, and end the program.

#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace x_session {

// Whether PROGRAM is an executable in a folder of the PATH.
bool on_path(const std::string& program);

// Starts the command, found on the PATH; returns its process. A quiet command's stderr goes to
// /dev/null.
pid_t start(const std::vector<std::string>& command, bool quiet = false);

// Starts Xvfb and returns the display it chose, as ":N".
std::optional<std::string> start_xvfb(pid_t& server, bool quiet = false);

// Points the programs started from here at the display, through Qt's X11 platform.
void use_display(const std::string& display);

// The viewable top-level window with the caption, if there is one yet.
::Window find_window(Display* display, const std::string& caption);

// The child's exit code (128 + the signal that ended it), once it ends within the timeout.
std::optional<int> wait_for_exit(pid_t child, std::chrono::milliseconds timeout);

// Ends the child: asks it to, and kills it when it does not.
void stop(pid_t child);

} // namespace x_session

#endif

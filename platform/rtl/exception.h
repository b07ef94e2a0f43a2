#ifndef RTL_EXCEPTION_H
#define RTL_EXCEPTION_H

#include <stdexcept>
#include <string>

namespace rtl {

// The base class of the run-time library's exceptions: it carries the message a user sees.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) { }
};

// A failed file operation. The message names the operation, the file and the system's reason;
// error_code() is the system's error number.
class EInOutError : public Exception {
public:
    EInOutError(const std::string& operation, const std::string& file_name, int error_code);
    EInOutError(const std::string& operation, const std::string& file_name, const std::string& reason);
    int error_code() const { return code; }

private:
    int code;
};

} // namespace rtl

#endif

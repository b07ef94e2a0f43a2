#include "process/process_run.h"

#include <algorithm>
#include <cwchar>
#include <windows.h>

namespace {

// A handle closed when it goes.
class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) { }
    ~OwnedHandle()
    {
        if (valid())
            CloseHandle(handle_);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// A file opened for the child to inherit as one of its standard streams.
HANDLE open_for_child(const fs::path& path, DWORD access, DWORD creation)
{
    SECURITY_ATTRIBUTES inherited {sizeof inherited, nullptr, TRUE};
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        &inherited, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The words are UTF-8, as GCC's std::filesystem gives paths as narrow strings on Windows.
std::wstring wide(const std::string& text)
{
    if (text.empty())
        return {};
    int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
    return result;
}

// One word of a command line, written so that the C library's start-up of the program splits
// it out again as it was: in double quotes when it is empty or holds a blank or a quote, a quote
// inside it escaped, and each backslash doubled where a quote follows it.
std::wstring quoted(const std::wstring& word)
{
    if (!word.empty() && word.find_first_of(L" \t\"") == std::wstring::npos)
        return word;
    std::wstring result = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        result.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        result += c;
        backslashes = 0;
    }
    result.append(2 * backslashes, L'\\');
    return result + L'"';
}

std::wstring command_line(const std::vector<std::string>& words)
{
    std::wstring line;
    for (const std::string& word : words)
        line += (line.empty() ? L"" : L" ") + quoted(wide(word));
    return line;
}

// The name of a setting NAME=value. The hidden settings of the drives' folders start with '='
// ("=C:=C:\\work"), so the name's own '=' is looked for after the first character.
std::wstring name_of(const std::wstring& setting)
{
    return setting.substr(0, setting.find(L'=', 1));
}

// Windows takes names of settings without regard to case.
bool name_before(const std::wstring& a, const std::wstring& b)
{
    return _wcsicmp(name_of(a).c_str(), name_of(b).c_str()) < 0;
}

bool same_name(const std::wstring& a, const std::wstring& b)
{
    return _wcsicmp(name_of(a).c_str(), name_of(b).c_str()) == 0;
}

// This process's environment with the command's settings put in, as CreateProcessW takes it:
// each setting ended by a null, sorted by name, and one more null at the end.
std::wstring environment_block(const std::vector<std::string>& settings)
{
    std::vector<std::wstring> entries;
    wchar_t* inherited = GetEnvironmentStringsW();
    for (const wchar_t* entry = inherited; *entry; entry += std::wcslen(entry) + 1)
        entries.emplace_back(entry);
    FreeEnvironmentStringsW(inherited);
    for (const std::string& setting : settings) {
        std::wstring added = wide(setting);
        std::erase_if(entries, [&](const std::wstring& entry) { return same_name(entry, added); });
        entries.push_back(added);
    }
    std::sort(entries.begin(), entries.end(), name_before);
    std::wstring block;
    for (const std::wstring& entry : entries)
        block += entry + L'\0';
    return block + L'\0';
}

} // namespace

std::string Ending::described() const
{
    return "exit code " + std::to_string(exit_status);
}

Ending run_with_files(const Command& command, const fs::path& stdin_file, const fs::path& stdout_file,
    const fs::path& stderr_file)
{
    OwnedHandle in(open_for_child(stdin_file, GENERIC_READ, OPEN_EXISTING));
    OwnedHandle out(open_for_child(stdout_file, GENERIC_WRITE, CREATE_ALWAYS));
    OwnedHandle err(open_for_child(stderr_file, GENERIC_WRITE, CREATE_ALWAYS));
    std::error_code unused;
    if (!in.valid() || !out.valid() || !err.valid() || !fs::is_directory(command.work_dir, unused))
        return {125, 0};

    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.get();
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    std::wstring line = command_line(command.words);
    std::wstring environment = environment_block(command.environment);
    PROCESS_INFORMATION started {};
    if (command.words.empty() ||
        !CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
            environment.data(), command.work_dir.c_str(), &startup, &started))
        return {126, 0};
    OwnedHandle process(started.hProcess);
    OwnedHandle thread(started.hThread);

    auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(command.time_limit);
    if (WaitForSingleObject(process.get(), static_cast<DWORD>(limit.count())) == WAIT_TIMEOUT) {
        TerminateProcess(process.get(), 1);
        WaitForSingleObject(process.get(), INFINITE);
        throw RunError(time_limit_passed(command));
    }
    DWORD exit_code = 0;
    GetExitCodeProcess(process.get(), &exit_code);
    return {static_cast<int>(exit_code), 0};
}

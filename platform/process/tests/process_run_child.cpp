// The program that process_run_test runs. It prints each of its arguments followed by a bar,
// then the setting PROCESS_RUN_TEST and its working directory on lines of their own, copies its
// standard input to standard error, and ends with exit status 3. Given the one argument "wait",
// it waits a minute instead.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "wait") {
        std::this_thread::sleep_for(std::chrono::minutes(1));
        return 0;
    }
    for (int i = 1; i < argc; ++i)
        std::cout << argv[i] << '|';
    const char* setting = std::getenv("PROCESS_RUN_TEST");
    std::cout << '\n' << (setting ? setting : "(not set)") << '\n';
    std::cout << std::filesystem::current_path().string() << '\n';
    for (char c; std::cin.get(c);)
        std::cerr << c;
    return 3;
}

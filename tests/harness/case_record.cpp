// case_runner record: a case's expected output, written from a run.
//
//   case_runner record PROGRAM CASE_DIR PROGRAM_DIR
//       Runs PROGRAM on the case's input as test does, and writes what it printed, its exit code
//       and the files it wrote into the case as the expected output.

#include "case_runner.h"
#include "codepage/cp1251_codec.h"
#include "file_view.h"

#include <iostream>
namespace {

// Keeps what a program wrote as an expected file: as UTF-8 text at path, or, when it is not a
// text, as its exact bytes at path.raw.
void store_expected(const Entry& entry, const fs::path& path)
{
    fs::remove(path);
    fs::remove(path.string() + ".raw");
    fs::create_directories(path.parent_path());
    if (entry.is_link)
        fs::create_symlink(entry.content, path);
    else if (looks_like_text(entry.content))
        write_bytes(path, cp1251::to_utf8(entry.content));
    else
        write_bytes(path.string() + ".raw", entry.content);
}

} // namespace

int record_case(const fs::path& program, const fs::path& case_dir, const fs::path& program_dir)
{
    if (fs::exists(case_dir / "preload"))
        throw CaseError(case_dir.string() +
            " runs with a preloaded library, which only its test sets up: "
            "write its expected output by hand");
    Scratch scratch;
    fs::path seeded_from = seed_dir(case_dir, program_dir);
    seed(seeded_from, scratch.work());
    int status =
        run_case(program, case_dir, program_dir, scratch.work(), scratch / "stdout", scratch / "stderr");
    Snapshot seeded = snapshot(seeded_from);
    Snapshot written;
    for (const auto& [name, entry] : snapshot(scratch.work())) {
        auto before = seeded.find(name);
        if (before != seeded.end() && before->second == entry)
            continue;
        if (entry.large)
            throw CaseError("the run wrote " + name + ", which is too large to keep in a case: over " +
                std::to_string(whole_file_limit >> 20) + " MiB");
        written[name] = entry;
    }

    fs::create_directories(case_dir);
    std::string out = read_bytes(scratch / "stdout");
    fs::remove(case_dir / "stdout");
    fs::remove(case_dir / "stdout.raw");
    if (!out.empty())
        store_expected({false, out}, case_dir / "stdout");
    fs::remove(case_dir / "exit_code");
    if (status != 0)
        write_bytes(case_dir / "exit_code", std::to_string(status) + "\n");
    fs::remove_all(case_dir / "after");
    for (const auto& [name, entry] : written)
        store_expected(entry, case_dir / "after" / name);

    std::cout << "Recorded " << case_dir.string() << " (exit code " << status
              << "). Read it through before you keep it:\n";
    for (const auto& [name, entry] : snapshot(case_dir))
        std::cout << "  " << name << '\n';
    std::string err = read_bytes(scratch / "stderr");
    if (err.empty())
        return 0;
    std::cout << "The program wrote to its standard error stream, which a case expects empty:\n" << err;
    return 1;
}

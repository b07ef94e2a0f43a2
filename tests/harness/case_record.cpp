// case_runner record: a case's expected output, written from a run.
//
//   case_runner record PROGRAM CASE_DIR PROGRAM_DIR
//       Runs PROGRAM on the case's input as test does, and writes what it printed, its exit code
//       and the files it wrote into the case as the expected output; for a Windows build
//       (DEMOS_PLATFORM=windows), into the case's windows/ folder.

#include "case_runner.h"
#include "codepage/cp1251_codec.h"
#include "file_view.h"

#include <iostream>
#include <optional>
namespace {

// A text as a case keeps it: with LF line ends where the programs under test end their lines
// with CR LF; nothing when it has a line end that is not CR LF there, as the case could not
// give those bytes back.
std::optional<std::string> kept_text(const std::string& bytes)
{
    if (!crlf_line_ends())
        return bytes;
    std::string kept;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        bool line_end_follows = bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n';
        if (bytes[at] == '\n' && (at == 0 || bytes[at - 1] != '\r'))
            return std::nullopt;
        if (!line_end_follows)
            kept += bytes[at];
    }
    return kept;
}

// Keeps what a program wrote as an expected file: as UTF-8 text at path, or, when it is not a
// text, as its exact bytes at path.raw.
void store_expected(const Entry& entry, const fs::path& path)
{
    fs::remove(path);
    fs::remove(path.string() + ".raw");
    fs::create_directories(path.parent_path());
    std::optional<std::string> text = kept_text(entry.content);
    if (entry.is_link)
        fs::create_symlink(entry.content, path);
    else if (looks_like_text(entry.content) && text)
        write_bytes(path, cp1251::to_utf8(*text));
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

    // A Windows build's run is kept in windows/, which stands in for all the case expects.
    const fs::path into = on_windows() ? case_dir / "windows" : case_dir;
    fs::create_directories(into);
    std::string out = read_bytes(scratch / "stdout");
    fs::remove(into / "stdout");
    fs::remove(into / "stdout.raw");
    if (!out.empty())
        store_expected({false, out}, into / "stdout");
    fs::remove(into / "exit_code");
    if (status != 0)
        write_bytes(into / "exit_code", std::to_string(status) + "\n");
    fs::remove_all(into / "after");
    for (const auto& [name, entry] : written)
        store_expected(entry, into / "after" / name);
    if (into != case_dir && fs::exists(case_dir / "absent"))
        fs::copy_file(case_dir / "absent", into / "absent", fs::copy_options::overwrite_existing);

    std::cout << "Recorded " << into.string() << " (exit code " << status
              << "). Read it through before you keep it:\n";
    for (const auto& [name, entry] : snapshot(into))
        std::cout << "  " << name << '\n';
    std::string err = read_bytes(scratch / "stderr");
    if (err.empty())
        return 0;
    std::cout << "The program wrote to its standard error stream, which a case expects empty:\n" << err;
    return 1;
}

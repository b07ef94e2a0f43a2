// case_runner failures: the failure table of a program's README against its cases.
//
//   case_runner failures PROGRAM_DIR [SHARED_CODE]...
//       Checks that the failure table in PROGRAM_DIR/README.md names every case that ends with a
//       failure, in the row of its exit code; a SHARED_CODE is one that every program has.

#include "case_runner.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <sstream>
namespace {

// The numbers of a table row's first cell ("30, 40"), or none when it holds something else.
std::vector<int> codes_of_cell(const std::string& cell)
{
    std::vector<int> codes;
    std::istringstream in(cell);
    for (std::string word; in >> word;) {
        if (word.ends_with(','))
            word.pop_back();
        if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos)
            return {};
        codes.push_back(std::stoi(word));
    }
    return codes;
}

// The case names of a table row's last cell: the words in backquotes that are plain names.
std::vector<std::string> cases_of_cell(const std::string& cell)
{
    std::vector<std::string> names;
    for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
        std::size_t close = cell.find('`', open + 1);
        if (close == std::string::npos)
            break;
        std::string name = cell.substr(open + 1, close - open - 1);
        if (!name.empty() &&
            name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos)
            names.push_back(name);
        open = close + 1;
    }
    return names;
}

std::vector<std::string> cells_of(const std::string& row)
{
    std::vector<std::string> cells;
    std::size_t at = 1;
    for (std::size_t bar = row.find('|', at); bar != std::string::npos; bar = row.find('|', at)) {
        cells.push_back(row.substr(at, bar - at));
        at = bar + 1;
    }
    return cells;
}

// The exit codes other than 0 that a case expects, on Linux and, from its windows/ folder, on
// Windows: the README is the same on both.
std::vector<int> failure_codes_of(const fs::path& case_dir)
{
    std::vector<int> codes;
    for (const fs::path& expected : {case_dir, case_dir / "windows"}) {
        int status = std::stoi(read_optional(expected / "exit_code").value_or("0"));
        if (status != 0 && std::find(codes.begin(), codes.end(), status) == codes.end())
            codes.push_back(status);
    }
    return codes;
}

} // namespace

// Checks that the failure table of PROGRAM_DIR/README.md (rows "| CODES | when | CASES |") names
// every case that ends with a failure, each in the row of its exit code. Exit codes given in
// shared_codes belong to every program and are documented once, elsewhere.
int check_failures(const fs::path& program_dir, const std::vector<std::string>& shared_codes)
{
    std::map<std::string, std::vector<int>> listed; // case -> the codes of the rows naming it
    for (const std::string& row : lines_of(read_bytes(program_dir / "README.md"))) {
        if (!row.starts_with('|'))
            continue;
        std::vector<std::string> cells = cells_of(row);
        if (cells.size() < 2)
            continue;
        std::vector<int> codes = codes_of_cell(cells.front());
        if (codes.empty())
            continue;
        for (const std::string& name : cases_of_cell(cells.back()))
            listed[name].insert(listed[name].end(), codes.begin(), codes.end());
    }
    int problems = 0;
    auto problem = [&](const std::string& text) {
        std::cout << "  " << (program_dir / "README.md").string() << ": " << text << '\n';
        ++problems;
    };
    for (const auto& [name, codes] : listed) {
        fs::path case_dir = program_dir / "cases" / name;
        if (!fs::is_directory(case_dir)) {
            problem("the failure table names " + name + ", which is no case");
            continue;
        }
        std::vector<int> failures = failure_codes_of(case_dir);
        if (failures.empty())
            problem("the case " + name + " ends with 0, not in its row");
        for (int status : failures)
            if (std::find(codes.begin(), codes.end(), status) == codes.end())
                problem("the case " + name + " ends with " + std::to_string(status) + ", not in its row");
    }
    for (const auto& entry : fs::directory_iterator(program_dir / "cases")) {
        if (!entry.is_directory() || listed.contains(entry.path().filename().string()))
            continue;
        for (int code : failure_codes_of(entry.path())) {
            std::string status = std::to_string(code);
            if (std::find(shared_codes.begin(), shared_codes.end(), status) == shared_codes.end())
                problem("the failure table does not name the case " + entry.path().filename().string() +
                    ", which ends with " + status);
        }
    }
    return problems == 0 ? 0 : 1;
}

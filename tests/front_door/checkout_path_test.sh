#!/usr/bin/env bash
# checkout_path_test.sh SOURCE_ROOT: the tree copied under folders whose names hold a space and
# Cyrillic letters, as a student's folders often do, runs a program and a test of each kind: on
# Linux a golden case, a case with a preloaded library, a unit test and the format check; for
# Windows, under Wine, where its packages are installed, a program, a golden case and a unit test.
# There too, a run's verdict follows the cases that Windows makes, and record --windows writes a
# case's windows/ expectation.
set -uo pipefail
# shellcheck source=tests/front_door/common.sh
. "$(dirname "$0")/common.sh"
export DEMOS_JOBS=${DEMOS_JOBS:-4}
copy_tree
tree="$scratch/Мои программы/курс 1/demos"
mkdir -p "$(dirname "$tree")" && mv "$scratch/tree" "$tree"
cd "$tree" || exit 1
out=$scratch/out

# expect_tests WHAT LOG: the CTest run whose output is LOG ran tests, and all of them passed.
expect_tests() {
    expect_match "$1" "$2" '^100% tests passed, 0 tests failed out of [1-9]'
}

./demos run best_path </dev/null >"$out" 2>&1
expect_status "run" 0 $?
expect_text "run" "$out" "matches the case kept in algorithms/best_path/cases/sample/"
cmake --build build/default --target disk_streams fail_append_open checked_file_test >"$out" 2>&1 ||
    fail "the Linux build of disk_streams and checked_file_test: $(cat "$out")"
ctest --test-dir build/default -R '^(format|best_path/sample|disk_streams/append_open_fails|CheckedFileTest\..*)$' \
    >"$out" 2>&1
expect_tests "a test of each kind" "$out"
expect_text "a test of each kind, the preloaded library" "$out" "disk_streams/append_open_fails"

if ! command -v wine >/dev/null || ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
    echo "Wine or the cross compiler is not installed: the Windows checks are left out"
    finish
    exit
fi
./demos run best_path --windows </dev/null >"$out" 2>&1
expect_status "run --windows" 0 $?
expect_text "run --windows" "$out" "matches the case kept in algorithms/best_path/cases/sample/"
cmake --build build/windows --target checked_file_test >"$out" 2>&1 ||
    fail "the Windows build of checked_file_test: $(cat "$out")"
build/windows/wine_session ctest --test-dir build/windows -R '^(best_path/sample|CheckedFileTest\..*)$' >"$out" 2>&1
expect_tests "a test of each kind for Windows" "$out"

# program | what its Windows run's verdict says (a verdict on Windows's own cases, or why there is none)
while IFS='|' read -r program text; do
    program=${program% } text=${text# }
    LANG=C.UTF-8 ./demos run "$program" --windows </dev/null >"$out" 2>&1
    expect_text "run $program --windows" "$out" "$text"
done <<'TABLE'
cyrillic_console | Русский текст
cyrillic_console | matches the case kept in streams/cyrillic_console/cases/cp866_locale/
shuffle_algos | The case kept in stl/shuffle_algos/cases/sample/, which has this input
TABLE

./demos record best_path sample --windows </dev/null >"$out" 2>&1
expect_status "record --windows" 0 $?
cmp -s algorithms/best_path/cases/sample/after/graph.out algorithms/best_path/cases/sample/windows/after/graph.out ||
    fail "record --windows: windows/after/graph.out is not the report with its own line ends"

finish

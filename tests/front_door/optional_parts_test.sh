#!/usr/bin/env bash
# optional_parts_test.sh SOURCE_ROOT: with GoogleTest, Google Benchmark, Qt and X11 hidden from
# CMake, the tree configures with the three parts reported as skipped, builds every console
# program, and has a test that fails for the parts left out; when every part is required, the
# configure stops and names the packages.
set -uo pipefail
# shellcheck source=tests/front_door/common.sh
. "$(dirname "$0")/common.sh"

hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON)
build=$scratch/build

cmake -S "$source_root" -B "$build" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR="${CMAKE_COMPILE_WARNING_AS_ERROR:-OFF}" "${hidden[@]}" \
    >"$scratch/configure" 2>&1
expect_status "configure without the optional parts" 0 $?
for part in "the unit tests" "the benchmarks" "the windowed programs"; do
    expect_text "a skipped part is reported" "$scratch/configure" "Skipped: $part"
done

cmake --build "$build" -j "${DEMOS_JOBS:-4}" >"$scratch/build.log" 2>&1 || {
    fail "build without the optional parts:"
    grep -v '^\[[0-9]*/[0-9]*\] ' "$scratch/build.log" | sed 's/^/    /'
}
die() { fail "$*"; exit 1; }
# shellcheck source=cmake/catalog.bash
. "$source_root/cmake/catalog.bash"
load_catalog "$source_root"
for name in "${catalog_programs[@]}"; do
    if [ -n "${program_windowed[$name]:-}" ]; then
        [ ! -e "$build/bin/$name" ] || fail "$name was built without Qt"
    else
        [ -x "$build/bin/$name" ] || fail "the console program $name was not built"
    fi
done

ctest --test-dir "$build" -R '^skipped_parts$' >"$scratch/ctest" 2>&1
expect_status "a test run with parts left out" 8 $?
expect_text "a test run with parts left out" "$scratch/ctest" "skipped_parts"

cmake -S "$source_root" -B "$scratch/required" -G Ninja -DDEMOS_REQUIRE_ALL_PARTS=ON "${hidden[@]}" \
    >"$scratch/required.log" 2>&1
expect_status "every part required" 1 $?
for package in libgtest-dev libbenchmark-dev qt6-base-dev; do
    expect_text "every part required" "$scratch/required.log" "$package"
done

finish

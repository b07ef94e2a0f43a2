#!/usr/bin/env bash
# edges_test.sh SOURCE_ROOT BUILD_DIR: the front door's edges, one row of the table below each,
# run against the tools and programs of the build: what a user does, the exit code it must end
# with, and a text its output must hold.
set -uo pipefail
# shellcheck source=tests/front_door/common.sh
. "$(dirname "$0")/common.sh"
build=$2
runner=$build/test-bin/case_runner
bin=$build/bin
src=$source_root
work=$scratch/work
export runner bin src work scratch unreachable_display

# What the rows start from: a graph of their own, a case whose fail_new is wrong, sparse files.
sed 's/^0 4 10$/0 4 3/' "$source_root/algorithms/best_path/data/graph.dat" >"$scratch/own_graph.dat"
mkdir -p "$scratch/case"
cp -r "$src/algorithms/best_path/cases/allocation_of_edges_fails/." "$scratch/case"
truncate -s 8G "$scratch/sparse"
truncate -s 2G "$scratch/sparse_2g"

# Runs best_path on the 2 GB file as ./demos run --with does, and says whether the runner's
# memory stayed under 64 MB at its peak.
run_in_little_memory() {
    "$runner" seed --with "$scratch/sparse_2g" graph.dat "$src/algorithms/best_path" "$work/large" &&
        /usr/bin/time -f %M -o "$scratch/peak" "$runner" run "$bin/best_path" "$src/algorithms/best_path" \
            "$work/large" </dev/null >/dev/null
    local peak
    peak=$(tail -n 1 "$scratch/peak")
    [ "$peak" -lt 65536 ] && echo "in little memory" || echo "at a peak of $peak KiB"
}
export -f run_in_little_memory

# Runs cyrillic_console in a fresh folder with only the locale given in force.
cyrillic_under() {
    "$runner" seed "$src/streams/cyrillic_console" "$work/cyrillic" &&
        env -u LC_ALL -u LC_CTYPE -u LANG "$@" "$runner" run --unconverted "$bin/cyrillic_console" \
            "$src/streams/cyrillic_console" "$work/cyrillic" </dev/null
}
export -f cyrillic_under

# what | exit code | text in the output | command
while IFS='|' read -r what status text command; do
    what=$(echo "$what" | xargs)
    text=$(echo "$text" | sed 's/^ *//; s/ *$//')
    status=$(echo "$status" | xargs)
    bash -c "$command" >"$scratch/out" 2>&1
    expect_status "$what" "$status" $?
    expect_text "$what" "$scratch/out" "$text"
done <<'TABLE'
locale spelled C.UTF-8 | 0 | matches the case kept in | cyrillic_under LANG=C.UTF-8
locale spelled en_US.UTF-8 | 0 | cyrillic_console/cases/sample/, which | cyrillic_under LANG=en_US.UTF-8
a locale of another charset | 0 | differs in the environment (the case sets LC_ALL=C.UTF-8) | cyrillic_under LC_ALL=ru_RU.KOI8-R
no kept case: what was typed | 0 | differs in what was typed. | "$runner" seed "$src/streams/radix_output" "$work/radix" && echo 7 | "$runner" run "$bin/radix_output" "$src/streams/radix_output" "$work/radix"
no kept case: the files | 0 | differs in the files before the run (graph.dat). | "$runner" seed --with "$scratch/own_graph.dat" graph.dat "$src/algorithms/best_path" "$work/graph" && "$runner" run "$bin/best_path" "$src/algorithms/best_path" "$work/graph" </dev/null
--raw on a full disk | 254 | standard output cannot be written | "$runner" seed "$src/classes/late_binding" "$work/late" && "$runner" run --raw "$bin/late_binding" "$src/classes/late_binding" "$work/late" </dev/null >/dev/full
a file of /proc is copied whole | 0 | copied whole | "$runner" seed --with /proc/cpuinfo graph.dat "$src/algorithms/best_path" "$work/proc" && cmp /proc/cpuinfo "$work/proc/graph.dat" && echo copied whole
a sparse file stays sparse | 0 | stays sparse | "$runner" seed --with "$scratch/sparse" graph.dat "$src/algorithms/best_path" "$work/sparse" && [ "$(du -k "$work/sparse/graph.dat" | cut -f1)" -lt 1024 ] && cmp -n 1048576 "$scratch/sparse" "$work/sparse/graph.dat" && echo stays sparse
a 2 GB file is run in little memory | 0 | in little memory | run_in_little_memory
a file of the run folder itself | 0 | kept | "$runner" seed "$src/algorithms/best_path" "$work/own" && echo edited >"$work/own/graph.dat" && "$runner" seed --with "$work/own/graph.dat" graph.dat "$src/algorithms/best_path" "$work/own" && grep -q edited "$work/own/graph.dat" && echo kept
an empty fail_new | 2 | must hold one whole number N from 1 up | : >"$scratch/case/fail_new" && "$runner" test "$bin/../test-bin/best_path.failing_new" "$scratch/case" "$src/algorithms/best_path"
a malformed fail_new | 2 | it holds "2 of them" | echo "2 of them" >"$scratch/case/fail_new" && "$runner" record "$bin/../test-bin/best_path.failing_new" "$scratch/case" "$src/algorithms/best_path"
a display that cannot be reached | 1 | press_register: no display to open a window on | env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$unreachable_display" "$bin/press_register"
no display | 1 | press_register: no display to open a window on | env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/press_register"
TABLE

# No test names a display by its number: an X server of another program may hold that number.
if grep -rnE --exclude-dir=build --exclude-dir=.git "DISPLAY=[\"']?:[0-9]" "$source_root" >"$scratch/out"; then
    fail "these name a fixed display number:"
    sed "s/^/    /" "$scratch/out"
fi

finish

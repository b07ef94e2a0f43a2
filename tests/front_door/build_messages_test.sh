#!/usr/bin/env bash
# build_messages_test.sh SOURCE_ROOT: in a copy of the tree, ./demos run says what it builds; a
# syntax error in a program shows the compiler's message and one line naming the program whose
# build failed; and a windowed program run without a display says that it needs a desktop and
# what can be seen instead.
set -uo pipefail
# shellcheck source=tests/front_door/common.sh
. "$(dirname "$0")/common.sh"
copy_tree
tree=$scratch/tree
export DEMOS_JOBS=${DEMOS_JOBS:-4}

printf 'int broken(\n' >>"$tree/stl/pyramid_algos/pyramid_algos.cpp"
(cd "$tree" && ./demos run pyramid_algos) >"$scratch/out" 2>"$scratch/err"
expect_status "a build error" 1 $?
expect_text "a build error says what it does" "$scratch/err" "demos: configuring build/default"
expect_text "a build error shows the compiler's message" "$scratch/err" "pyramid_algos.cpp:"
expect_text "a build error shows the compiler's message" "$scratch/err" "error:"
expect_text "a build error names the program" "$scratch/err" "demos: the build of pyramid_algos failed"
expect_no_text "a build error, without ninja's progress" "$scratch/err" "FAILED:"

(cd "$tree" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ./demos run press_register) \
    >"$scratch/out" 2>&1
expect_status "a windowed program without a display" 1 $?
expect_text "without a display" "$scratch/out" "press_register is a windowed program: it needs a desktop"
expect_text "without a display, the pictures" "$scratch/out" "docs/press_register_*.png"
expect_text "without a display, the tests" "$scratch/out" "./demos test press_register"
expect_no_text "without a display, no invisible window" "$scratch/out" "xvfb-run"

finish

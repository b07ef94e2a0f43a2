#!/usr/bin/env bash
# build_messages_test.sh SOURCE_ROOT: in a copy of the tree, ./demos run says what it builds; a
# syntax error in a program shows the compiler's message and one line naming the program whose
# build failed, and stops no other program's tests; a windowed program run without a display,
# or with one that cannot be reached, says that it needs a desktop and what can be seen
# instead; and one ended with Ctrl-C still shows how it ended.
set -uo pipefail
# shellcheck source=tests/front_door/common.sh
. "$(dirname "$0")/common.sh"
copy_tree
tree=$scratch/tree
export DEMOS_JOBS=${DEMOS_JOBS:-4}

# A configure that fails shows its log and says where it is kept.
cp "$tree/programs.list" "$scratch/programs.list"
printf 'stl/no_such_algos | nothing | a program not written\n' >>"$tree/programs.list"
(cd "$tree" && ./demos run best_path) >"$scratch/out" 2>"$scratch/err"
expect_status "a configure error" 2 $?
expect_text "a configure error shows its log" "$scratch/err" "programs.list names stl/no_such_algos"
expect_text "a configure error names its log" "$scratch/err" "its whole log is build/default.configure.log"
cp "$scratch/programs.list" "$tree/programs.list"

printf 'int broken(\n' >>"$tree/stl/pyramid_algos/pyramid_algos.cpp"
(cd "$tree" && ./demos run pyramid_algos) >"$scratch/out" 2>"$scratch/err"
expect_status "a build error" 1 $?
expect_text "a build error says what it does" "$scratch/err" "demos: configuring build/default"
expect_text "a build error shows the compiler's message" "$scratch/err" "pyramid_algos.cpp:"
expect_text "a build error shows the compiler's message" "$scratch/err" "error:"
expect_text "a build error names the program" "$scratch/err" "demos: the build of pyramid_algos failed"
expect_match "a build error names the step" "$scratch/err" "^demos: this step failed: .*pyramid_algos.cpp"
expect_text "a build error names the log" "$scratch/err" "the whole log is build/default.build.log"
expect_no_text "a build error, without ninja's progress" "$scratch/err" "FAILED:"

# A program that does not build stops only its own tests.
(cd "$tree" && ./demos test radix_output) >"$scratch/out" 2>"$scratch/err"
expect_status "another program's tests beside a build error" 0 $?
expect_no_text "another program's tests beside a build error" "$scratch/err" "pyramid_algos"

(cd "$tree" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ./demos run press_register) \
    >"$scratch/out" 2>&1
expect_status "a windowed program without a display" 1 $?
expect_text "without a display" "$scratch/out" "press_register is a windowed program: it needs a desktop"
expect_text "without a display, the pictures" "$scratch/out" "docs/press_register_*.png"
expect_text "without a display, the tests" "$scratch/out" "./demos test press_register"
expect_no_text "without a display, no invisible window" "$scratch/out" "xvfb-run"

# A display that is named but cannot be reached is told as no display, by ./demos itself.
(cd "$tree" && env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$unreachable_display" ./demos run press_register) \
    >"$scratch/out" 2>&1
expect_status "a display that cannot be reached" 1 $?
expect_text "a display that cannot be reached" "$scratch/out" "press_register is a windowed program: it needs a desktop"
expect_no_text "a display that cannot be reached, no window awaited" "$scratch/out" "close its window"

# A display that is named but cannot be reached is named, on both platforms, before anything
# is built: here a socket in the scratch folder that no server listens on.
for platform in "" --windows; do
    rm -rf "$tree/build/windows"
    (cd "$tree" && env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$scratch/X11/X0:0" \
        ./demos run press_register $platform) </dev/null >"$scratch/out" 2>&1
    expect_status "an unreachable display$platform" 1 $?
    expect_text "an unreachable display$platform" "$scratch/out" "display $scratch/X11/X0:0 cannot be reached"
    [ ! -e "$tree/build/windows" ] || fail "an unreachable display$platform: build/windows was made"
done

# On a display (a virtual one here), Ctrl-C ends the program and the end is still shown. Job
# control puts the run in a process group of its own, which takes the Ctrl-C as a terminal's
# would. Where this script was started with Ctrl-C ignored, no child can take it: no check then.
if [ -n "$(trap -p INT)" ]; then
    echo "Ctrl-C is ignored where this test runs: its check is left out"
else
    # Built first, as the wait for the program's window below is short.
    cmake --build "$tree/build/default" --target press_register >/dev/null 2>&1 || fail "press_register does not build"
    Xvfb -displayfd 3 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
    server=$!
    for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
    # On a busy machine the server may not take connections yet when it has named its display.
    for _ in $(seq 100); do xdpyinfo -display ":$(cat "$scratch/display")" >/dev/null 2>&1 && break; sleep 0.1; done
    set -m
    (cd "$tree" && exec env -u QT_QPA_PLATFORM DISPLAY=":$(cat "$scratch/display")" ./demos run press_register) \
        >"$scratch/out" 2>&1 &
    run=$!
    set +m
    for _ in $(seq 100); do grep -q "press Ctrl-C here" "$scratch/out" && break; sleep 0.1; done
    sleep 1
    kill -INT -- -"$run"
    for _ in $(seq 100); do kill -0 "$run" 2>/dev/null || break; sleep 0.1; done
    kill -KILL -- -"$run" 2>/dev/null && fail "Ctrl-C did not end the windowed run"
    wait "$run"
    expect_status "Ctrl-C in a windowed run" 130 $?
    expect_text "Ctrl-C in a windowed run" "$scratch/out" "== ended by Ctrl-C, exit code 130"
    kill "$server"
fi

# A warning is shown by the build that makes it, and told again by each later one until mended;
# a warning, not an error, as CI would make it. Last, since it configures the build again.
printf 'static int never_used;\n' >>"$tree/streams/radix_output/radix_output.cpp"
for run in first second; do
    (cd "$tree" && env -u CMAKE_COMPILE_WARNING_AS_ERROR ./demos run radix_output) </dev/null >"$scratch/out" 2>"$scratch/err"
    expect_match "a warning, at the $run run" "$scratch/err" "radix_output.cpp:.*warning:.*never_used"
done
expect_text "a warning told again" "$scratch/err" "the compiler warned at 1 step(s) of an earlier build"
sed -i '$d' "$tree/streams/radix_output/radix_output.cpp"
(cd "$tree" && env -u CMAKE_COMPILE_WARNING_AS_ERROR ./demos run radix_output) </dev/null >"$scratch/out" 2>"$scratch/err"
expect_no_text "a warning mended" "$scratch/err" "warn"

finish

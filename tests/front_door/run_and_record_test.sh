#!/usr/bin/env bash
# run_and_record_test.sh SOURCE_ROOT: drives ./demos run and ./demos record as a user does, in a
# copy of the tree: the case recipe of tests/README.md followed line by line, the verdict on
# typed input, --with, --again, --raw, the exit code, how the files a run wrote are shown, the
# list, the catalog check, and case_runner's CR LF line ends and skip.
set -uo pipefail
# shellcheck source=tests/front_door/common.sh
. "$(dirname "$0")/common.sh"
copy_tree
cd "$scratch/tree" || exit 1

out="$scratch/out"
err="$scratch/err"

# The recipe "Adding a case", as it stands; its last line, ./demos test, is the whole suite, of
# which this very test is a part, so the new case alone is run in its place.
recipe=$(sed -n '/^### Adding a case/,/^### Adding a program/p' tests/README.md | sed -n '/^```$/,/^```$/p' | sed '1d;$d')
[ -n "$recipe" ] || fail "tests/README.md has no recipe under 'Adding a case'"
while IFS= read -r line; do
    [ "$line" = "./demos test" ] && continue
    bash -c "$line" >>"$out" 2>&1 || fail "the recipe's line failed: $line"
done <<<"$recipe"
if grep -q "GLOB mismatch" "$out"; then
    fail "the recipe's record says GLOB mismatch"
fi
new_case=algorithms/best_path/cases/direct_edge_is_lightest
expect_match "the recorded report" "$new_case/after/graph.out" '^ +0 +4 *$'
ctest --test-dir build/default -R '^best_path/direct_edge_is_lightest$' --no-tests=error >"$out" 2>&1 ||
    fail "the recorded case does not pass: $(cat "$out")"

# The build watches the case folders: a case added by hand, a fail_new put in a case and a case
# taken away each count at the next build, with no configure asked for.
cases=algorithms/best_path/cases
cp -r "$cases/sample" "$cases/by_hand"
cmake --build build/default --target best_path >"$out" 2>&1 || fail "the build after a case was added: $(cat "$out")"
ctest --test-dir build/default -N -R '^best_path/by_hand$' >"$out" 2>&1
expect_text "a case added by hand" "$out" "best_path/by_hand"
echo 1 >"$cases/by_hand/fail_new"
cmake --build build/default --target best_path >"$out" 2>&1 || fail "the build after fail_new was put in: $(cat "$out")"
ctest --test-dir build/default --show-only=json-v1 -R '^best_path/by_hand$' >"$out" 2>&1
expect_match "a case given a fail_new" "$out" 'best_path[.]failing_new'
rm -r "$cases/by_hand"
cmake --build build/default --target best_path >"$out" 2>&1 || fail "the build after a case was taken: $(cat "$out")"
ctest --test-dir build/default -N -R '^best_path/by_hand$' >"$out" 2>&1
expect_no_text "a case taken away" "$out" "best_path/by_hand"

# The verdict comes from the kept case whose input is the one given.
printf '255\n' | ./demos run radix_output >"$out" 2>&1
expect_match "typed 255" "$out" 'matches the case kept in streams/radix_output/cases/sample/'
printf 'abc\n' | ./demos run radix_output >"$out" 2>&1
expect_match "typed abc" "$out" 'matches the case kept in streams/radix_output/cases/letters_only/'
printf '7\n' | ./demos run radix_output >"$out" 2>&1
expect_match "typed 7" "$out" '^No kept case has this input'
expect_match "typed 7, kept" "$out" 'radix_output.stdin'
[ "$(cat build/default/run/radix_output.stdin)" = 7 ] || fail "the typed input is not kept"
printf '1 0 2\n' | ./demos run bitflag_vector >"$out" 2>&1
expect_status "bitflag_vector on 1 0 2" 1 $?
expect_match "bitflag_vector on 1 0 2" "$out" '^No kept case has this input'

# A run that prints nothing says so, and ./demos run ends with the program's exit code.
./demos run best_path </dev/null >"$out" 2>&1
expect_status "best_path" 0 $?
expect_match "best_path" "$out" '^\(printed nothing\)$'
expect_match "best_path" "$out" 'matches the case kept in algorithms/best_path/cases/sample/'

# A standard stream that the caller closed is /dev/null to ./demos, as to the programs: it runs.
for closed in '2>&-' '<&- 2>&-' '>&- 2>&-' '<&- >&-'; do
    eval "./demos run best_path $closed" </dev/null >"$out" 2>&1
    expect_status "./demos run best_path $closed" 0 $?
    [[ "$closed" = *'>&-'* ]] || expect_match "./demos run best_path $closed" "$out" 'matches the case kept in'
done

# --with puts a file under the name the program opens.
unreachable=algorithms/best_path/cases/unreachable_finish/before/graph.dat
cp "$unreachable" "$scratch/my_graph.dat"
./demos run best_path --with "$scratch/my_graph.dat" </dev/null >"$out" 2>&1
expect_status "best_path --with" 120 $?
expect_match "best_path --with" "$out" 'my_graph.dat as graph.dat'
expect_match "best_path --with" "$out" 'matches the case kept in algorithms/best_path/cases/unreachable_finish/'

# --again runs in the folder as the user left it; the report of the run before is its output,
# not an input.
./demos run best_path </dev/null >/dev/null 2>&1
cp "$unreachable" build/default/run/best_path/graph.dat
./demos run --again best_path </dev/null >"$out" 2>&1
expect_status "best_path --again" 120 $?
expect_match "best_path --again" "$out" 'matches the case kept in algorithms/best_path/cases/unreachable_finish/'
./demos run best_path </dev/null >/dev/null 2>&1
./demos run --again best_path </dev/null >"$out" 2>&1
expect_match "best_path --again, the report left as it was" "$out" 'matches the case kept in algorithms/best_path/cases/sample/'

# A fresh run started in the run folder itself keeps the folder that the shell stands in.
(cd build/default/run/best_path && ../../../../demos run best_path </dev/null >/dev/null 2>&1 && [ -f graph.dat ]) ||
    fail "a run started in its own folder took the folder from under the shell"

# Standard output on a full disk: one message under the tool's own name, and the programs' code.
./demos run best_path </dev/null >/dev/full 2>"$err"
expect_status "best_path >/dev/full" 254 $?
expect_text "best_path >/dev/full" "$err" "demos: standard output cannot be written"
expect_no_text "best_path >/dev/full, no shell's complaint" "$err" "write error"

# --raw: standard output carries the program's bytes only, before or after the name; the files
# it wrote are shown on standard error as always, as text.
iconv -f UTF-8 -t CP1251 classes/late_binding/cases/sample/stdout >"$scratch/expected"
for command in "run --raw late_binding" "run late_binding --raw"; do
    # shellcheck disable=SC2086 # the words of the command
    ./demos $command </dev/null >"$out" 2>"$err"
    cmp -s "$out" "$scratch/expected" || fail "./demos $command: standard output is not the program's bytes"
    expect_match "./demos $command" "$err" '^== late_binding'
done
LANG=C.UTF-8 ./demos run best_path --raw </dev/null >"$out" 2>"$err"
expect_text "best_path --raw, its report as text" "$err" "ИНФОРМАЦИЯ О ГРАФЕ"

# A file of records is shown as a table of its records; any other file that is not a text, and
# one too large to hold whole, as its size and a hex view.
mkdir "$scratch/empty" "$scratch/written"
cp gui/press_register/data/publications.dat "$scratch/written/"
printf '\001\002zz' >"$scratch/written/blob"
printf 'large' >"$scratch/written/large"
truncate -s 20M "$scratch/written/large"
LANG=C.UTF-8 build/default/test-bin/case_runner files "$scratch/empty" "$scratch/written" >"$out" 2>&1
expect_match "the record file" "$out" '^ +8 records of 124 bytes:$'
expect_match "the record file" "$out" '^ +Название +Периодичность +Тираж +Типография'
expect_match "the record file" "$out" '^ +Известия +1 +450000 '
expect_match "the other file" "$out" '^ +4 bytes, not a text:$'
expect_match "the other file" "$out" '^ +0000 +01 02 7a 7a +\.\.zz$'
expect_match "the large file" "$out" '^ +20971520 bytes, too large to show; the first 64:$'
expect_match "the large file" "$out" '^ +0000 +6c 61 72 67 65 00 00 00 00 00 00 00 00 00 00 00 +large\.{11}$'

# The interface the Windows build uses: with DEMOS_LINE_ENDS=crlf every expected text has CR LF
# line ends, but not a .raw file and not the input; case_runner skip ends with 77.
crlf="$scratch/crlf"
mkdir -p "$crlf/program" "$crlf/case/after"
cat >"$crlf/program/writer" <<'PROGRAM'
#!/bin/sh
printf 'a\r\nb\r\n'
printf 'x\r\n' >report.txt
printf 'y\n' >bytes.bin
PROGRAM
chmod +x "$crlf/program/writer"
printf 'a\nb\n' >"$crlf/case/stdout"
printf 'x\n' >"$crlf/case/after/report.txt"
printf 'y\n' >"$crlf/case/after/bytes.bin.raw"
runner=build/default/test-bin/case_runner
DEMOS_LINE_ENDS=crlf "$runner" test "$crlf/program/writer" "$crlf/case" "$crlf/program" >"$out" 2>&1 ||
    fail "DEMOS_LINE_ENDS=crlf: the case does not pass: $(cat "$out")"
if "$runner" test "$crlf/program/writer" "$crlf/case" "$crlf/program" >"$out" 2>&1; then
    fail "without DEMOS_LINE_ENDS, CR LF line ends pass for LF ones"
fi
"$runner" skip needs a preloaded library >"$out" 2>&1
expect_status "case_runner skip" 77 $?
expect_match "case_runner skip" "$out" 'needs a preloaded library'

# The list fits 100 columns.
./demos list >"$out" 2>&1
if awk 'length($0) > 100 { found = 1 } END { exit !found }' "$out"; then
    fail "./demos list has lines longer than 100 columns"
fi

# The configuration stops when the catalog names a program that no CMakeLists.txt declares.
printf 'stl/no_such_algos | nothing | a program not written\n' >>programs.list
if cmake -S . -B build/default >"$out" 2>&1; then
    fail "the configuration accepts a catalog entry without its program"
fi
expect_match "a catalog entry without its program" "$out" 'programs.list names stl/no_such_algos'

finish

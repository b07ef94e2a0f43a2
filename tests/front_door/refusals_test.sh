#!/usr/bin/env bash
# refusals_test.sh SOURCE_ROOT: what ./demos refuses before it builds anything, each row a command
# line, the exit code and a text of its message; a refused command leaves no build folder behind.
# The help of each command goes to standard output, by COMMAND --help or help COMMAND; the help
# and the list fit 80 columns.
set -uo pipefail
# shellcheck source=tests/front_door/common.sh
. "$(dirname "$0")/common.sh"
copy_tree
tree=$scratch/tree
mkdir -p "$tree/algorithms/best_path/cases/bad_fail_new" "$tree/algorithms/best_path/cases/empty_fail_new"
printf 'seven\n' >"$tree/algorithms/best_path/cases/bad_fail_new/fail_new"
: >"$tree/algorithms/best_path/cases/empty_fail_new/fail_new"

# command line | exit code | a text of what it says
while IFS='|' read -r line status text; do
    line=${line% } status=${status// /} text=${text# }
    # shellcheck disable=SC2086 # the words of the command line
    (cd "$tree" && eval ./demos $line) </dev/null >"$scratch/out" 2>&1
    expect_status "./demos $line" "$status" $?
    expect_text "./demos $line" "$scratch/out" "$text"
    [ ! -e "$tree/build" ] || fail "./demos $line left build/ behind"
done <<'TABLE'
nosuch | 2 | demos: there is no command 'nosuch'; ./demos help lists them
run best.path | 2 | demos: there is no program named 'best.path': did you mean best_path?
run '.*' | 2 | demos: there is no program named '.*'; ./demos list shows them
run best_pat | 2 | did you mean best_path?
run algorithms/best_path --with=no_such.dat | 2 | demos: --with
run best_path --with | 2 | demos: --with needs the file to run with after it
run best_path --bogus | 2 | demos: run has no option --bogus
run best_path extra | 2 | demos: run takes one program; 'extra' is one word too many
run best_path --with programs.list --with README.md | 2 | would both be graph.dat: give one of them
run best_path --again | 2 | demos: there is no folder build/default/run/best_path yet
run best_path --again --windows | 2 | demos: there is no folder build/windows/run/best_path yet
tset | 2 | demos: there is no command 'tset': did you mean test?
--windows run best_path | 2 | demos: --windows goes after the command: ./demos run best_path --windows
test best_path --bogus | 2 | demos: test has no option --bogus
help nosuch | 2 | demos: there is no command 'nosuch'
run twoend_queue --with programs.list | 2 | demos: twoend_queue reads no file, so it takes no --with
run best_path --again --with programs.list | 2 | demos: --again runs in the folder as it is
test best_path --sanitize --windows | 2 | go one at a time
record best_path no_such_case | 2 | demos: there is no case folder algorithms/best_path/cases/no_such_case
record no_such_program sample | 2 | demos: there is no program named 'no_such_program'
record best_path bad_fail_new | 2 | fail_new must hold the count of the allocation that fails
record best_path empty_fail_new | 2 | fail_new must hold the count of the allocation that fails
bench --nosuch | 2 | demos: usage: ./demos bench
TABLE

for command in list run test record format bench screenshots fuzz install package; do
    (cd "$tree" && ./demos "$command" --help) >"$scratch/out" 2>"$scratch/err"
    expect_status "./demos $command --help" 0 $?
    expect_text "./demos $command --help" "$scratch/out" "./demos $command"
    [ ! -s "$scratch/err" ] || fail "./demos $command --help wrote to standard error"
done
# help COMMAND is that command's help alone.
(cd "$tree" && ./demos help run) >"$scratch/out" 2>&1
expect_text "./demos help run" "$scratch/out" "./demos run NAME"
expect_no_text "./demos help run, one command only" "$scratch/out" "./demos test"
for command in help list; do
    (cd "$tree" && ./demos "$command") >"$scratch/out" 2>&1
    if awk 'length($0) > 80 { found = 1 } END { exit !found }' "$scratch/out"; then
        fail "./demos $command has lines longer than 80 columns"
    fi
done

finish

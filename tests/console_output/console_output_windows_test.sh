#!/bin/sh
# The Windows build's console output check, under Wine: a program whose standard output is lost,
# on a full disk or started without it, says so and ends with 254, or keeps its own failure's
# number; one that prints nothing ends as always; a report holds only the report.
#   console_output_windows_test.sh WINE_RUN PROGRAM_DIR SOURCE_DIR
wine_run=$1 programs=$2 source=$3
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
failures=0

# check LABEL PROGRAM CASE CLOSED EXIT_CODE NOTE: runs PROGRAM in a fresh folder seeded from the
# kept case CASE's before/ (or empty for -), with its standard output on a full disk, or without
# the streams that CLOSED closes (as "<&- >&-" does; - for none), and expects EXIT_CODE and, when
# NOTE is yes, the note on standard error.
check() {
    label=$1 program=$2 case=$3 closed=$4 code=$5 note=$6
    work="$scratch/$label"
    mkdir "$work"
    [ "$case" = - ] || cp "$source/$case/before/"* "$work/"
    [ "$closed" != - ] || closed=""
    (cd "$work" && eval '"$wine_run" "$programs/$program.exe" </dev/null >/dev/full 2>"$scratch/stderr"' "$closed")
    status=$?
    # The note is a line of a text stream, so it ends with CR LF.
    : >"$scratch/note"
    [ "$note" = no ] ||
        printf '%s: standard output cannot be written; what the program printed is lost\r\n' "$program" >"$scratch/note"
    if [ "$status" != "$code" ] || ! cmp -s "$scratch/stderr" "$scratch/note"; then
        echo "$label: exit code $status (expected $code), standard error: $(cat "$scratch/stderr")"
        failures=$((failures + 1))
    fi
    if grep -rq "Error" "$work"; then
        echo "$label: the program's message went into a file: $(grep -rl Error "$work")"
        failures=$((failures + 1))
    fi
}

# Wine hands a program a descriptor of its own in place of a closed one (its server's socket,
# where the output would go with exit code 0); wine_run gives the closed ones what Linux does.
check prints_on_a_full_disk late_binding - - 254 yes
check prints_without_stdout late_binding - '>&-' 254 yes
check prints_without_stdin_and_stdout late_binding - '<&- >&-' 254 yes
check prints_without_stdout_and_stderr late_binding - '>&- 2>&-' 254 no
check prints_without_any_stream late_binding - '<&- >&- 2>&-' 254 no
check prints_nothing twoend_queue - - 0 no
check failure_keeps_its_number best_path - - 50 yes
check report_holds_only_the_report best_path algorithms/best_path/cases/unreachable_finish '>&-' 120 yes
[ "$failures" = 0 ]

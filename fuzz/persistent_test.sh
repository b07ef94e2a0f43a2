#!/usr/bin/env bash
# persistent_test.sh PROGRAM PERSISTENT INPUT ROOT FOLDER
#
# The persistent build of a program (test-bin/persistent/NAME, fuzz/persistent_main.cpp) against
# the program itself. Every first input that fuzzing starts from (the inputs of the program's
# golden cases in ROOT/FOLDER) runs twice over in one persistent process, and each run must end as
# a fresh process of PROGRAM ends on the same input: with the same exit status, standard output and
# standard error, and the same files left in its working folder. In the second round each input
# follows another, a failure a success and a success a failure, so that what one run leaves behind
# shows in the next. INPUT is the file the program reads in its working folder, or stdin.
set -euo pipefail

program=$1 persistent=$2 input=$3 root=$4 folder=$5
# shellcheck source=fuzz/seeds.bash
. "$root/fuzz/seeds.bash"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
collect_seeds "$(basename "$program")" "$input" "$folder" "$scratch/inputs"
inputs=("$scratch"/inputs/* "$scratch"/inputs/*)

# Few descriptors, so that one left open by each run that exits with a file open soon shows.
mkdir "$scratch/work"
(ulimit -n 16 && cd "$scratch/work" && "$persistent" --replay "$input" "$scratch/persistent" "${inputs[@]}" </dev/null)

# The fresh runs, laid out as the replay lays out its runs: N/stdout, N/stderr, N/status, N/files/.
run=0
for file in "${inputs[@]}"; do
    run=$((run + 1))
    out="$scratch/fresh/$run"
    mkdir -p "$out/files"
    keyboard=/dev/null
    if [ "$input" = stdin ]; then keyboard=$file; else cp "$file" "$out/files/$input"; fi
    status=0
    (cd "$out/files" && "$program" <"$keyboard" >"$out/stdout" 2>"$out/stderr") || status=$?
    echo "$status" >"$out/status"
done

if ! diff -r "$scratch/fresh" "$scratch/persistent"; then
    echo "persistent_test: the persistent runs (right) differ from fresh runs (left); the inputs, in order:"
    printf '  %s\n' "${inputs[@]##*/}"
    exit 1
fi
echo "$run runs of $(basename "$program") in one process, each as a fresh process ends"

#!/bin/sh
# wine_test_run_test.sh WINE_TEST_RUN: the Windows tests' emulator says so when a program fails
# without a word, and adds nothing to a program that speaks or succeeds; the program's output
# and exit code come through as they are.
#   the program's words | its exit code | the note expected
run=$1
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
failures=0
while IFS='|' read -r words code note; do
    words=$(echo "$words" | xargs) code=$(echo "$code" | xargs) note=$(echo "$note" | xargs)
    if [ -n "$words" ]; then
        "$run" cmd /c "echo $words& exit $code" </dev/null >"$scratch/out" 2>"$scratch/err"
    else
        "$run" cmd /c "exit $code" </dev/null >"$scratch/out" 2>"$scratch/err"
    fi
    status=$?
    pattern='^cmd: the program printed nothing and wrote no report, in [0-9]+\.[0-9]{2} s; it ended with exit code '$code'$'
    found=no
    grep -qE "$pattern" "$scratch/err" && found=yes
    if [ "$status" != "$code" ] || [ "$found" != "$note" ] || { [ -n "$words" ] && ! grep -q "$words" "$scratch/out"; }; then
        echo "FAILED: '$words', exit $code: exit code $status, note $found (expected $note); out: $(cat "$scratch/out"); err: $(cat "$scratch/err")"
        failures=$((failures + 1))
    fi
done <<'TABLE'
 | 3 | yes
said so | 3 | no
 | 0 | no
TABLE
[ "$failures" = 0 ] && echo "all checks passed"
[ "$failures" = 0 ]

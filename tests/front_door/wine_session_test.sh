#!/usr/bin/env bash
# wine_session_test.sh SOURCE_ROOT: the Wine session's script, made with stubs for Wine, its
# server and the virtual display. While another session holds the prefix, a second one says on
# its own standard error that it waits, even when its command's errors go to a file; and it runs
# its command once the first one ends.
set -uo pipefail
# shellcheck source=tests/front_door/common.sh
. "$(dirname "$0")/common.sh"
printf '#!/bin/sh\nexit 0\n' >"$scratch/stub"
chmod +x "$scratch/stub"
session=$scratch/wine_session
sed -e "s|@DEMOS_WINE_PREFIX@|$scratch/prefix|g" -e "s|@CMAKE_BINARY_DIR@|$scratch|g" \
    -e "s|@DEMOS_[A-Z_]*@|$scratch/stub|g" "$source_root/cmake/wine_session.in" >"$session"
chmod +x "$session"

# option | where the command's standard error goes
while IFS='|' read -r option errors; do
    option=$(echo "$option" | xargs) errors=$(echo "$errors" | xargs)
    options=()
    [ -z "$option" ] || options=("$option" "$scratch/errors")
    rm -f "$scratch/errors"
    flock "$scratch/prefix.lock" sleep 1 &
    holder=$!
    while flock -n "$scratch/prefix.lock" true; do sleep 0.05; done
    "$session" "${options[@]}" sh -c 'echo the command speaks >&2; echo ran' >"$scratch/out" 2>"$scratch/err"
    expect_status "a second session ($option)" 0 $?
    wait "$holder"
    expect_text "a second session ($option)" "$scratch/err" "another command is running programs under Wine in this build; waiting for it"
    expect_text "a second session ($option) runs its command" "$scratch/out" "ran"
    expect_text "a second session ($option): its command's errors" "$scratch/$errors" "the command speaks"
done <<'TABLE'
 | err
--errors-to | errors
TABLE

finish

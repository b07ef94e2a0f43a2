#!/usr/bin/env bash
# package_zip_test.sh SOURCE_ROOT: the script that zips the download for Windows users, on a
# stub of a build of one program: a whole zip takes its name; an attempt that fails part way (a
# file size limit stands for a full disk) leaves no zip under that name, not even the older one,
# and no piece of one beside it; the next attempt makes it whole again.
set -uo pipefail
# shellcheck source=tests/front_door/common.sh
. "$(dirname "$0")/common.sh"
stub=$scratch/stub
mkdir -p "$stub/hello/data" "$scratch/build"
printf '# hello\n' >"$stub/hello/README.md"
# Two files that do not compress: each fits the limit, the zip of both does not.
head -c 200000 /dev/urandom >"$stub/hello/data/noise1.dat"
head -c 200000 /dev/urandom >"$stub/hello/data/noise2.dat"
printf 'an exe' >"$stub/hello.exe"
printf 'README\r\n' >"$stub/README.txt"
printf '#!/bin/sh\ncp "$3" "$2"\n' >"$stub/strip" # strip -o OUT IN
chmod +x "$stub/strip"
cat >"$stub/contents.cmake" <<CONTENTS
set(hello_source "$stub/hello")
set(hello_exe "$stub/hello.exe")
set(programs hello)
CONTENTS
zip=$scratch/build/demos-windows.zip

# package [BLOCKS]: runs the script, its files limited to BLOCKS of 1 KiB when given.
package() {
    (
        [ $# -eq 0 ] || ulimit -f "$1"
        exec cmake -DCONTENTS="$stub/contents.cmake" -DREADME="$stub/README.txt" \
            -DSTAGE="$scratch/build/package/demos-windows" -DSTRIP="$stub/strip" -DZIP="$zip" \
            -P "$source_root/cmake/make_windows_package.cmake"
    ) >"$scratch/out" 2>&1
}

# expect_whole WHAT: the zip is there, whole, with the program's folder in it.
expect_whole() {
    cmake -E tar tf "$zip" >"$scratch/listing" 2>&1 || fail "$1: the zip is not whole"
    expect_text "$1" "$scratch/listing" "demos-windows/hello/noise2.dat"
}

package || fail "the first attempt failed: $(cat "$scratch/out")"
expect_whole "the first attempt"
if package 300; then
    fail "an attempt whose zip does not fit succeeded"
fi
[ ! -e "$zip" ] || fail "a failed attempt left a file under the zip's name"
[ -z "$(find "$scratch/build" -maxdepth 1 -name '*.part')" ] || fail "a failed attempt left a piece of the zip"
package || fail "the attempt after a failed one failed: $(cat "$scratch/out")"
expect_whole "the attempt after a failed one"
[ -z "$(find "$scratch/build" -maxdepth 1 -name '*.part')" ] || fail "a whole attempt left a piece of the zip"

finish

#!/usr/bin/env bash
# packages_test.sh SOURCE_ROOT: ./demos asks for the Debian packages of each command, and no more;
# without root it goes through sudo, keeping apt-get non-interactive, and without sudo it names
# the missing packages and the command that installs them. dpkg-query, apt-get, sudo, id and
# cmake are stubs that note how they were called; the real tools the script needs are the only
# others on PATH, so that no sudo of this machine is found.
set -uo pipefail
# shellcheck source=tests/front_door/common.sh
. "$(dirname "$0")/common.sh"
copy_tree demos programs.list cmake/Catalog.cmake cmake/catalog.bash fuzz/fuzz fuzz/seeds.bash algorithms/best_path

stubs=$scratch/stubs
tools=$scratch/tools
calls=$scratch/calls
mkdir -p "$stubs" "$tools"
for tool in bash env grep sed cut tr cat mkdir rm dirname wc awk sort head tail od find cmp mktemp \
    iconv locale nproc fold; do
    ln -s "$(command -v "$tool")" "$tools/$tool"
done

stub() {
    printf '#!/bin/bash\n%s\n' "$2" >"$stubs/$1"
    chmod +x "$stubs/$1"
}
stub dpkg-query "echo \"queried \$3\" >>'$calls'; grep -qx -- \"\$3\" '$scratch/missing' && exit 1; echo 'install ok installed'"
stub apt-get "echo \"apt-get DEBIAN_FRONTEND=\${DEBIAN_FRONTEND:-unset} \$*\" >>'$calls'"
stub id "echo \"\$STUB_UID\""
# The catalog is read by CMake's script mode, which the stub leaves to the real cmake.
stub cmake "[ \"\$2\" = -P ] && exec '$(command -v cmake)' \"\$@\"; echo \"cmake \$*\" >>'$calls'; exit 1"
# sudo starts the command in an environment of its own, as the real one does.
sudo_stub="echo \"sudo \$*\" >>'$calls'; exec env -i PATH=\"\$PATH\" \"\$@\""

# run_demos UID "MISSING PACKAGES" ARGUMENT...: the copy's ./demos, as user UID.
run_demos() {
    local uid=$1
    tr ' ' '\n' <<<"$2" >"$scratch/missing"
    shift 2
    : >"$calls"
    (cd "$scratch/tree" && env -i PATH="$stubs:$tools" HOME="$scratch" STUB_UID="$uid" ./demos "$@") \
        >"$scratch/out" 2>&1
    status=$?
}

run_demos 1000 "g++ ninja-build" run best_path
expect_status "no root, no sudo" 1 "$status"
expect_text "no root, no sudo" "$scratch/out" "As root, install them with: apt-get install g++ ninja-build"
expect_no_text "no root, no sudo: nothing is installed" "$calls" "apt-get"
expect_text "a console program asks for the compiler" "$calls" "queried g++"
for other in qt6-base-dev libgtest-dev libbenchmark-dev xvfb clang-format; do
    expect_no_text "a console program asks for no more" "$calls" "queried $other"
done

stub sudo "$sudo_stub"
run_demos 1000 "g++" run best_path
expect_text "through sudo" "$calls" "sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q g++"
expect_text "apt-get stays non-interactive" "$calls" "apt-get DEBIAN_FRONTEND=noninteractive install -y -q g++"
rm "$stubs/sudo"

# Once the build is configured, a run whose tools are all on PATH asks dpkg about none of their
# packages; with one of them gone from PATH, it asks again.
mkdir -p "$scratch/tree/build/default" && : >"$scratch/tree/build/default/CMakeCache.txt"
for tool in g++ ninja diff; do
    stub "$tool" "exit 1"
done
run_demos 1000 "g++" run best_path
expect_no_text "a configured build with its tools" "$calls" "queried"
rm "$stubs/diff"
run_demos 1000 "g++" run best_path
expect_text "a configured build without diff" "$calls" "queried diffutils"
rm -r "$stubs/g++" "$stubs/ninja" "$scratch/tree/build"

run_demos 0 "libgtest-dev xvfb" test
expect_text "the tests ask for every part" "$calls" "queried qt6-base-dev"
expect_text "as root, without sudo" "$calls" "apt-get DEBIAN_FRONTEND=noninteractive install -y -q libgtest-dev xvfb"
expect_no_text "as root, without sudo" "$calls" "sudo"

run_demos 0 "" install
expect_status "install with all there" 0 "$status"
expect_text "install with all there" "$scratch/out" "All the Debian packages the project uses are installed"
expect_no_text "install with all there" "$calls" "apt-get"

run_demos 0 "afl++" fuzz nosuch
expect_status "a fuzz target that does not exist" 2 "$status"
expect_text "a fuzz target that does not exist" "$scratch/out" "there is no target 'nosuch'"
expect_no_text "the name is checked before any package" "$calls" "queried"

finish

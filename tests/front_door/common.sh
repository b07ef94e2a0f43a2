# shellcheck shell=bash
# What the front-door tests share: a scratch folder, a copy of the tree in it, and checks.

source_root=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
# A display that cannot be reached, and that no other program can make reachable, as an X server
# could a display number: the name of a socket in this scratch folder, where nothing listens.
unreachable_display=$scratch/X0

# copy_tree [PATH...]: copies the tree, without its builds, to $scratch/tree (only PATHs if given).
copy_tree() {
    mkdir -p "$scratch/tree"
    if [ $# -eq 0 ]; then
        tar -C "$source_root" --exclude=./build --exclude=./.git -cf - . | tar -C "$scratch/tree" -xf -
    else
        tar -C "$source_root" -cf - "$@" | tar -C "$scratch/tree" -xf -
    fi
}

fail() {
    printf 'FAILED: %s\n' "$*"
    failures=$((failures + 1))
}

# expect_text WHAT FILE TEXT: FILE holds TEXT.
expect_text() {
    grep -qF -- "$3" "$2" || {
        fail "$1: no '$3' in:"
        sed 's/^/    /' "$2"
    }
}

# expect_match WHAT FILE PATTERN: some line of FILE matches the extended regular expression PATTERN.
expect_match() {
    grep -qE -- "$3" "$2" || {
        fail "$1: no line matches '$3' in:"
        sed 's/^/    /' "$2"
    }
}

# expect_no_text WHAT FILE TEXT: FILE does not hold TEXT.
expect_no_text() {
    ! grep -qF -- "$3" "$2" || {
        fail "$1: '$3' should not be in:"
        sed 's/^/    /' "$2"
    }
}

# expect_status WHAT WANTED ACTUAL
expect_status() {
    [ "$2" = "$3" ] || fail "$1: exit code $3, not $2"
}

finish() {
    [ "$failures" -eq 0 ] && echo "all checks passed"
    [ "$failures" -eq 0 ]
}

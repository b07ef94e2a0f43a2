# load_catalog ROOT: the catalog of the programs, as cmake/Catalog.cmake writes it from
# programs.list for bash (catalog_programs, program_folder, list_entry, fuzz_targets and the
# rest), read into the calling script, which gives die. A tree that has a build/ keeps the bash
# form there, and it is written again only when programs.list or its reader is newer; a tree
# that has none is left without one.
load_catalog() {
    local shell="$1/build/catalog.bash" status=0
    if ! [ "$shell" -nt "$1/programs.list" ] || ! [ "$shell" -nt "$1/cmake/Catalog.cmake" ]; then
        [ -d "$1/build" ] || shell=$(mktemp)
        cmake -DCATALOG_SHELL="$shell" -P "$1/cmake/Catalog.cmake" >&2 || status=$?
    fi
    # shellcheck source=/dev/null # written by cmake/Catalog.cmake
    [ "$status" -ne 0 ] || source "$shell"
    [ "$shell" = "$1/build/catalog.bash" ] || rm -f "$shell"
    [ "$status" -eq 0 ] || die "the catalog of the programs, programs.list, cannot be read"
}

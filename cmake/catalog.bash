# load_catalog ROOT: the catalog of the programs, as cmake/Catalog.cmake writes it from
# programs.list for bash (catalog_programs, program_folder, list_entry, fuzz_targets and the
# rest), read into the calling script, which gives die. The bash form is kept in ROOT/build and
# written again only when programs.list or its reader is newer.
load_catalog() {
    local shell="$1/build/catalog.bash"
    if ! [ "$shell" -nt "$1/programs.list" ] || ! [ "$shell" -nt "$1/cmake/Catalog.cmake" ]; then
        write_catalog "$1" "$shell"
    fi
    # shellcheck source=/dev/null # written by write_catalog
    source "$shell"
}

# write_catalog ROOT SHELL: writes the bash form of the catalog to SHELL whole, or not at all, so
# that a run beside this one reads either the old form or the new.
write_catalog() {
    local written status=0
    mkdir -p "$(dirname "$2")"
    written=$(mktemp "$2.XXXXXX")
    cmake -DCATALOG_SHELL="$written" -P "$1/cmake/Catalog.cmake" >&2 || status=$?
    [ "$status" -ne 0 ] || mv -f "$written" "$2" || status=$?
    rm -f "$written"
    [ "$status" -eq 0 ] || die "the catalog of the programs, programs.list, cannot be read"
}

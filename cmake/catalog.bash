# load_catalog ROOT: the catalog of the programs, as cmake/Catalog.cmake writes it from
# programs.list for bash (catalog_programs, program_folder, list_entry, fuzz_targets and the
# rest), read into the calling script, which gives die.
load_catalog() {
    local shell status=0
    shell=$(mktemp)
    cmake -DCATALOG_SHELL="$shell" -P "$1/cmake/Catalog.cmake" >&2 || status=$?
    # shellcheck source=/dev/null # written by the line above
    [ "$status" -ne 0 ] || source "$shell"
    rm -f "$shell"
    [ "$status" -eq 0 ] || die "the catalog of the programs, programs.list, cannot be read"
}

# The first inputs of a fuzz target, for fuzz/fuzz and for the test of the persistent programs
# (fuzz/persistent_test.sh). Sourced, with root set to the top folder of the project.

# collect_seeds TARGET INPUT SEEDS DIR: the first inputs, each once. A program's come from its
# golden cases and sample data, a function target's are the files of its seeds folder; and the
# inputs kept in fuzz/findings/TARGET/ join them, so a fixed finding is tried again (a folder
# there is a golden case in waiting, with its notes, and no seed).
collect_seeds() {
    local target=$1 input=$2 from="${root:?}/$3" dir=$4 file
    mkdir -p "$dir"
    {
        case "$input" in
            function) find "$from" -type f 2>/dev/null || true ;;
            stdin)
                find "$from/data" "$from/cases" \( -path '*/data/*' -o -path '*/cases/*/stdin' \) \
                    -type f 2>/dev/null || true
                ;;
            *) find "$from/data" "$from/cases" -path "*/$input" -type f 2>/dev/null || true ;;
        esac
        find "$root/fuzz/findings/$target" -maxdepth 1 -type f ! -name '*.md' 2>/dev/null || true
    } | while IFS= read -r file; do
        if [ -s "$file" ]; then cp "$file" "$dir/$(sha1sum "$file" | cut -c1-16)"; fi
    done
    # AFL needs one input at least; an empty one it refuses.
    [ -n "$(ls -A "$dir")" ] || printf '0\n' >"$dir/one_line"
}

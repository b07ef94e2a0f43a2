# junit_report.awk: what ./demos tells from CTest's JUnit reports (ctest --output-junit).
#   awk -v want=skips -f junit_report.awk JUNIT
#       each reason why tests were skipped, once, with the number of tests skipped for it: the
#       reason case_runner gave, or GoogleTest's on the line after its "Skipped"
#   awk -v want=verdict -v seconds=S -f junit_report.awk JUNIT [RERUN_JUNIT]
#       the one line that ends a test run; a failed test that passed in RERUN_JUNIT counts as
#       passed. It fails when a test failed.
#   awk -v want=failed_with -v sign=TEXT -f junit_report.awk JUNIT
#       the failed tests whose output holds TEXT, one name a line
#   awk -v want=passed -f junit_report.awk JUNIT
#       the tests that passed, one name a line

# The text of a report, its XML entities replaced by the characters they stand for.
function unescaped(text) {
    gsub(/&quot;/, "\"", text)
    gsub(/&apos;/, "'", text)
    gsub(/&lt;/, "<", text)
    gsub(/&gt;/, ">", text)
    gsub(/&amp;/, "\\&", text)
    return text
}

FNR == 1 { report++ }

/<testcase / {
    split($0, field, "\"")
    name = field[2]
    skipped = / status="notrun"/
    failed = / status="fail"/
    if (report == 1) {
        tests++
        skips += skipped
        failures += failed
    } else if (/ status="run"/) {
        failures--
    }
    if (want == "passed" && / status="run"/) print name
    follows = 0
    next
}

want == "skips" && skipped {
    if (follows || sub(/^[[:space:]]*<system-out>  skipped: /, "")) {
        reasons[unescaped($0)]++
        follows = 0
    } else if (/: Skipped$/) {
        follows = 1
    }
}

want == "failed_with" && failed && index($0, sign) {
    print name
    failed = 0
}

END {
    if (want == "skips")
        for (reason in reasons) printf "%s (%d)\n", reason, reasons[reason] | "sort"
    if (want != "verdict") exit 0
    passed = tests - skips
    if (tests == 0) print "demos: no tests were found"
    else if (failures > 0) printf "demos: %d of %d tests FAILED (named above), %d skipped, in %d s\n", failures, passed, skips, seconds
    else printf "demos: all %d tests passed, %d skipped, in %d s\n", passed, skips, seconds
    exit failures > 0
}

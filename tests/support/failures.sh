# A test script's failures: fail says what failed on stderr (after failure_context, when the
# script sets it, such as the compositor a table row runs on) and counts it in failures, so that a
# script reports every fault of a run before it ends with the count.
failures=0
fail() {
    echo "FAILED: ${failure_context:+$failure_context: }$*" >&2
    failures=$((failures + 1))
}
# Ends the script: "NAME: N failed" and status 1 after any failure, "NAME: passed" otherwise.
finish() { # NAME
    if [[ $failures -gt 0 ]]; then
        echo "$1: $failures failed" >&2
        exit 1
    fi
    echo "$1: passed"
}

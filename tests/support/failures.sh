# A test script's failures: fail says what failed on stderr and counts it in failures, so that a
# script reports every fault of a run before it ends with the count.
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# Sourced by the end-to-end scripts, as RequireAll.h decides for the test programs:
#   source "$(dirname "$(readlink -f "$0")")/../../support/require_all.sh"
#   command -v xdotool >/dev/null || missing "xdotool is missing"
# missing REASON prints the reason and ends the script with 77 (skipped), or with 1
# when the run requires every test (QB_REQUIRE_ALL set, not empty and not 0, as
# ./run test sets it).
missing() {
    echo "$1"
    if [ -n "${QB_REQUIRE_ALL:-}" ] && [ "$QB_REQUIRE_ALL" != 0 ]; then
        exit 1
    fi
    exit 77
}

#!/bin/sh
# Runs one libFuzzer target for at least SECONDS seconds and at least EXECUTIONS executions,
# whichever takes longer: a fuzzer that is slow per input keeps going, on the corpus it has
# built, until it has tried as many inputs as the long run asks for. New inputs go to WORK, the
# checked-in seeds in CORPUS stay as they are. Prints the executions and seconds of the whole
# run at the end; a crash ends it at once, with libFuzzer's status.
#
# usage: run_fuzzer.sh SECONDS EXECUTIONS WORK CORPUS FUZZER [LIBFUZZER FLAGS...]
set -eu
seconds=$1 executions=$2 work=$3 corpus=$4 fuzzer=$5
shift 5
mkdir -p "$work"
log=$(mktemp)
trap 'rm -f "$log"' EXIT

done_runs=0
start=$(date +%s)
round() {
    status=0
    "$fuzzer" "$@" -print_final_stats=1 "$work" "$corpus" 2>"$log" || status=$?
    cat "$log" >&2
    [ "$status" -eq 0 ] || exit "$status"
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    done_runs=$((done_runs + ${n:-0}))
}

round -max_total_time="$seconds" "$@"
while [ "$done_runs" -lt "$executions" ]; do
    round -max_total_time=0 -runs=$((executions - done_runs)) "$@"
done
echo "fuzz: $(basename "$fuzzer") made $done_runs executions in $(($(date +%s) - start)) s"

#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang in their own build folder (every library instrumented with
# AddressSanitizer, UndefinedBehaviorSanitizer and coverage), replays every regression input and corpus file,
# then fuzzes each target.
#
# Without --time the fuzzing is a fixed number of executions per target from a fixed seed, with the corpus fed in
# in name order and the address layout fixed: the same tree gives the same inputs and so the same verdict, and CI
# (.ci/run) fails a submission only for what it changed. Longer runs from a random seed (--time) stay outside
# the gate; what they find becomes a regression input and a fix. Installs clang and libFuzzer's runtime when
# they are missing.
#
#   scripts/run-fuzz.sh                     CI: replay, then 2000 executions per target past its corpus, seed 1
#   scripts/run-fuzz.sh --runs 1000000      a million executions per target, seed 1
#   scripts/run-fuzz.sh --time 1800         30 minutes per target from a random seed
#   scripts/run-fuzz.sh --fuzz-seed 7       libFuzzer's seed (0: a random one) for either kind of run
#   scripts/run-fuzz.sh --targets "path log_file" --jobs 4
#   scripts/run-fuzz.sh --merge             also merges what the runs found into fuzz/corpus/<target>/
#   scripts/run-fuzz.sh --seed              rewrites the named seeds in fuzz/corpus/<target>/ from what the libraries save
#
# fuzz/known-open.txt lists the findings still open elsewhere: reproducers left out of the replay, checks turned
# off for a target, and targets paused until they are fixed (neither built nor run unless named with --targets).
# A crash leaves its input in the run's artifact folder, printed at the end, and the script fails.
set -euo pipefail
# File lists in byte order, whatever the locale.
export LC_COLLATE=C
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
FUZZ="$ROOT/fuzz"

build_dir="$ROOT/build/libfuzzer"
# CI's run: a few seconds for the slowest target, a few minutes for them all on 2 cores.
ci_runs=2000
seconds=""
runs=""
fuzz_seed=""
targets=""
jobs="$(nproc)"
merge=0
seed=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) build_dir="$2"; shift 2 ;;
    --time) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --fuzz-seed) fuzz_seed="$2"; shift 2 ;;
    --targets) targets="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --merge) merge=1; shift ;;
    --seed) seed=1; shift ;;
    *) echo "run-fuzz.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

# A time limit fuzzes from a random seed unless one is named; a number of runs (CI's by default), from seed 1.
if [ -n "$seconds" ] && [ -z "$runs" ]; then
  limit=(-max_total_time="$seconds")
  fuzz_seed="${fuzz_seed:-0}"
else
  runs="${runs:-$ci_runs}"
  fuzz_seed="${fuzz_seed:-1}"
fi

sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
apt_updated=0
apt_install() {
  if [ "$apt_updated" -eq 0 ]; then sudo_if_needed apt-get update -qq; apt_updated=1; fi
  sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$@"
}

# clang (clang-14 on Debian 12) and libFuzzer's runtime, which Debian ships in libclang-rt-<n>-dev.
CXX_FUZZ="$(command -v clang++-14 || command -v clang++ || true)"
if [ -z "$CXX_FUZZ" ]; then
  apt_install clang-14
  CXX_FUZZ="$(command -v clang++-14)"
fi
CC_FUZZ="${CXX_FUZZ/clang++/clang}"
clang_major="$("$CXX_FUZZ" -dumpversion | cut -d. -f1)"
if [ ! -f "$("$CXX_FUZZ" -print-file-name=libclang_rt.fuzzer-x86_64.a)" ]; then
  apt_install "libclang-rt-${clang_major}-dev"
fi
for tool in cmake ninja; do
  command -v "$tool" >/dev/null || { echo "run-fuzz.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

# The known-open list: "pause <target>" leaves a target out; "skip <target>/<file>" leaves a reproducer out of
# the replay; "flags <target> <libFuzzer flags>" runs a target with them (a check turned off meanwhile).
summary=""
declare -A paused=() skipped=() flags=()
if [ -f "$FUZZ/known-open.txt" ]; then
  while read -r kind what rest; do
    case "$kind" in
      pause) paused["$what"]=1 ;;
      skip) skipped["$what"]=1 ;;
      flags) flags["$what"]="$rest" ;;
    esac
  done < <(sed -e 's/#.*//' "$FUZZ/known-open.txt")
fi

# Without named targets: all of them but the paused ones, which are neither built nor run until their findings
# are fixed. A target named on the command line runs whatever the list says (for whoever fixes it).
if [ -z "$targets" ]; then
  while read -r t; do
    if [ -n "${paused[$t]:-}" ]; then
      summary="$summary\n$t: paused (fuzz/known-open.txt)"
    else
      targets="$targets $t"
    fi
  done < <(sed -n 's/^zq_add_fuzz_target(\([a-z0-9_]*\).*/\1/p' "$FUZZ/CMakeLists.txt")
fi

cmake -S "$ROOT" -B "$build_dir" -G Ninja -DZQ_FUZZ=ON -DZQ_BUILD_TESTS=OFF -DZQ_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE= -DCMAKE_C_COMPILER="$CC_FUZZ" -DCMAKE_CXX_COMPILER="$CXX_FUZZ" >/dev/null
build_targets=()
for t in $targets; do build_targets+=("fuzz_$t"); done
cmake --build "$build_dir" -j "$jobs" --target "${build_targets[@]}"

# Coverage that depends on addresses (containers keyed or hashed by pointers) differs from one address layout
# to the next and steers the fuzzing elsewhere: the targets run without address randomisation where the system
# lets a process switch it off.
fixed_layout=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
  fixed_layout=(setarch "$(uname -m)" -R)
else
  echo "run-fuzz.sh: address randomisation stays on (setarch -R is not allowed here); runs may differ" >&2
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
artifacts="$(mktemp -d "${TMPDIR:-/tmp}/zq-fuzz-artifacts-XXXXXX")"
failed=""

for t in $targets; do
  bin="$build_dir/bin/fuzz_$t"
  corpus="$FUZZ/corpus/$t"
  regressions="$FUZZ/regressions/$t"
  dict=()
  [ -f "$FUZZ/dicts/$t.dict" ] && dict=("-dict=$FUZZ/dicts/$t.dict")

  if [ "$seed" -eq 1 ]; then
    ZQ_FUZZ_WRITE_SEEDS="$corpus" "$bin"
    echo "== $t: seeds written into $corpus"
    continue
  fi

  # Replay: every regression input and corpus file once, except reproducers of findings still open. The glob
  # lists them in name order, which is also the order the corpus is fed to the fuzzing run.
  inputs=()
  seeds=()
  for f in "$regressions"/* "$corpus"/*; do
    [ -f "$f" ] || continue
    rel="${f#"$FUZZ"/regressions/}"
    [ -n "${skipped[$rel]:-}" ] && continue
    inputs+=("$f")
    [[ "$f" == "$corpus"/* ]] && seeds+=("$f")
  done
  read -r -a extra <<<"${flags[$t]:-}"
  # Leaks turned off for a target: at its exit too, where LeakSanitizer would report the sum of them.
  target_asan="$ASAN_OPTIONS"
  [[ " ${extra[*]} " == *" -detect_leaks=0 "* ]] && target_asan="$ASAN_OPTIONS:detect_leaks=0"
  if [ "${#inputs[@]}" -gt 0 ]; then
    if ! ASAN_OPTIONS="$target_asan" "$bin" "${extra[@]}" -runs=1 "${inputs[@]}" >"$artifacts/$t.replay.log" 2>&1; then
      echo "== $t: replay FAILED (log: $artifacts/$t.replay.log)"
      tail -40 "$artifacts/$t.replay.log"
      failed="$failed $t"
      continue
    fi
  fi

  # The corpus goes in as a list in name order, not as a folder, whose listing order is the file system's:
  # with the seed fixed, the run then makes the same inputs on every machine. New inputs go into the work
  # folder, which starts empty.
  work="$artifacts/$t.corpus"
  mkdir -p "$work" "$corpus"
  seed_list=()
  if [ "${#seeds[@]}" -gt 0 ]; then
    (IFS=,; printf "%s" "${seeds[*]}") >"$artifacts/$t.seeds"
    seed_list=(-seed_inputs="@$artifacts/$t.seeds")
  fi
  [ -n "$runs" ] && limit=(-runs="$(( ${#seeds[@]} + runs ))")
  log="$artifacts/$t.log"
  if ASAN_OPTIONS="$target_asan" "${fixed_layout[@]}" "$bin" "${limit[@]}" -seed="$fuzz_seed" "${dict[@]}" \
      "${extra[@]}" -reload=0 -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts/$t-" "${seed_list[@]}" "$work" >"$log" 2>&1; then
    execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    summary="$summary\n$t: ${#inputs[@]} inputs replayed; $execs executions from seed $fuzz_seed, no finding"
    if [ "$merge" -eq 1 ]; then
      mkdir -p "$corpus"
      ASAN_OPTIONS="$target_asan" "$bin" -merge=1 "$corpus" "$work" >"$artifacts/$t.merge.log" 2>&1
    fi
  else
    echo "== $t: FINDING (log: $log)"
    grep -E "ERROR|runtime error|property broken|SUMMARY|Test unit written" "$log" | head -20 || true
    failed="$failed $t"
  fi
done

[ "$seed" -eq 1 ] && exit 0
printf "%b\n" "$summary"
if [ -n "$failed" ]; then
  echo "fuzz: findings in:$failed (inputs and logs in $artifacts)" >&2
  exit 1
fi
rm -rf "$artifacts"

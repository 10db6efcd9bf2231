#!/usr/bin/env bash
# Runs every *_test.sh of this folder against the two builds under one Wine
# prefix and one Xvfb display, then prints the case counts added up. A test
# whose file holds the line "# harness: own" gets a prefix and display of its
# own. A test that ends without its "N passed, M failed" line, or with a
# failing exit status but no failed case, counts as one failed case.
#
# usage: run-all.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

if (($# != 2)); then
  echo "usage: $0 BUILD_NATIVE BUILD_WINDOWS" >&2
  exit 2
fi

harness_setup
total_passed=0
total_failed=0
summary=()

for test in "$here"/*_test.sh; do
  name=$(basename "$test")
  log=$HARNESS_DIR/$name.log
  echo "=== $name"
  status=0
  if grep -qx '# harness: own' "$test"; then
    env -u HARNESS_DIR bash "$test" "$@" </dev/null 2>&1 | tee "$log" || status=$?
  else
    bash "$test" "$@" </dev/null 2>&1 | tee "$log" || status=$?
  fi

  closing=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$log" | tail -n 1 || true)
  passed=0
  failed=1
  if [[ -n $closing ]]; then
    read -r passed _ failed _ <<<"$closing"
    ((status == 0 || failed > 0)) || failed=1
  fi
  total_passed=$((total_passed + passed))
  total_failed=$((total_failed + failed))
  verdict=PASS
  ((status == 0 && failed == 0)) || verdict=FAIL
  summary+=("$verdict $name ($passed passed, $failed failed, exit status $status)")
done

echo "=== summary"
printf '%s\n' "${summary[@]}"
echo "$total_passed passed, $total_failed failed"
((total_failed == 0))

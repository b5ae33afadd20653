#!/usr/bin/env bash
# Checks which targets scripts/fuzz runs: without targets every target this folder
# declares (the list CMake builds a replay for, given after the script), in the
# script's own words (--list, which neither installs nor builds); with targets just
# those, in their order.
# Usage: tmFuzzScriptTargets.sh <scripts/fuzz> <declared target ...>
set -uo pipefail
script=$1
shift
declared=$(printf '%s\n' "$@" | sort)
failed=0

check() {  # <case> <expected lines> <arguments of the script ...>
  local name=$1 expected=$2
  shift 2
  local listed
  if ! listed=$("$script" --list "$@"); then
    echo "FAILED: $name: scripts/fuzz --list $* ended with a failure"
    failed=1
    return
  fi
  # Every target comes in the folder's order; compared as sets.
  [[ $name == every* ]] && listed=$(printf '%s\n' "$listed" | sort)
  if [ "$listed" != "$expected" ]; then
    echo "FAILED: $name: expected"
    printf '%s\n' "$expected" | sed 's/^/  /'
    echo "listed"
    printf '%s\n' "$listed" | sed 's/^/  /'
    failed=1
  fi
}

check "every target" "$declared"
check "every target, with a time" "$declared" 5
check "two named targets" $'xml\naes' 5 xml aes
# The two that a fixed list once left out.
every=$("$script" --list)
for name in template filelist; do
  if ! grep -qx "$name" <<<"$every"; then
    echo "FAILED: $name is not run"
    failed=1
  fi
done
[ $failed -eq 0 ] && echo "scripts/fuzz runs every declared target"
exit $failed

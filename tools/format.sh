#!/usr/bin/env bash
# Formats every C++ source under src/, tools/ and tests/ in place with clang-format and the repository's .clang-format.
# Usage: tools/format.sh           format in place
#        tools/format.sh --check   change nothing; list the files that need formatting and exit non-zero if any
set -euo pipefail

root="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd -P)"
cd "$root"

mode=fix
case "${1:-}" in
  "") ;;
  --check) mode=check ;;
  *)
    echo "usage: tools/format.sh [--check]" >&2
    exit 2
    ;;
esac

if ! command -v clang-format >/dev/null 2>&1; then
  echo "verov: clang-format not found (tools/install-deps.sh installs it)" >&2
  exit 1
fi

# Every C++ source, in a stable order.
mapfile -d '' files < <(find src tools tests -type f \( -name '*.cpp' -o -name '*.cc' -o -name '*.h' -o -name '*.hpp' -o -name '*.inl' \) -print0 | sort -z)
((${#files[@]})) || exit 0
jobs="$(nproc)"

if [[ "$mode" == fix ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 32 clang-format -i --style=file
  exit 0
fi

# A dry run reports each misplaced line as "FILE:LINE:COL: error: ..."; the file names are what we list.
rc=0
out="$(printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 32 clang-format --dry-run --Werror --style=file 2>&1)" ||
  rc=$?
mapfile -t bad < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$out" | sort -u)
if ((${#bad[@]})); then
  echo "These files need formatting (run tools/format.sh):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
if ((rc != 0)); then
  # clang-format failed for another reason, such as a broken .clang-format.
  echo "$out" >&2
  exit 1
fi
echo "Formatting: ${#files[@]} files are clean."

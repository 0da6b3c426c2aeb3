#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, when any is missing.
# Usage: tools/install-deps.sh [PACKAGE_LIST]   (default: tools/packages.txt, one name a line, '#' comments)
# Set VEROV_SKIP_DEPS=1 to skip this step on a machine whose libraries were installed another way.
set -euo pipefail

root="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd -P)"
list="${1:-$root/tools/packages.txt}"

if [[ "${VEROV_SKIP_DEPS:-0}" == 1 ]]; then
  exit 0
fi

# The wanted names: the list without comments and blanks.
mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$list")
((${#wanted[@]})) || exit 0

# Which of them are missing: dpkg-query lists the installed ones (status "?i?"); names it doesn't know are missing.
missing=()
if command -v dpkg-query >/dev/null 2>&1; then
  declare -A installed=()
  while read -r name status; do
    [[ "${status:1:1}" == i ]] && installed["$name"]=1
  done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${wanted[@]}" 2>/dev/null || true)
  for p in "${wanted[@]}"; do
    [[ -n "${installed[$p]:-}" ]] || missing+=("$p")
  done
else
  missing=("${wanted[@]}")
fi
((${#missing[@]})) || exit 0

# Without apt-get this is not a Debian-like system: say what is needed and stop.
if ! command -v apt-get >/dev/null 2>&1; then
  echo "verov: apt-get not found. Install these packages (Debian 12 names) or their equivalents:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  echo "verov: then run again with VEROV_SKIP_DEPS=1." >&2
  exit 1
fi

# Root installs directly (CI); anyone else goes through sudo.
as_root=()
if [[ "$(id -u)" != 0 ]]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "verov: missing packages and neither root nor sudo to install them: ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi

echo "verov: installing missing packages: ${missing[*]}" >&2
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300)
"${apt[@]}" update -q
"${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"

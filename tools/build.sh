#!/usr/bin/env bash
# Configures a preset when needed and builds it: everything, or only the given targets.
# Usage: tools/build.sh PRESET [TARGET...]   (VEROV_JOBS sets the parallel compile jobs; default: all cores)
set -euo pipefail

root="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd -P)"
preset="${1:?usage: tools/build.sh PRESET [TARGET...]}"
shift
cd "$root"

# Configure only for a new build folder or changed presets (the stamp is the last configure); the build itself
# re-runs CMake when a CMakeLists.txt changes.
dir="build/$preset"
stamp="$dir/.configured"
configure=0
[[ -f "$dir/build.ninja" && -f "$stamp" ]] || configure=1
for presets in CMakePresets.json CMakeUserPresets.json; do
  [[ -f "$presets" && "$presets" -nt "$stamp" ]] && configure=1
done
if ((configure)); then
  if ! cmake --preset "$preset"; then
    echo "verov: configuring the $preset build failed" >&2
    exit 1
  fi
  touch "$stamp"
fi

args=(--build --preset "$preset")
[[ -n "${VEROV_JOBS:-}" ]] && args+=(-j "$VEROV_JOBS")
(($#)) && args+=(--target "$@")
if ! cmake "${args[@]}"; then
  echo "verov: the $preset build failed" >&2
  exit 1
fi

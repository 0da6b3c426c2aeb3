#!/usr/bin/env bash
# Checks that includes follow the layers, and prints each break as FILE:LINE: reason; exits non-zero if any.
#  - Includes point one way: app -> game -> outside -> engine. A layer never includes one above it.
#  - Only src/engine includes the outside libraries' headers (SDL, Box2D, SQLite, yaml-cpp, curl, zlib, libmd),
#    and only in .cpp files or private detail/ headers (which only .cpp files include), so that its public
#    headers stay free of them. Tests of the engine (tests/engine/) may include them too.
set -euo pipefail

root="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd -P)"
cd "$root"

mapfile -d '' files < <(find src tools tests -type f \( -name '*.cpp' -o -name '*.cc' -o -name '*.h' -o -name '*.hpp' \
  -o -name '*.inl' \) -print0 | sort -z)
((${#files[@]})) || exit 0

# Every include line as FILE:LINE:TEXT, judged by awk: the including file's place against the included path.
{ grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${files[@]}" || true; } | awk '
function rank(layer) {
  return layer == "engine" ? 0 : layer == "outside" ? 1 : layer == "game" ? 2 : layer == "app" ? 3 : 4
}
# Where a file lives: one of the four layers, "tests-engine", or "top" (src/main.cpp, tools/, other tests).
function zone(path) {
  if (path ~ /^src\/(engine|outside|game|app)\//) { split(path, part, "/"); return part[2] }
  if (path ~ /^tests\/engine\//) return "tests-engine"
  return "top"
}
# a/b/../c -> a/c, so that a relative include is judged by where it lands.
function normalize(path,    n, i, part, out, depth, stack) {
  n = split(path, part, "/"); depth = 0
  for (i = 1; i <= n; i++) {
    if (part[i] == "" || part[i] == ".") continue
    if (part[i] == ".." && depth > 0 && stack[depth] != "..") { depth--; continue }
    stack[++depth] = part[i]
  }
  out = ""
  for (i = 1; i <= depth; i++) out = out (i > 1 ? "/" : "") stack[i]
  return out
}
function exists(path,    line, rc) { rc = (getline line < path); close(path); return rc >= 0 }
function report(message) { printf "%s:%s: %s\n", file, lineno, message; bad++ }
{
  cut = index($0, ":"); file = substr($0, 1, cut - 1); rest = substr($0, cut + 1)
  cut = index(rest, ":"); lineno = substr(rest, 1, cut - 1); text = substr(rest, cut + 1)
  if (!match(text, /[<"][^>"]*[>"]/)) next
  inc = substr(text, RSTART + 1, RLENGTH - 2); quoted = substr(text, RSTART, 1) == "\""
  from = zone(file)

  # The layer of the included file: a quoted include found beside the file counts where it lands; otherwise the
  # path is taken from src/, as the include directories have it.
  target = ""
  dir = file; sub(/\/[^\/]*$/, "", dir)
  local = normalize(dir "/" inc)
  if (quoted && exists(local)) {
    if (local ~ /^src\/(engine|outside|game|app)\//) { split(local, part, "/"); target = part[2] }
  } else if (inc ~ /^(engine|outside|game|app)\//) {
    split(inc, part, "/"); target = part[1]
  }
  # A header in a detail/ folder is private to the .cpp files beside it.
  if (inc ~ /\/detail\// && file !~ /\.(cpp|cc)$/ && file !~ /\/detail\//)
    report("only .cpp files may include the private header " inc)
  if (target != "" && from != "top" && from != "tests-engine" && rank(target) > rank(from))
    report(from " may not include " inc ": includes point app -> game -> outside -> engine")

  if (inc ~ /^(SDL2\/|SDL[A-Za-z0-9_]*\.h$|box2d\/|Box2D\/|sqlite3(ext)?\.h$|yaml-cpp\/|curl\/|zlib\.h$|md5\.h$)/) {
    if (from == "engine" && file !~ /\.(cpp|cc)$/ && file !~ /\/detail\//)
      report("engine header includes " inc ": keep outside libraries in the engine'"'"'s .cpp files")
    else if (from != "engine" && from != "tests-engine")
      report("only src/engine may include " inc)
  }
}
END { exit bad > 0 }
' && echo "Includes: ${#files[@]} files follow the layers." || {
  echo "Includes break the layers (see above)." >&2
  exit 1
}

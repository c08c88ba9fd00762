#!/usr/bin/env bash
# Checks that every tracked C++ source and header under src, test, bench and tools is formatted as
# the project's .clang-format says (clang-format 14, the version of Debian 12). Data tables laid
# out by hand are fenced with "// clang-format off" and "// clang-format on". Exits non-zero and
# names the files that differ; reformat them with: clang-format -i <file>...
set -euo pipefail
cd "$(dirname "$0")/.."

FORMAT=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null 2>&1 &&
     "$candidate" --version | grep -q "version 14\."; then
    FORMAT=$candidate
    break
  fi
done
if [ -z "$FORMAT" ]; then
  # Without it (or with another version, which formats differently) the format cannot be judged:
  # a check that cannot run fails rather than passing unseen.
  echo "Format check failed: clang-format 14 not found (tools/deps.sh installs it)." >&2
  exit 1
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'test/*.cpp' 'test/*.h' \
                                       'bench/*.cpp' 'bench/*.h' 'tools/*.cpp' 'tools/*.h')
else
  mapfile -t files < <(find src test bench tools \( -name '*.cpp' -o -name '*.h' \) | sort)
fi

# One clang-format for all the files; each file that differs is named in its warnings.
status=0
report=$(printf '%s\0' "${files[@]}" | xargs -0 "$FORMAT" --dry-run -Werror --style=file 2>&1) ||
  status=$?
mapfile -t differ < <(grep -oE '^[^:[:space:]]+\.(cpp|h):[0-9]+:[0-9]+: error' <<<"$report" |
                      cut -d: -f1 | sort -u)
if [ ${#differ[@]} -gt 0 ]; then
  echo "Not formatted as .clang-format says (clang-format -i <file> mends it):"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "clang-format failed:"
  echo "$report"
  exit 1
fi
echo "Format check: ${#files[@]} files as .clang-format says."

#!/usr/bin/env bash
# No plain mutable state in the numerical kernels: lists the writable objects (.data and .bss, not
# thread-local, not relocated read-only data) of the kernels' library and fails on any that
# tools/kernel-state.allow does not name. A cache a kernel keeps is per thread or the caller's; a
# table is constexpr. Usage: tools/check-kernel-state.sh [build folder] (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."

LIB=${1:-build}/libquantorel_kernels.a
ALLOW=tools/kernel-state.allow
[ -f "$LIB" ] || { echo "check-kernel-state: $LIB is not built" >&2; exit 1; }

mapfile -t allowed < <(sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$ALLOW")

# objdump -t: value, flags, section, size, name; keep the objects of .data* and .bss* (section
# symbols, compiler-generated references and guard variables of listed objects aside).
mapfile -t found < <(objdump -t "$LIB" |
    awk 'NF >= 5 && $(NF-2) ~ /^\.(data|bss)/ && $(NF-2) !~ /^\.data\.rel\.ro/ && $NF !~ /^\./ {print $NF}' |
    c++filt | grep -v -e '^DW\.ref\.' -e '^guard variable for ' | sort -u)

failures=0
for name in "${found[@]}"; do
    if ! printf '%s\n' "${allowed[@]}" | grep -qxF -- "$name"; then
        echo "check-kernel-state: $LIB holds the writable object '$name'; make it constexpr, thread_local or the caller's (or, if it is designed program-wide state, add it to $ALLOW with its reason)" >&2
        failures=$((failures + 1))
    fi
done
for name in "${allowed[@]}"; do
    printf '%s\n' "${found[@]}" | grep -qxF -- "$name" ||
        echo "check-kernel-state: note: $ALLOW names '$name', which the kernels no longer hold; remove it" >&2
done
if [ "$failures" -gt 0 ]; then
    echo "check-kernel-state: $failures writable object(s) outside the allow-list" >&2
    exit 1
fi
echo "check-kernel-state: the kernels hold no writable object outside the allow-list"

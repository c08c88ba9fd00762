#!/usr/bin/env bash
# Layering check: every #include "folder/..." between src/ folders goes down the layers of
# src/README.md (or stays in its layer), or is listed in tools/layers.allow with its reason. Also:
# no Qt header outside src/qt and src/app, and every ranked folder has its row in the README's
# layer table. Exits non-zero, naming each file and include, on any other. An allow-list entry that no include uses any more is reported, to be removed.
set -euo pipefail
cd "$(dirname "$0")/.."

ALLOW=tools/layers.allow

# Layer of each src/ folder, bottom (0) to top; a folder not listed is not on the map.
declare -A RANK=(
    [platform]=0
    [numerics]=1
    [engine]=2 [dispatch]=2 [model]=2 [sequential]=2
    [tests]=3 [estimation]=3
    [output]=4
    [ui]=5
    [qt]=6
    [app]=7
)

# The allow-list: "<file or glob under src/> <target>...", each target a folder ("output/": any
# header in it) or one header ("ui/frmShowSmp.h"); '#' starts a comment.
patterns=()
targets=()
while read -r pattern rest; do
    for target in $rest; do
        patterns+=("$pattern")
        targets+=("$target")
    done
done < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$ALLOW")
used=()
for _ in "${patterns[@]}"; do used+=(0); done

failures=0
fail() {
    echo "check-layers: $*" >&2
    failures=$((failures + 1))
}

# The map in src/README.md and the ranks above name the same folders: the table under "Layers,
# top to bottom" has a row naming each folder (`app/`, `tests/` ...), and names no other.
mapfile -t mapped < <(sed -n '/^## Layers, top to bottom/,/^## /p' src/README.md |
    grep -E '^\|' | cut -d'|' -f2 | grep -oE '`[a-z]+/`' | tr -d '`/' | sort -u)
[ "${#mapped[@]}" -gt 0 ] ||
    fail "src/README.md: no layer table under \"## Layers, top to bottom\" (a row per folder: | \`folder/\` | ...)"
for folder in "${!RANK[@]}"; do
    printf '%s\n' "${mapped[@]}" | grep -qx "$folder" ||
        fail "src/README.md: folder src/$folder has no row in the layer table"
done
for folder in "${mapped[@]}"; do
    [ -n "${RANK[$folder]:-}" ] ||
        fail "src/README.md: the layer table names $folder/, which tools/check-layers.sh does not rank"
done

mapfile -t files < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

for file in "${files[@]}"; do
    from=${file#src/}
    from=${from%%/*}
    [ -n "${RANK[$from]:-}" ] ||
        fail "$file: folder src/$from is not on the layer map (src/README.md, tools/check-layers.sh)"
done

# Qt headers stay in the binding and the program.
while IFS= read -r hit; do
    fail "${hit%%:*}: includes a Qt header; only src/qt and src/app may"
done < <(grep -lE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "${files[@]}" | grep -vE '^src/(qt|app)/' || true)

# file:#include "folder/..." for every include of a src/ header.
while IFS= read -r hit; do
    file=${hit%%:*}
    include=${hit#*\"}
    include=${include%%\"*}
    from=${file#src/}
    from=${from%%/*}
    to=${include%%/*}
    [ "$to" = "$from" ] && continue
    from_rank=${RANK[$from]:-}
    to_rank=${RANK[$to]:-}
    if [ -z "$from_rank" ] || [ -z "$to_rank" ] || [ "$to_rank" -le "$from_rank" ]; then
        continue
    fi
    allowed=0
    for i in "${!patterns[@]}"; do
        target=${targets[$i]}
        # shellcheck disable=SC2053  # the pattern is a glob on purpose
        if [[ $file == ${patterns[$i]} ]] && { [ "$target" = "$to/" ] || [ "$target" = "$include" ]; }; then
            allowed=1
            used[i]=1
        fi
    done
    [ "$allowed" = 1 ] ||
        fail "$file includes \"$include\": src/$from may not include src/$to (an upward include; if it is meant, add it to $ALLOW with its reason)"
done < <(grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' "${files[@]}" || true)

for i in "${!patterns[@]}"; do
    [ "${used[i]}" = 1 ] ||
        echo "check-layers: note: $ALLOW: '${patterns[$i]} ${targets[$i]}' is used by no include any more; remove it" >&2
done

if [ "$failures" -gt 0 ]; then
    echo "check-layers: $failures problem(s)" >&2
    exit 1
fi
echo "check-layers: every include goes down the layers or is on the allow-list"

#!/usr/bin/env bash
# Checks that docs/ARCHITECTURE.md stays a true map of the code:
#  - every repository path it names exists: each backticked text with a "/" in it, each backticked
#    file name ending in .h, .cpp, .md, .sh or .png, and each plain src/..., tests/..., tools/...,
#    bench/..., docs/..., program/... or scripts/... path. "<name>" and "*" in a path stand for any
#    text, and such a pattern must match at least one file;
#  - it has exactly one level-2 section per folder of src/, in layer order, and no level-2
#    sections besides those, the layers before them and the walks and the tests after them;
#  - no two of its sections carry the same heading.
# Prints each fault; exit code 0 when there is none, 1 when there are.
#   check_architecture_doc.sh <repository root> [git ref ...]
# With git refs (other branches), a path missing from the tree is accepted when a ref holds it.
set -uo pipefail
root=${1:?usage: check_architecture_doc.sh <repository root> [git ref ...]}
shift
refs=("$@")
doc="$root/docs/ARCHITECTURE.md"
[[ -f $doc ]] || { echo "no $doc"; exit 1; }
cd "$root" || exit 1
faults=0
fault() { echo "ARCHITECTURE.md: $*"; faults=$((faults + 1)); }

# A path exists in the tree (or, pattern or not, in one of the refs).
exists() {
    local p=$1 glob=$1
    glob=$(sed -E 's/<[^>]*>/*/g' <<<"$glob")
    if [[ $glob == *'*'* ]]; then
        compgen -G "$glob" >/dev/null && return 0
    elif [[ -e $p ]]; then
        return 0
    fi
    local ref
    for ref in "${refs[@]}"; do
        if [[ $glob == *'*'* ]]; then
            git ls-tree -r --name-only "$ref" | grep -qx -- "$(sed -E 's/[.]/\\./g; s/[*]/[^\/]*/g' <<<"${glob%/}")" && return 0
        else
            git cat-file -e "$ref:${p%/}" 2>/dev/null && return 0
        fi
    done
    return 1
}

# Every file name of the repository (and the refs), for bare backticked file names.
names=$( { find src tests tools bench docs program scripts -type f 2>/dev/null
           for ref in "${refs[@]}"; do git ls-tree -r --name-only "$ref"; done; } | sed 's#.*/##' | sort -u)

checked=0
while IFS= read -r token; do
    [[ -z $token || $token == *' '* ]] && continue
    if [[ $token == */* ]]; then
        checked=$((checked + 1))
        exists "$token" || fault "names \`$token\`, which does not exist"
    elif [[ $token =~ \.(h|cpp|md|sh|png)$ ]]; then
        checked=$((checked + 1))
        grep -qxF -- "$token" <<<"$names" || fault "names \`$token\`, which is no file of the repository"
    fi
done < <(grep -o '`[^`]*`' "$doc" | tr -d '`' | sort -u)

# Plain paths below the repository's top folders (outside backticks too).
while IFS= read -r token; do
    token=${token%.}
    token=${token%,}
    checked=$((checked + 1))
    exists "$token" || fault "names $token, which does not exist"
done < <(sed 's/`[^`]*`//g' "$doc" | grep -oE '(^|[ (])(src|tests|tools|bench|docs|program|scripts)/[A-Za-z0-9_./<>*-]*' \
         | sed -E 's/^[ (]//' | sort -u)

# One level-2 section per folder of src/, in layer order.
order=(platform button_control core charts reduction numbers upgrader app)
mapfile -t folders < <(find src -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
for f in "${folders[@]}"; do
    [[ " ${order[*]} " == *" $f "* ]] || fault "src/$f/ is not in the layer order this check knows"
done
mapfile -t sections < <(grep -E '^## ' "$doc" | grep -oE '`src/[a-z_]+/`' | tr -d '`' | sed -E 's#^src/##; s#/$##')
if [[ "${sections[*]}" != "${order[*]}" ]]; then
    fault "level-2 sections of src/ folders are (${sections[*]}), want (${order[*]}), each once"
fi

# The level-2 sections are the map's fixed outline: the layers, the folders, the walks, the rest.
mapfile -t level2 < <(grep -E '^## ' "$doc" | sed -E 's/^## //; s/^`src\/([a-z_]+)\/`.*/\1/')
want=(Layers "${order[@]}" "How things flow" "Tests, benchmarks, fuzz targets and tools")
if [[ "$(printf '%s|' "${level2[@]}")" != "$(printf '%s|' "${want[@]}")" ]]; then
    fault "level-2 sections are ($(printf '%s|' "${level2[@]}")), want ($(printf '%s|' "${want[@]}"))"
fi

# No heading twice.
while IFS= read -r dup; do
    fault "the heading \"$dup\" stands twice"
done < <(grep -E '^#{1,6} ' "$doc" | sed -E 's/^#+ //' | sort | uniq -d)

if ((faults)); then
    echo "$faults fault(s)"
    exit 1
fi
echo "docs/ARCHITECTURE.md: $checked paths exist, one section per src/ folder in layer order"

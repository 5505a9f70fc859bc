#!/usr/bin/env bash
# Fails when an #include crosses a layer the wrong way (the house plan's arrows point down):
#   - nothing under app/ includes Qt; nothing under platform/ includes app/;
#   - app/Foundation includes no app/ folder above it; app/Model does not include app/Manager;
#   - a subsystem folder includes another subsystem's files only from that subsystem's Public/ folder.
# Usage: tools/check_layers.sh [source root]
set -uo pipefail
cd "${1:-$(dirname "$0")/..}"

subsystems=(Account Location Home Checkout Goods FlashSale Orders)
failures=0

# forbid <folder> <extended regex of the included path> <why>
forbid() {
    local folder=$1 pattern=$2 why=$3 hits
    [[ -d $folder ]] || return 0
    hits=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$folder")
    if [[ -n $hits ]]; then
        printf '%s:\n%s\n\n' "$why" "$hits"
        failures=$((failures + 1))
    fi
}

forbid app 'Q[A-Za-z]*[>"/]|Qt[A-Za-z]*/' "app/ includes Qt (Qt lives only in platform/)"
forbid platform 'app/' "platform/ includes the application"
forbid app/Foundation 'app/(Manager|Model|Shared|App|Account|Location|Home|Checkout|Goods|FlashSale|Orders)/' \
    "app/Foundation includes a folder above it"
forbid app/Model 'app/(Manager|Shared|App|Account|Location|Home|Checkout|Goods|FlashSale|Orders)/' \
    "app/Model includes a folder above it"
forbid app/Manager 'app/(Shared|App|Account|Location|Home|Checkout|Goods|FlashSale|Orders)/' \
    "app/Manager includes a folder above it"
forbid app/Shared 'app/(App|Account|Location|Home|Checkout|Goods|FlashSale|Orders)/' \
    "app/Shared includes a subsystem"
for own in "${subsystems[@]}"; do
    for other in "${subsystems[@]}"; do
        [[ $own == "$other" ]] && continue
        forbid "app/$own" "app/$other/([^P]|P[^u]|Pu[^b])" \
            "app/$own reaches into app/$other (only app/$other/Public/ is offered to other subsystems)"
    done
    forbid "app/$own" "app/App/" "app/$own includes the application shell"
done

((failures == 0)) && echo "layers hold" || exit 1

#!/usr/bin/env bash
# Makes every generated table again from data/ (and the absorbance tool's own
# anchors) in a scratch folder, and fails when one differs from the table
# committed in src/tables/: a table changes only with its source or its tool.
# To change a table, run its tool without arguments; it writes in src/tables/.
set -euo pipefail
cd "$(dirname "$0")/.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

python3 tools/gen_cie_tables.py data "$scratch/CIEVespal_Tables.cpp" >/dev/null
python3 tools/gen_illuminant_tables.py data "$scratch/Rayonnement_et_sources_CieData.cpp" >/dev/null
python3 tools/gen_solar_table.py data "$scratch/Sun_Spectral_Table.cpp" >/dev/null
python3 tools/gen_absorbance_tables.py "$scratch/SpectralTablesData.cpp" >/dev/null
python3 tools/gen_colour_names.py data "$scratch" >/dev/null

status=0
for made in "$scratch"/*; do
  name=$(basename "$made")
  if ! cmp -s "$made" "src/tables/$name"; then
    echo "src/tables/$name differs from what its tool makes from data/:" >&2
    diff -u "src/tables/$name" "$made" | head -n 20 >&2 || true
    status=1
  fi
done
# A file in src/tables/ that no tool makes would escape the check.
for kept in src/tables/*; do
  case $(basename "$kept") in
    CMakeLists.txt) ;;
    *) [ -e "$scratch/$(basename "$kept")" ] || { echo "$kept is made by no tool" >&2; status=1; } ;;
  esac
done
[ $status -eq 0 ] && echo "Every table matches its source."
exit $status

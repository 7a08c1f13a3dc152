#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and only
# those that are missing. Extra package names may be given as arguments, and
# "--locale NAME" (NAME such as fr_FR.UTF-8) asks for a locale that must exist:
# it is generated, with the "locales" package, when the machine lacks it.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6network6 qt6-qpa-plugins libjpeg-dev libpng-dev libgif-dev
  libgl-dev libxkbcommon-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-wine fonts-dejavu-core
  fp-utils qt6-translations-l10n
)
locales=()
while [ $# -gt 0 ]; do
  case $1 in
    --locale)
      [ $# -ge 2 ] || { echo "--locale needs a name, such as fr_FR.UTF-8" >&2; exit 2; }
      locales+=("$2")
      shift 2
      ;;
    *)
      packages+=("$1")
      shift
      ;;
  esac
done
[ ${#locales[@]} -eq 0 ] || packages+=(locales)

missing=()
for p in "${packages[@]}"; do
  # Only a fully installed package counts: "dpkg -s" also succeeds for one that
  # is half-installed, unpacked or reduced to its configuration files.
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done

# "locale -a" writes fr_FR.utf8 for fr_FR.UTF-8: compare without case and dashes.
has_locale() {
  local want
  want=$(printf '%s' "$1" | tr 'A-Z' 'a-z' | tr -d '-')
  locale -a 2>/dev/null | tr 'A-Z' 'a-z' | tr -d '-' | grep -qxF "$want"
}
missing_locales=()
for l in "${locales[@]}"; do
  has_locale "$l" || missing_locales+=("$l")
done

[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "Missing here, and neither root nor sudo is available to add them:" >&2
  [ ${#missing[@]} -eq 0 ] ||
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
  for l in "${missing_locales[@]}"; do
    echo "  the locale $l: add \"$l ${l#*.}\" to /etc/locale.gen, then locale-gen" >&2
  done
  exit 1
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale is generated the way Debian keeps it: listed in /etc/locale.gen, so
# that the next locale-gen (run when the package is upgraded) keeps it too.
for l in "${missing_locales[@]}"; do
  echo "Generating the locale $l"
  charset=${l#*.}
  [ "$charset" != "$l" ] || charset=UTF-8
  line="$l $charset"
  if [ -f /etc/locale.gen ] && command -v locale-gen >/dev/null 2>&1; then
    if grep -qxF "# $line" /etc/locale.gen; then
      "${sudo[@]}" sed -i "s/^# $line\$/$line/" /etc/locale.gen
    elif ! grep -qxF "$line" /etc/locale.gen; then
      echo "$line" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${sudo[@]}" locale-gen --keep-existing >/dev/null
  else
    "${sudo[@]}" localedef -i "${l%%.*}" -c -f "$charset" -A /usr/share/locale/locale.alias "$l"
  fi
  if ! has_locale "$l"; then
    echo "The locale $l could not be generated." >&2
    exit 1
  fi
done

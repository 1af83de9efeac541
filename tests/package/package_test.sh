#!/usr/bin/env bash
# The Debian package as a user gets it: made by CPack from the build, unpacked into a scratch
# root with dpkg-deb, its desktop entry, icons and AppStream data checked, and the unpacked
# program run beside the practice machine (the demonstration, shortened) and then through its
# options dialog, with its settings in the user's configuration directory and none beside the
# installed executable.
#   package_test.sh BUILD-FOLDER
set -euo pipefail
build="$1"
app_id=com.kelvane.Nebulo
work="$(mktemp -d /tmp/nebulo-package-XXXXXX)"
trap 'rm -rf "$work"' EXIT
failed=0
check() {
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failed=1; fi
}

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/package/nebulo_*.deb)"
dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"

check "the program" test -x "$usr/bin/nebulo"
check "the default sound" test -s "$usr/share/nebulo/Kelvane.wav"
check "the user guide" test -s "$usr/share/nebulo/nebulo-guide.html"
check "the diagnostic look" test -x "$usr/bin/nebulo-look"
check "the practice machine" test -s "$usr/share/nebulo/practice/index.html"
check "the desktop entry is valid" desktop-file-validate "$usr/share/applications/$app_id.desktop"
check "the desktop entry starts the packaged program" \
  grep -qx "Exec=nebulo" "$usr/share/applications/$app_id.desktop"
check "the AppStream data is valid" appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml"
for size in 16 24 32 48 64 128 256; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  check "the ${size} px icon" test "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}"
done
check "the package names its libraries" sh -c "dpkg-deb -f '$deb' Depends | grep -q libqt6widgets6"

# The unpacked program, run as a user whose home is empty: the demonstration, shortened, on the
# practice machine installed with it, then its options dialog clicked through (OK writes every
# setting into the configuration directory). Both drive the program as a user does, through the
# harness of the end-to-end tests.
mkdir -p "$work/home"
if HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    "$build/tests/e2e/nebulo-demonstration" --seconds 20 --installed "$usr/bin/nebulo" \
      --screenshot "$work/screen.png" >"$work/run.log" 2>&1; then
  echo "ok: the installed program monitors and plays the practice machine"
else
  cat "$work/run.log"
  echo "FAILED: the installed program monitors and plays the practice machine"
  failed=1
fi
check "no settings file beside the installed program" test ! -e "$usr/bin/Kelvane.ini"

if HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" NEBULO_INSTALLED_PROGRAM="$usr/bin/nebulo" \
    "$build/tests/e2e/installed_options_test" >"$work/options.log" 2>&1; then
  echo "ok: OK in the options dialog writes every setting into the user's configuration directory"
else
  cat "$work/options.log"
  echo "FAILED: OK in the options dialog writes every setting into the user's configuration directory"
  failed=1
fi
check "still no settings file beside the installed program" test ! -e "$usr/bin/Kelvane.ini"
exit "$failed"

#!/usr/bin/env bash
# The Debian package as a user gets it: made by CPack from the build, unpacked into a scratch
# root with dpkg-deb, its desktop entry, icons and AppStream data checked, and the unpacked
# program run beside the practice machine (the demonstration, shortened) and then through its
# options dialog, with its settings in the user's configuration directory and none beside the
# installed executable.
#   package_test.sh BUILD-FOLDER SOURCE-FOLDER
set -euo pipefail
build="$1"
source="$2"
source "$source/scripts/lib/private-desktop.sh"
app_id=com.kelvane.Nebulo
work="$(mktemp -d /tmp/nebulo-package-XXXXXX)"
pids=()
trap stop_private_desktop EXIT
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

# The unpacked program, run as a user whose home is empty.
mkdir -p "$work/home"
if HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    "$source/scripts/demonstration" --seconds 20 --installed "$usr/bin/nebulo" \
      --screenshot "$work/screen.png" "$build" >"$work/run.log" 2>&1; then
  echo "ok: the installed program monitors and plays the practice machine"
else
  cat "$work/run.log"
  echo "FAILED: the installed program monitors and plays the practice machine"
  failed=1
fi
check "no settings file beside the installed program" test ! -e "$usr/bin/Kelvane.ini"

# The options dialog as a user reaches it, on a private display: Options > Program options
# from the menu bar, then OK, all by pointer clicks on what the screen shows.
# A top-level window of the installed program whose name starts with the text: its id.
program_window() { window_named "$1" nebulo; }
# The program's pop-up menu (a window of the screen's own, named like the program) once shown.
menu_shown() {
  local menu
  menu="$(xwininfo -root -children | grep -F '"Nebulo": ("nebulo"' | head -n1 | awk '{print $1}' | grep .)" &&
    xwininfo -id "$menu" | grep -q "Map State: IsViewable" && echo "$menu"
}
# Whether the process has ended (a zombie not yet reaped has).
ended() {
  local state
  state="$(ps -o stat= -p "$1")" || return 0
  [[ "$state" == Z* ]]
}
# One value of a window's geometry on the screen: x, y (its inside's corner), width, height.
window_value() {
  xwininfo -id "$1" | sed -n "s/^ *$2: *//p"
}
pointer="$build/tools/nebulo-pointer/nebulo-pointer"
reader="$build/tools/nebulo-window-text/nebulo-window-text"
settings_file="$work/home/.config/nebulo/Kelvane.ini"
keys=(AlwaysOnTop AlwaysHint MinimizeToTray AlwaysPlayAgain PlayTime PlaySoundOnStart2 SoundFile PlaySpeed
  EditValue BetMax)
has_every_key() {
  local key
  for key in "${keys[@]}"; do grep -q "^$key:=" "$settings_file" || return 1; done
}
# Whether the settings file has the line (its lines end in CR LF).
holds_line() { tr -d '\r' <"$settings_file" | grep -qxF "$1"; }
options_ok() {
  start_private_desktop 1600x900 || return 1
  start_tray_host
  # The demonstration's settings lack what only the dialog writes.
  has_every_key && { echo "the settings file already holds every key"; return 1; }

  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" "$usr/bin/nebulo" >"$work/options.log" 2>&1 &
  local nebulo_pid=$!
  pids+=("$nebulo_pid")
  await 60 program_window "Nebulo " || { echo "Nebulo's window did not come up"; return 1; }
  local window x y skin_y
  window="$(program_window "Nebulo ")"
  # The menu bar runs from the window's inside down to where the skin starts; Options is its
  # first menu. The window is read where it is now: it may still be moving into place.
  skin_found() {
    x="$(window_value "$window" "Absolute upper-left X")" &&
      y="$(window_value "$window" "Absolute upper-left Y")" &&
      import -window root "$work/options.png" &&
      skin_y="$(QT_QPA_PLATFORM=offscreen "$reader" "$work/options.png" "$x" "$y" 2>/dev/null |
        sed -n 's/^skin=[0-9]* //p' | grep .)" && [ "$skin_y" -gt "$y" ]
  }
  await 60 skin_found || {
    echo "no menu bar above the skin: window $window at ${x:-?},${y:-?}, skin at ${skin_y:-?}"
    xwininfo -root -tree | grep -F '("nebulo"' || true
    QT_QPA_PLATFORM=offscreen "$reader" "$work/options.png" "${x:-0}" "${y:-0}" || true
    cp "$work/options.png" "$build/package-options-failure.png" 2>/dev/null || true
    return 1
  }
  "$pointer" click $((x + 15)) $(((y + skin_y) / 2))
  await 30 menu_shown || { echo "the Options menu did not open"; return 1; }
  # Program options is the menu's first item, in its top quarter above Request a feature.
  local menu
  menu="$(menu_shown)"
  "$pointer" click $(($(window_value "$menu" "Absolute upper-left X") + $(window_value "$menu" Width) / 4)) \
    $(($(window_value "$menu" "Absolute upper-left Y") + $(window_value "$menu" Height) / 4))
  await 30 program_window "Program options" || { echo "the options dialog did not open"; return 1; }
  # OK's middle: 22 + 50 / 2 by 167 + 14 / 2 dialog units, 70 by 282 pixels into the dialog.
  local dialog
  dialog="$(program_window "Program options")"
  "$pointer" click $(($(window_value "$dialog" "Absolute upper-left X") + 70)) \
    $(($(window_value "$dialog" "Absolute upper-left Y") + 282))
  await 30 has_every_key || { echo "OK did not write every setting"; cat "$settings_file"; return 1; }
  # What the file held stays: the news address, which the dialog does not show, and the
  # speed, which it shows and OK writes back unchanged.
  holds_line "Address:=" && holds_line "PlaySpeed:=2" ||
    { echo "OK lost the settings it was started with"; cat "$settings_file"; return 1; }
  # The window's close button, in the frame's title bar at its right end.
  local title_px
  title_px="$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *[0-9]*, *[0-9]*, *\([0-9]*\),.*/\1/p')"
  "$pointer" click $((x + $(window_value "$window" Width) - title_px / 2)) $((y - title_px / 2))
  await 30 ended "$nebulo_pid" || { echo "Nebulo did not close"; return 1; }
}
if options_ok >"$work/options-step.log" 2>&1; then
  echo "ok: OK in the options dialog writes every setting into the user's configuration directory"
else
  cat "$work/options-step.log" "$work/options.log" 2>/dev/null
  echo "FAILED: OK in the options dialog writes every setting into the user's configuration directory"
  failed=1
fi
check "still no settings file beside the installed program" test ! -e "$usr/bin/Kelvane.ini"
exit "$failed"

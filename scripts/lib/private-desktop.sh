# Shell functions for a private X desktop: Xvfb with openbox and, when asked, a tray host, and
# the waits and window lookups the scripts that show real windows share. The caller keeps an
# array `pids` (the processes to stop at its end) and a scratch folder `work` (the display
# number and logs).

# Polls a command until it succeeds, at most SECONDS seconds.
await() {
  local seconds="$1"; shift
  local deadline=$((SECONDS + seconds))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

# A top-level client window whose name starts with TEXT, of the program INSTANCE when given: its id.
#   window_named TEXT [INSTANCE]
window_named() {
  xwininfo -root -tree | grep -F "\"$1" | grep -F "\": (\"${2:-}" | head -n1 | awk '{print $1}' | grep .
}

# Starts Xvfb with a screen of SIZE (WIDTHxHEIGHT) and openbox on it, and exports DISPLAY.
# Returns once openbox handles windows; says why on stderr and returns 1 when it does not.
start_private_desktop() {
  local size="$1"
  # Xvfb picks a free display number itself and writes it to the file.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  await 30 test -s "$work/display" || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  unset WAYLAND_DISPLAY
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  await_window_manager 30 || { echo "openbox did not take over the display" >&2; return 1; }
}

# Waits at most SECONDS seconds until the window manager takes a probe window into its care
# (sets WM_STATE on it). openbox announces itself before it handles map requests, and a window
# mapped in that gap stays unmapped for good: so the probe is shown anew after each quiet second or two.
await_window_manager() {
  local deadline=$((SECONDS + $1)) probe managed
  while [ "$SECONDS" -lt "$deadline" ]; do
    xmessage -title nebulo-window-manager-probe -geometry 40x20+0+0 probe >/dev/null 2>&1 &
    probe=$!
    managed=no
    await 2 probe_is_managed && managed=yes
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
    [ "$managed" = no ] || return 0
  done
  return 1
}
probe_is_managed() {
  [[ "$(xprop -name nebulo-window-manager-probe WM_STATE 2>/dev/null)" == *"window state"* ]]
}

# Stops the processes in `pids` and removes `work`; meant for the caller's EXIT trap. A
# browser's helper processes can go on writing into its profile for a moment after it was
# stopped, so a failed removal is tried once more a second later.
stop_private_desktop() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work" 2>/dev/null || { sleep 1; rm -rf "$work"; } || true
}

# Starts a tray host (trayer) at the bottom right corner of the screen.
start_tray_host() {
  trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true \
    >"$work/trayer.log" 2>&1 &
  pids+=($!)
}

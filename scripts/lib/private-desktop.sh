# Shell functions for a private X desktop: Xvfb with openbox and, when asked, a tray host.
# Sourced by the scripts that show real windows. The caller keeps an array `pids` (the
# processes to stop at its end) and a scratch folder `work` (the display number and logs).

# Starts Xvfb with a screen of SIZE (WIDTHxHEIGHT) and openbox on it, and exports DISPLAY.
# Returns once openbox handles windows; says why on stderr and returns 1 when it does not.
start_private_desktop() {
  local size="$1" tries
  # Xvfb picks a free display number itself and writes it to the file.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  for ((tries = 0; tries < 300; ++tries)); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  unset WAYLAND_DISPLAY
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  await_window_manager 30 || { echo "openbox did not take over the display" >&2; return 1; }
}

# Waits at most SECONDS seconds until the window manager takes a probe window into its care
# (sets WM_STATE on it). openbox announces itself before it handles map requests, and a window
# mapped in that gap stays unmapped for good: so the probe is shown anew after each quiet second.
await_window_manager() {
  local deadline=$((SECONDS + $1)) probe tries state
  while [ "$SECONDS" -lt "$deadline" ]; do
    xmessage -title nebulo-window-manager-probe -geometry 40x20+0+0 probe >/dev/null 2>&1 &
    probe=$!
    for ((tries = 0; tries < 10; ++tries)); do
      state="$(xprop -name nebulo-window-manager-probe WM_STATE 2>/dev/null)" || true
      if [[ "$state" == *"window state"* ]]; then
        kill "$probe" 2>/dev/null || true
        wait "$probe" 2>/dev/null || true
        return 0
      fi
      sleep 0.1
    done
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
  done
  return 1
}

# Starts a tray host (trayer) at the bottom right corner of the screen.
start_tray_host() {
  trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true \
    >"$work/trayer.log" 2>&1 &
  pids+=($!)
}

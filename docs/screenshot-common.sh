# shellcheck shell=bash
# The screen the screenshot scripts of docs/ take their pictures on; each of them sources this
# file. It starts Xvfb (1024 x 768) on a display that no other X server holds, with openbox as
# the window manager so that windows get their frames, sets DISPLAY, and ends both, with
# everything started by run_in_background, when the script exits.
# Needs the Debian packages xvfb, openbox, xdotool and imagemagick.
# SCREEN_NUMBER=N takes display :N instead of the first free one.

screenshot_pids=()
# Folders and files that the script made for its picture, removed at exit.
screenshot_scratch=()

screenshot_cleanup() {
  if ((${#screenshot_pids[@]} > 0)); then kill "${screenshot_pids[@]}" 2>/dev/null || true; fi
  if ((${#screenshot_scratch[@]} > 0)); then rm -rf "${screenshot_scratch[@]}"; fi
}
trap screenshot_cleanup EXIT

# Runs the command in the background, its output discarded, until the script ends.
run_in_background() {
  "$@" >/dev/null 2>&1 &
  screenshot_pids+=($!)
}

# Xvfb writes its display number to descriptor 3 once it accepts clients; without a display
# named it takes the first free one itself, so that no other server's display is guessed at.
start_screen() {
  local ready
  ready=$(mktemp)
  screenshot_scratch+=("$ready")
  if [ -n "${SCREEN_NUMBER:-}" ]; then
    Xvfb ":$SCREEN_NUMBER" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$ready" \
      >/dev/null 2>&1 &
  else
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
  fi
  screenshot_pids+=($!)
  local waited
  for ((waited = 0; waited < 100; ++waited)); do
    [ -s "$ready" ] && break
    if ! kill -0 "${screenshot_pids[-1]}" 2>/dev/null; then
      echo "Xvfb did not start (display :${SCREEN_NUMBER:-?} in use?)" >&2
      exit 1
    fi
    sleep 0.1
  done
  if [ ! -s "$ready" ]; then
    echo "Xvfb did not become ready" >&2
    exit 1
  fi
  DISPLAY=":$(head -n 1 "$ready")"
  export DISPLAY
  run_in_background openbox
  sleep 1
}

# The toolkit's own settings (the file dialog's history, its last folder) from a folder of the
# script's, so that the picture does not show what earlier programs left on this machine.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
screenshot_scratch+=("$XDG_CONFIG_HOME")

start_screen

# The dialog's places in client pixels: the centres of "读入DXF..." (75 x 21 from (492, 11))
# and "开始计算" (75 x 21 from (581, 39)), and a point of the background below the result
# boxes, where a right click opens the window's menu.
read_button=(529 21)
compute_button=(618 49)
background=(560 370)

# Starts the dialog's program with these arguments ($BUILD/src/ui/zeq) and finds its window,
# in $window.
start_zeq() {
  run_in_background "$BUILD/src/ui/zeq" "$@"
  sleep 1.5
  window=$(xdotool search --name "ZEQ - " | head -1)
}

# Chooses the Nth item of the window's menu.
choose_menu_item() {
  xdotool mousemove --window "$window" "${background[@]}" click 3
  sleep 0.7
  local i
  for ((i = 0; i < $1; ++i)); do xdotool key Down; done
  xdotool key Return
  sleep 1
}

# Reads the drawing through the open-file dialog, its path typed as a person would.
read_drawing() {
  xdotool mousemove --window "$window" "${read_button[@]}" click 1
  sleep 1.5
  xdotool type --delay 10 "$(realpath "$1")"
  xdotool key Return
}

click_compute() { xdotool mousemove --window "$window" "${compute_button[@]}" click 1; }

# Moves the pointer off the windows, so that no tooltip or hover shows in the picture.
park_pointer() {
  xdotool mousemove 1000 750
  sleep "$1"
}

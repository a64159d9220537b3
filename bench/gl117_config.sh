# Sourced by the benches that run GL-117 (bench/side_by_side.sh, bench/paired_shots.sh).
# gl117_configure HOME: GL-117 writes its configuration on its first run (in its own X display);
# then the window size is set to 1280 × 720, full screen off (it crashes under Xvfb in full
# screen) and keyboard controls on (so the parked mouse pointer does not steer). Leaves CONF set.
gl117_configure() {
  local home=$1
  mkdir -p "$home"
  xvfb-run -a -s "-screen 0 1280x720x24" bash -c \
    "HOME='$home' SDL_AUDIODRIVER=dummy timeout -s KILL 15 /usr/games/gl-117 -d0 >/dev/null 2>&1 & sleep 8; kill -9 \$! 2>/dev/null" \
    >/dev/null 2>&1 || true
  CONF="$home/.gl-117/conf"
  [ -f "$CONF" ] || { echo "GL-117 wrote no configuration at $CONF" >&2; return 1; }
  sed -i -e 's/^ *fullscreen *=.*/ fullscreen = 0/' -e 's/^ *width *=.*/ width = 1280/' -e 's/^ *height *=.*/ height = 720/' \
    -e 's/^ *controls *=.*/ controls = 0/' "$CONF"
}

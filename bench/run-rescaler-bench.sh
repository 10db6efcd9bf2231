#!/usr/bin/env bash
# Benchmarks the high-quality composition against other programs that
# decode and resize the same pictures (djpeg, ImageMagick, vips, Pillow) and
# the rescaler alone against its straightforward reference, on Debian's
# large wallpapers: an 18 and an 8 MP progressive JPEG (mate-backgrounds)
# and a 20 MP baseline one (lomiri-wallpapers-20.04). Then the program's
# change of those pictures on two monitors, 1920x1080 and 3840x2160 side by
# side, beside the two single-monitor changes of those sizes one after the
# other.
#
#   bench/run-rescaler-bench.sh [ROUNDS]
#
# Last, the change's CPU time on all cores beside the same change allowed
# one core (taskset -c 0), and its wall time on four.
#
# ORVANE_BENCH_BUILD names the native build folder (default build/native);
# ORVANE_BENCH_BASELINE another build's orvane-change-bench, timed in the
# same rounds as this one's in that last part.
# Installs what it needs with apt-get (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-5}
build=${ORVANE_BENCH_BUILD:-build/native}

packages=(cmake make g++ pkg-config libjpeg62-turbo-dev libpng-dev libwebp-dev libgtest-dev
          mate-backgrounds lomiri-wallpapers-20.04 libjpeg-turbo-progs imagemagick libvips-tools python3-pil time
          util-linux)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]} > 0)); then
  as_root=()
  [[ $(id -u) -eq 0 ]] || as_root=(sudo)
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 2 --target orvane-compose orvane-rescaler-bench orvane-change-bench

pictures=(
  /usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg
  /usr/share/backgrounds/mate/abstract/Elephants_3840x2160.jpg
  /usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg
)
for picture in "${pictures[@]}"; do
  [[ -f $picture ]] || { echo "missing $picture" >&2; exit 2; }
  echo "$(basename "$picture"): $(identify -format '%wx%h, interlace %[interlace]' "$picture")"
done
echo "cores: $(nproc), load average: $(cut -d' ' -f1-3 /proc/loadavg)"

status=0
echo
echo "== The rescaler alone, decoded picture in memory to the wallpaper size (median of $rounds rounds)"
"$build/orvane-rescaler-bench" --rounds "$rounds" "${pictures[@]}" || status=1
echo
echo "== Whole programs, picture file to resized file, and the program's own change"
python3 bench/compare_tools.py --compose "$build/orvane-compose" --change "$build/orvane-change-bench" --rounds "$rounds" "${pictures[@]}" || status=1
echo
echo "== The program's change on two monitors beside the single changes of their sizes, one after the other"
python3 bench/compare_monitor_changes.py --change "$build/orvane-change-bench" --compose "$build/orvane-compose" --rounds "$rounds" "${pictures[@]}" || status=1
echo
echo "== The program's change on all cores beside one core (taskset -c 0) and four (taskset -c 0-3)"
baseline=()
[[ -n ${ORVANE_BENCH_BASELINE:-} ]] && baseline=(--baseline "$ORVANE_BENCH_BASELINE")
python3 bench/compare_change_cores.py --change "$build/orvane-change-bench" "${baseline[@]}" --cores "0:0-3" \
  --rounds "$rounds" "${pictures[@]}" || status=1
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status

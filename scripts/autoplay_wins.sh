#!/bin/bash
# The autoplay's wins per game mode and seed, declining every offer, and the
# most processor time one of its decisions took.
#   scripts/autoplay_wins.sh [BUILD_DIR] [SEEDS] [JOBS]
# Each challenge mode plays its one level; Normal plays twelve levels from a
# fresh save and counts as a win only when all twelve are won.
set -u
BIN="${1:-build}/colourbus"
SEEDS="${2:-10}"
JOBS="${3:-4}"
[ -x "$BIN" ] || { echo "no $BIN" >&2; exit 2; }
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
MODES="BusFour BusFive Black Special BossComing Normal"
for m in $MODES; do for s in $(seq 1 "$SEEDS"); do echo "$m $s"; done; done |
  xargs -P "$JOBS" -n 2 sh -c '
    m=$0; s=$1; d=$(mktemp -d); n=1; [ "$m" = Normal ] && n=12
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "'"$BIN"'" --headless --autoplay --mode "$m" --levels $n \
      --seed "$s" --data-dir "$d" >"$d/out" 2>"$d/err"
    wins=$(grep -c " win " "$d/out"); worst=$(grep -o "worst decision [0-9.]*" "$d/err" | tail -1 | cut -d" " -f3)
    w=0; [ "$wins" -eq "$n" ] && w=1
    echo "$m $s $w ${worst:-0}" >"'"$OUT"'/$m.$s"; rm -rf "$d"'
printf "%-11s" mode; for s in $(seq 1 "$SEEDS"); do printf "%3s" "$s"; done; printf "  wins\n"
for m in $MODES; do
  printf "%-11s" "$m"; total=0
  for s in $(seq 1 "$SEEDS"); do
    w=$(cut -d" " -f3 "$OUT/$m.$s" 2>/dev/null || echo 0); total=$((total + w))
    [ "$w" = 1 ] && printf "  W" || printf "  -"
  done
  printf "  %d/%d\n" "$total" "$SEEDS"
done
echo "worst decision: $(cat "$OUT"/* | cut -d" " -f4 | sort -g | tail -1) ms of processor time"

#!/usr/bin/env bash
# The same games: 200 seeded games of the fast simulator over eight mixes of
# the person's play, the computer's level and the number of opponents, each
# game's play (turns, rolls with the board and options, moves, the win)
# hashed. Prints one hash over all of them; against the kept reference it
# also names the first game that plays differently, and fails.
#   same_games.sh SIM [REF]          compare with REF (default: same_games.ref beside this script)
#   same_games.sh SIM REF --write    write REF afresh
# A change that should not change any choice of the easy or the strategic
# level keeps the hash.
set -euo pipefail
sim="$1"
ref="${2:-$(dirname "$0")/same_games.ref}"
write="${3:-}"

# player difficulty opponents seed: 25 games each.
mixes=(
  "easy easy 3 101"
  "strategic strategic 3 102"
  "random strategic 3 103"
  "strategic easy 3 104"
  "easy strategic 2 105"
  "random easy 1 106"
  "strategic strategic 1 107"
  "easy easy 2 108"
)

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
for mix in "${mixes[@]}"; do
  read -r player level opponents seed <<<"$mix"
  "$sim" --fast --trace --games 25 --seed "$seed" --player "$player" \
    --difficulty "$level" --opponents "$opponents" >"$tmp/out" || { echo "zarnok-sim failed for: $mix"; exit 1; }
  # One hash a game: its play lines up to its summary line ({"game":N,...}).
  awk -v mix="$player/$level/$opponents/seed=$seed" -v dir="$tmp" '
    /^\{"event":"(turn|roll|move|win)"/ { print > (dir "/game"); next }
    /^\{"game":/ {
      close(dir "/game")
      cmd = "sha256sum " dir "/game"; cmd | getline h; close(cmd)
      split(h, f, " "); print mix " game " n++ " " f[1]
      system("rm -f " dir "/game")
    }' "$tmp/out" >>"$tmp/hashes"
done

games="$(wc -l <"$tmp/hashes")"
total="$(sha256sum <"$tmp/hashes" | cut -c1-64)"
echo "same games: $games games, hash $total"
if [ "$write" = "--write" ]; then
  cp "$tmp/hashes" "$ref"
  echo "written: $ref"
  exit 0
fi
[ "$games" = 200 ] || { echo "expected 200 games, played $games"; exit 1; }
if ! cmp -s "$tmp/hashes" "$ref"; then
  first="$(paste -d'|' "$ref" "$tmp/hashes" | awk -F'|' '$1 != $2 { print $2; exit }')"
  echo "first differing game: ${first:-(the reference holds other games)} (expected hash $(sha256sum <"$ref" | cut -c1-64))"
  exit 1
fi
echo "the same as the reference"

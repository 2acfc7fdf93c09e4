#!/usr/bin/env bash
# Makes a copy of a data set in which nothing can hurt the player: the replay
# check plays its long runs on it and the screens benchmark its busy runs.
# In the copy the player's "HitRange" is -8, the value a rising player takes,
# and every enemy's "AttackRange" 8: their sum, the distance at which a small
# enemy touches the player, is 0 in either state. Shobon's polygons follow the
# player's "AttackRange" instead, which its attacks need, so Shobon gets a
# "VanishBorder" that holds no point: each one leaves after its first frame,
# which it spends far off the right of the screen, where it comes in.
# An edit that changes nothing (the data's layout has changed) stops the
# script with status 2 rather than leave a copy that can still hurt.
# Usage: scripts/make-harmless-data.sh SHIPPED_DATA_DIR NEW_DATA_DIR
set -euo pipefail
if [[ $# != 2 ]]; then
  echo "usage: $0 SHIPPED_DATA_DIR NEW_DATA_DIR" >&2
  exit 2
fi
shipped="$1" copy="$2"
if [[ -e "$copy" ]]; then
  echo "make-harmless-data: $copy exists already" >&2
  exit 2
fi
mkdir -p "$(dirname "$copy")"
cp -rL "$shipped" "$copy"
edit() {
  local file="$copy/property/$1"
  cp "$file" "$file.shipped"
  sed -i -E "$2" "$file"
  if cmp -s "$file" "$file.shipped"; then
    echo "make-harmless-data: cannot make $1 harmless: the edit $2 changes nothing" >&2
    exit 2
  fi
  rm "$file.shipped"
}
edit enemy_data.json 's/"AttackRange": *[-0-9.eE+]+/"AttackRange": 8/'
edit enemy_data.json '/"Shobon": *\{/,/"VanishBorder"/ s/"VanishBorder": *\{[^}]*\}/"VanishBorder": {"Left": 1, "Right": 0, "Top": 1, "Bottom": 0}/'
edit player_data.json 's/"HitRange": *[-0-9.eE+]+/"HitRange": -8/'

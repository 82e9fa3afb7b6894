#!/usr/bin/env bash
# Plays a copy of the sample with the real player, tools and services.
#   sample_test.sh BUILD CASE
set -euo pipefail
build=$1
folder=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$folder"' EXIT
cp -r "$(dirname "$0")/../../sample" "$folder/sample"
export KQ_HTTP_PORT=0 KQ_GAME_PORT=0
heard="sample: heard Hello from the static table"

fail() {
  cat "$folder/log"
  echo "FAILED: $1"
  exit 1
}

expect() { grep -qF -- "$1" "$folder/log" || fail "the log lacks: $1"; }
refuse() { ! grep -qF -- "$1" "$folder/log" || fail "the log has: $1"; }

# Plays until the log has held each line in turn, and then sends the player the signal $signal (TERM), $delay
# seconds later. A word that begins with "!" is a command, run as soon as the lines before it have been seen.
play_through() {
  local line script player= next=1
  mkfifo "$folder/output"
  "$folder/sample/play.sh" "$build" "$folder/work" --headless --size 320x180 --seconds 100 &>"$folder/output" &
  script=$!
  while IFS= read -r line; do
    echo "$line"
    # By now the player is the script's last child.
    [[ $line == *productConfigStr* ]] && player=$(awk '{print $NF}' "/proc/$script/task/$script/children")
    if ((next <= $#)) && [[ $line == *"${!next}"* ]]; then
      next=$((next + 1))
      while ((next <= $#)) && [[ ${!next} == !* ]]; do
        eval "${!next#!}" >&2
        next=$((next + 1))
      done
      ((next <= $#)) || { sleep "${delay:-0}" && kill "-${signal:-TERM}" "$player"; } &
    fi
  done <"$folder/output" >"$folder/log"
  wait "$script" || true
  rm "$folder/output"
  ((next > $#)) || fail "the log lacks: ${!next}"
  # What a sanitizer reports under ASan, UBSan or TSan.
  refuse "Sanitizer"
  refuse "runtime error:"
}

# Plays until a line holds $1, and then sends the player the signal $2, $3 seconds later.
play_until() { signal=${2:-TERM} delay=${3:-0} play_through "$1"; }

edit_the_game() { sed -i "s/sample: version/edited $1 &/" "$folder/sample/Code/LoadingClient.cs"; }

delivers_an_edit_as_an_update() {
  play_until "$heard"
  expect "sample: version 1"
  expect "sample: logged in as guest_"
  play_until "$heard (patched)"
  refuse "/files/game.kqbundle"
  edit_the_game once
  play_until "$heard"
  expect "edited once sample: version 2"
}

boots_by_the_old_model() {
  KQ_VERSION_MODEL=old play_until "$heard {patch}"
  expect "on_getVersionInfo"
}

survives_being_killed_in_an_update() {
  play_until "sample: version 1"
  edit_the_game again
  for moment in "/files/game.kqbundle" "inflating to" "dll load path"; do play_until "$moment" KILL; done
  play_until "$heard"
  expect "edited again sample: version 2"
}

# The preferences but for the record of the hot assembly, which an update changes. From a copy, so that the
# player itself recovers what a kill has left.
preferences() {
  rm -rf "$folder/copy"
  mkdir "$folder/copy"
  cp "$folder/work/user"/preferences.db* "$folder/copy"
  sqlite3 "$folder/copy/preferences.db" "SELECT key, value FROM preferences WHERE key NOT IN
    ('HOT_DLL_VERSION', 'HOT_DLL_LOCAL_PATH', 'dllVersion') ORDER BY key"
}

# Kills the player at random moments of one update: 200 with KQ_FAULTS=full, else 3. KQ_SEED repeats a run.
survives_being_killed_at_random() {
  local kills=3 seed=${KQ_SEED:-$RANDOM} window start moment round
  [[ ${KQ_FAULTS:-} == full ]] && kills=200
  play_until "sample: version 1"
  edit_the_game again
  "$folder/sample/pack.sh" "$build" "$folder/work"
  cp -a "$folder/work/user" "$folder/before"
  preferences >"$folder/kept"

  # The update runs from the first download to the game's entry, and then the game downloads its tables.
  play_through "start download from url" '!start=$EPOCHREALTIME' "sample: logged in as"
  window=$(awk "BEGIN {print int(($EPOCHREALTIME - $start) * 1000)}")
  RANDOM=$seed
  for ((round = 1; round <= kills; ++round)); do
    rm -rf "$folder/work/user"
    cp -a "$folder/before" "$folder/work/user"
    moment=$(awk "BEGIN {print $((RANDOM * 32768 + RANDOM)) % $window / 1000}")
    echo "kill $round of $kills (seed $seed): $moment s into an update of $window ms" >&2
    play_until "start download from url" KILL "$moment"
    preferences | diff "$folder/kept" - >&2 || fail "seed $seed, kill $round at $moment s: a preference changed"
    play_until "edited again sample: version 2"
  done
}

# A cold start to the end of a skill, through a patch, downloads, a login, a request and a dialog.
first_pass=("sample: version 1" "sample: logged in as guest_" "$heard (patched)" "AlertBox.Show: The server says: Hello"
            "sample: cast from 5,2 at 9,4")
publish_an_edit='!edit_the_game once; "$folder/sample/pack.sh" "$build" "$folder/work"'

plays_a_new_version_in_the_same_process() {
  SAMPLE_SCREEN=Battle play_through "${first_pass[@]}" "$publish_an_edit" "sample: version 2 is out; loading it" \
    "edited once sample: version 2" "sample: logged in as guest_" "$heard (patched)" "sample: cast from 5,2 at 9,4"
  [[ $(grep -c "HotType: Interpa" "$folder/log") == 2 ]] || fail "the log lacks two interpreted boots"
}

# Code that is compiled as it runs cannot be replaced in the process.
plays_the_first_version_under_the_jit() {
  SAMPLE_SCREEN=Battle KQ_EXECUTION=jit play_through "${first_pass[@]}" "$publish_an_edit" \
    "sample: version 2 is out; it runs after a restart"
  expect "HotType: LegacyHotDll"
  refuse "edited once"
}

plays_a_skill_to_its_end() {
  SAMPLE_SCREEN=Battle play_until "sample: cast from 5,2 at 9,4"
  # The boot has a line of its own at that level.
  sed -i '1,/sample: version/d' "$folder/log"
  refuse "[error]"
}

"$2"

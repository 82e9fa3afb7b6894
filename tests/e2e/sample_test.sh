#!/usr/bin/env bash
# Plays a copy of the sample with the real player, tools and services.
#   sample_test.sh BUILD CASE [arguments of the case]
set -euo pipefail
build=$1
folder=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$folder"' EXIT
trap 'exit 143' TERM
top=$(dirname "$0")/../..
# The sample as it is, edits and all; what differs from the commit explains a failure best.
cp -r "$top/sample" "$folder/sample"
changes=$(git -C "$top" status --short -- sample 2>/dev/null | sed "s/^ *//" || true)
export KQ_HTTP_PORT=0 KQ_GAME_PORT=0
heard="sample: heard Hello from the static table"

fail() {
  [[ ! -f $folder/log ]] || cat "$folder/log"
  [[ -z $changes ]] || git -C "$top" diff -- sample | head -n 40
  echo "FAILED: $1"
  [[ -z $changes ]] || echo "sample/ has local changes: ${changes//$'\n'/, }"
  exit 1
}

expect() { grep -qF -- "$1" "$folder/log" || fail "the log lacks: $1"; }
refuse() { ! grep -qF -- "$1" "$folder/log" || fail "the log has: $1"; }

# Whether the game's line $1 is of the kind of the wanted line $2, which it does not hold: it begins with the first
# two words of $2 and goes on otherwise. Then $2 will not come, as the game says each thing once.
strays_from() {
  local twoWords='^[^ ]+ [^ ]+'
  [[ $2 =~ $twoWords && $1 == "${BASH_REMATCH[0]}"* ]]
}

# Plays until the log has held each line in turn, and then sends the player the signal $signal (TERM), $delay
# seconds later. A word that begins with "!" is a command, run as soon as the lines before it have been seen.
# Stops at once at a line that strays from the one awaited.
play_through() {
  local line script player= next=1 stray=
  mkfifo "$folder/output"
  "$folder/sample/play.sh" "$build" "$folder/work" --headless --size 320x180 --seconds 100 &>"$folder/output" &
  script=$!
  while IFS= read -r line; do
    echo "$line"
    # By now the player is the script's last child.
    [[ $line == *productConfigStr* ]] && player=$(awk '{print $NF}' "/proc/$script/task/$script/children")
    ((next > $#)) || [[ $stray ]] && continue
    if [[ $line == *"${!next}"* ]]; then
      next=$((next + 1))
      while ((next <= $#)) && [[ ${!next} == !* ]]; do
        eval "${!next#!}" >&2
        next=$((next + 1))
      done
      ((next <= $#)) || { sleep "${delay:-0}" && kill "-${signal:-TERM}" "$player"; } &
    elif strays_from "$line" "${!next}"; then
      stray=$line
      kill "$script"
    fi
  done <"$folder/output" >"$folder/log"
  wait "$script" || true
  rm "$folder/output"
  [[ -z $stray ]] || fail "the log has \"$stray\" where it should have: ${!next}"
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

# Kills the player at random moments of one update: 200 times with KQ_FAULTS=full, else 3. The full form spreads
# the kills over copies of the sample that play side by side, each in a folder of its own and on ports of its own.
# KQ_SEED repeats a run.
survives_being_killed_at_random() {
  local seed=${KQ_SEED:-$RANDOM} copies=8 copy pid
  [[ ${KQ_FAULTS:-} == full ]] || { survives_kills 3 "$seed"; return; }
  local -A output
  for ((copy = 1; copy <= copies; ++copy)); do
    "$0" "$build" survives_kills $((200 / copies)) $((seed + copy)) &>"$folder/copy$copy" &
    output[$!]=$folder/copy$copy
  done
  for ((copy = 1; copy <= copies; ++copy)); do
    wait -n -p pid && continue
    kill "${!output[@]}" 2>/dev/null || true
    wait
    cat "${output[$pid]}"
    exit 1
  done
  echo "$copies copies of the sample survived $((200 / copies)) kills each (seeds $((seed + 1)) to $((seed + copies)))"
}

# Kills the player $1 times at random moments of one update, with the seed $2.
survives_kills() {
  local kills=$1 seed=$2 window start moment round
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

# What ships starts the game by itself while the version service names no hot assembly to download.
plays_the_copy_that_ships() {
  "$folder/sample/pack.sh" "$build" "$folder/work"
  sed -i 's/"dllVersion": [0-9]*/"dllVersion": 0/' "$folder/work/release/version.json"
  play_until "$heard"
  expect "loading the application's own"
  expect "sample: version 0"
  refuse "/files/game.kqbundle"
}

# A port that is taken says why, and how to go around it.
explains_a_taken_port() {
  local ports http game holder
  "$build/bin/kq-services" --http-port 0 --game-port 0 --accounts "$folder/accounts.db" >"$folder/taken" &
  holder=$!
  until ports=$(sed -n 's/^ready http=\([0-9]*\) game=\([0-9]*\)$/\1 \2/p' "$folder/taken") && [[ $ports ]]; do
    kill -0 "$holder" 2>/dev/null || fail "kq-services did not start"
    sleep 0.05
  done
  read -r http game <<<"$ports"
  local -A cases=([KQ_HTTP_PORT=$http]="cannot serve HTTP on 127.0.0.1:$http: Address already in use"
                  [KQ_GAME_PORT=$game]="cannot serve the game on 127.0.0.1:$game: Address already in use")
  for port in "${!cases[@]}"; do
    ! env "$port" "$folder/sample/play.sh" "$build" "$folder/work" --headless &>"$folder/log" || fail "$port served"
    expect "${cases[$port]}. --http-port and --game-port choose other ports, 0 any free one"
    expect "If a port is taken, KQ_HTTP_PORT and KQ_GAME_PORT choose others"
  done
}

plays_a_skill_to_its_end() {
  SAMPLE_SCREEN=Battle play_until "sample: cast from 5,2 at 9,4"
  # The boot has a line of its own at that level.
  sed -i '1,/sample: version/d' "$folder/log"
  refuse "[error]"
}

"${@:2}"

#!/usr/bin/env bash
# Packs the sample, serves it, and runs the player until that ends.
#   play.sh BUILD WORK [options of kq-player]
# KQ_HTTP_PORT and KQ_GAME_PORT choose the ports (0 lets the system pick); KQ_VERSION_MODEL=old the old protocol;
# KQ_EXECUTION=jit compiles the game's code as it runs, instead of interpreting it.
set -euo pipefail
build=$1
work=$2
shift 2

mkdir -p "$work"
"$(dirname "$0")/pack.sh" "$build" "$work"

trap 'kill $(jobs -p) 2>/dev/null || true; wait' EXIT
trap 'exit 130' INT TERM

: >"$work/services.log"
http=${KQ_HTTP_PORT:-18080} game=${KQ_GAME_PORT:-18081}
"$build/bin/kq-services" --http-port "$http" --game-port "$game" \
  --release "$work/release" --accounts "$work/accounts.db" >>"$work/services.log" &
services=$!
until port=$(sed -n 's/^ready http=\([0-9]*\) .*/\1/p' "$work/services.log") && [[ $port ]]; do
  if ! kill -0 "$services" 2>/dev/null; then
    echo "kq-services did not start. If a port is taken, KQ_HTTP_PORT and KQ_GAME_PORT choose others" \
      "(now $http and $game), and 0 lets the system pick free ones." >&2
    exit 1
  fi
  sleep 0.05
done
echo "kq-services prints events and verify codes to $work/services.log" >&2

origin=http://127.0.0.1:$port
address=$origin/version
[[ ${KQ_VERSION_MODEL:-} == old ]] && address=127.0.0.1:$port
cat >"$work/config.json" <<JSON
{"versionAddress": ["$address"], "productId": "kq-sample", "version": "1.0.0", "logonScript": "", "releaseType": 0}
JSON
"$build/bin/kq-tool" config "$work/config.json" "$work/data/config_build_public.ini"
cat >"$work/settings.yaml" <<YAML
patchPublicKey: "$(<"$work/keys/patch.pub")"
accountServiceUrl: $origin
logServiceUrl: $origin
overseasLogServiceUrl: $origin
YAML
[[ ${KQ_EXECUTION:-} == jit ]] && echo "isVKCOMP: false" >>"$work/settings.yaml"

# In the background, so that a signal to this script is acted on at once.
"$build/bin/kq-player" --data "$work/data" --user "$work/user" --settings "$work/settings.yaml" "$@" &
wait $!

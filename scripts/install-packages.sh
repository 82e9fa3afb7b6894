#!/usr/bin/env bash
# Installs those packages of packages.txt that are missing. Asks for sudo only when there is one. It prints one line
# a step; the package manager's own output goes to build/install-packages.log, whose end is shown if a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
for package in $(sed 's/#.*//' packages.txt); do
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -gt 0 ] || exit 0

asRoot=()
[ "$(id -u)" = 0 ] || asRoot=(sudo)
mkdir -p build
log=build/install-packages.log
: >"$log"

# Prints what it does, and runs the rest of its arguments with their output in the log.
step() {
  echo "$1"
  shift
  "$@" >>"$log" 2>&1 && return
  echo "That failed. The last lines of $log:" >&2
  tail -n 20 "$log" >&2
  exit 1
}

step "Updating the package lists" "${asRoot[@]}" apt-get update
step "Installing ${missing[*]}" \
  "${asRoot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Packs the sample: WORK/data is what ships, WORK/release what the version service publishes.
#   pack.sh BUILD WORK
set -euo pipefail
sample=$(dirname "$0")
tool=$1/bin/kq-tool
api=$1/managed/KQ.Resident.dll
work=$2
release=$work/release

rm -rf "$work/data/KQAssetBundles"
"$tool" pack-bundles "$sample/Assets" "$work/data/KQAssetBundles" >/dev/null
[[ -f $work/keys/patch.key ]] || "$tool" keygen "$work/keys" >/dev/null

# A change to anything that is downloaded makes a new version.
stamp=$(cat "$api" "$work/keys/patch.pub" "$sample"/{Code,Patch,Tables}/* | md5sum | cut -d' ' -f1)
version=0 packed=
[[ -f $work/packed ]] && read -r version packed <"$work/packed"
[[ $stamp == "$packed" && -f $release/version.json && -f $work/data/KQHotBin/KQHotRelease.bytes ]] && exit
version=$((version + 1))

mcs -t:library -r:"$api" -out:"$work/Game.dll" "$sample"/Code/*.cs
mcs -t:library -r:"$api" -out:"$work/Fixes.dll" "$sample"/Patch/*.cs
rm -rf "$release"
md5=$("$tool" pack-hot "$work/Game.dll" "$release/game.kqbundle")
# The application's own copy, which it runs while the version service names none to download.
"$tool" pack-hot "$work/Game.dll" "$work/data/KQHotBin/KQHotRelease.bytes" >/dev/null
"$tool" pack-static "$sample/Tables" "$release/static.bytes" >/dev/null
# A client never downloads a patch whose name it has already.
"$tool" pack-patch --key "$work/keys/patch.key" "$work/Fixes.dll" "$release/fixes-$stamp.patch" >/dev/null

cat >"$release/version.json" <<JSON
{
  "state": "USE_INIT_CONFIG", "address": "{origin}", "switchConf": {}, "updateConf": {},
  "hotFixDeviceList": "", "isPrepareOpen": 0,
  "staticLibVersion": $version, "staticDownloadUrls": "{origin}/files/static.bytes",
  "hotConf": {
    "ANDROID_VKCOMP": {
      "dllVersion": $version, "dllMD5": "$md5", "dllDownloadUrls": "{origin}/files/game.kqbundle",
      "remendo": "{origin}/files/fixes-$stamp.patch"
    },
    "ANDROID_VKJIT": {
      "dllVersion": $version, "dllMD5": "$md5", "dllDownloadUrls": "{origin}/files/game.kqbundle",
      "remendo": "{origin}/files/fixes-$stamp.patch"
    }
  }
}
JSON
echo "$version $stamp" >"$work/packed"

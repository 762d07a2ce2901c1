#!/usr/bin/env bash
# The demo: drives the headless host through the product's main job, in a
# throwaway user home so that nothing of the real user's is touched.
set -euo pipefail
build=${1:-build}
vchost="$build/bin/vchost"
[[ -x $vchost ]] || { echo "demo: $vchost is missing; run make build first" >&2; exit 1; }

home=$(mktemp -d "${TMPDIR:-/tmp}/vcdemo.XXXXXX")
simulator_pid=
cleanup() {
  [[ -n $simulator_pid ]] && kill "$simulator_pid" 2>/dev/null && wait "$simulator_pid" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT
export HOME=$home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_DOCUMENTS_DIR http_proxy https_proxy HTTP_PROXY HTTPS_PROXY
document=$home/Demo.vcdoc

step() { printf '\n== %s\n' "$*"; }

# The Korvex service, simulated on a free loopback port with demo content.
"$build/bin/korvex-sim" --seed > "$home/korvex-sim.out" 2> "$home/korvex-sim.err" &
simulator_pid=$!
for _ in $(seq 50); do [[ -s $home/korvex-sim.out ]] && break; sleep 0.1; done
service=$(head -n 1 "$home/korvex-sim.out")
[[ -n $service ]] || { echo "demo: the Korvex simulator did not start:" >&2; cat "$home/korvex-sim.err" >&2; exit 1; }
step "The Korvex service simulator answers at $service"

step "Starting a host session: which plug-ins load"
"$vchost" plugins

properties=$home/.local/share/VarnelConnector/VCKorvex.properties
mkdir -p "$(dirname "$properties")"
cat > "$properties" <<PROPERTIES
vc.connect_timeout=30
vc.link_status_interval=1
vc.cache_limit=500
vc.uid=designer
vc.pw=demo-password
vc.html_linking=false
vc.connector_url=$service/
PROPERTIES
step "Writing a connector properties file, $properties:"
sed 's/^/    /' "$properties"

step "The connector properties in force (the interval is raised to its minimum of 3 s; the password is masked)"
"$vchost" properties

step "Turning HTTP logging on through the logging preferences command, then showing the preferences"
"$vchost" prefs http-logging on
"$vchost" prefs

step "What a support person asks first (the connector URL is the simulated service)"
"$vchost" doctor

step "How the plug-in reads a Korvex asset address and a plain web address"
"$vchost" link-info "$service/api/v4/media/demo-photo/photo.tif"
"$vchost" link-info "$service/web/page.html"

step "What the simulated service received (the doctor's reachability probe)"
curl -s "$service/_control/journal" | head -c 600; echo

step "Signing in as the Korvex panel does: a token pair from the service, handed over by scripting"
tokens=$(curl -s -X POST -d '{}' "$service/_control/tokens")
access_token=$(sed 's/.*"access_token":"\([^"]*\)".*/\1/' <<<"$tokens")
refresh_token=$(sed 's/.*"refresh_token":"\([^"]*\)".*/\1/' <<<"$tokens")
"$vchost" script set korvexAccountURL "$service/"
# Through standard input, so that the tokens never show in the process list.
"$vchost" script set korvexAccessToken - <<<"$access_token"
"$vchost" script set korvexRefreshToken - <<<"$refresh_token"
echo "    account URL: $("$vchost" script get korvexAccountURL)"

step "Asking for high-resolution originals (the link resolution preference, by script)"
"$vchost" script --on prefs set linkResolution highResolution
echo "    link resolution: $("$vchost" script --on prefs get linkResolution)"

step "Adding an EPS asset and a web image to the simulated service"
curl -s -X POST -H 'Content-Type: application/json' "$service/_control/assets" \
  -d '{"id":"demo-logo","name":"logo.eps","extension":"eps","dateModified":"2024-05-04T08:00:00Z","original":"%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\nnewpath 10 10 moveto 90 90 lineto stroke\n%%EOF\n"}'
echo
curl -s -X POST -H 'Content-Type: application/json' "$service/_control/web" \
  -d '{"path":"/web/banner.png","contentType":"image/png","lastModified":1714557600,"content":"PNG banner bytes"}'
echo

step "Creating a document and placing a high-resolution asset, an EPS asset and a web link"
"$vchost" new "$document"
"$vchost" import "$document" \
  "$service/api/v4/media/demo-photo/demo-photo.jpg" \
  "$service/api/v4/media/demo-logo/logo.eps" \
  "$service/web/banner.png"

step "The Links panel of $(basename "$document")"
"$vchost" links "$document"

step "Where each file came from: the requests the simulated service answered"
curl -s "$service/_control/journal" | tr '{' '\n' | sed -n 's/.*"method":"\([A-Z]*\)".*"path":"\([^"]*\)".*"status":\([0-9]*\).*/    \1 \2 -> \3/p' \
  | grep -v '^    [A-Z]* /$' || true
echo "    cache folder: $home/.local/share/VarnelConnector/Cache"
ls -l "$home/.local/share/VarnelConnector/Cache" | sed 's/^/    /'

step "Undo and redo of a placing, in one host session (vchost run)"
"$vchost" run - <<COMMANDS
import "$document" "$service/web/banner.png"
undo "$document"
redo "$document"
links "$document"
COMMANDS

step "Opening the saved document again in a new session and showing what it holds"
"$vchost" info "$document"

step "Done: each step ran in its own host session (the run in one), which loaded both plug-ins, ran its commands and quit cleanly."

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

step "Creating a document and saving it as $(basename "$document")"
"$vchost" new "$document"

step "Opening the saved document again in a new session and showing what it holds"
"$vchost" info "$document"

step "Done: each step ran in its own host session, which loaded both plug-ins, ran its command and quit cleanly."

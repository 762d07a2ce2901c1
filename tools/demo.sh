#!/usr/bin/env bash
# The demo: drives the headless host through the product's main job, in a
# throwaway user home so that nothing of the real user's is touched.
set -euo pipefail
build=${1:-build}
vchost="$build/bin/vchost"
[[ -x $vchost ]] || { echo "demo: $vchost is missing; run make build first" >&2; exit 1; }

home=$(mktemp -d "${TMPDIR:-/tmp}/vcdemo.XXXXXX")
trap 'rm -rf "$home"' EXIT
export HOME=$home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_DOCUMENTS_DIR
document=$home/Demo.vcdoc

step() { printf '\n== %s\n' "$*"; }

step "Starting a host session: which plug-ins load"
"$vchost" plugins

properties=$home/.local/share/VarnelConnector/VCKorvex.properties
mkdir -p "$(dirname "$properties")"
cat > "$properties" <<'PROPERTIES'
vc.connect_timeout=30
vc.link_status_interval=1
vc.cache_limit=500
vc.uid=designer
vc.pw=demo-password
vc.html_linking=false
PROPERTIES
step "Writing a connector properties file, $properties:"
sed 's/^/    /' "$properties"

step "The connector properties in force (the interval is raised to its minimum of 3 s; the password is masked)"
"$vchost" properties

step "Turning HTTP logging on through the logging preferences command, then showing the preferences"
"$vchost" prefs http-logging on
"$vchost" prefs

step "What a support person asks first"
"$vchost" doctor

step "Creating a document and saving it as $(basename "$document")"
"$vchost" new "$document"

step "Opening the saved document again in a new session and showing what it holds"
"$vchost" info "$document"

step "Done: each step ran in its own host session, which loaded both plug-ins, ran its command and quit cleanly."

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

step "Creating a document and saving it as $(basename "$document")"
"$vchost" new "$document"

step "Opening the saved document again in a new session and showing what it holds"
"$vchost" info "$document"

step "Done: each step ran in its own host session, which loaded both plug-ins, ran its command and quit cleanly."

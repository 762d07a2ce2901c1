#!/usr/bin/env bash
# The demo: the whole product in one run, as a designer meets it, through the
# headless host in a throwaway user home so that nothing of the real user's is
# touched. Every command that fails fails the demo; the one non-zero exit it
# expects, the preflight's 3 (not ready), is printed.
set -euo pipefail
build=${1:-build}
vchost="$build/bin/vchost"
[[ -x $vchost ]] || { echo "demo: $vchost is missing; run make build first" >&2; exit 1; }

home=$(mktemp -d "${TMPDIR:-/tmp}/vcdemo.XXXXXX")
simulator_pid=
changer_pid=
cleanup() {
  [[ -n $changer_pid ]] && kill "$changer_pid" 2>/dev/null
  [[ -n $simulator_pid ]] && kill "$simulator_pid" 2>/dev/null && wait "$simulator_pid" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT
export HOME=$home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_DOCUMENTS_DIR http_proxy https_proxy HTTP_PROXY HTTPS_PROXY
data=$home/.local/share/VarnelConnector
cache=$data/Cache
document=$home/Brochure.vcdoc
poster=$home/Poster.vcdoc
# The links report outlives the throwaway home, beside the build, to be opened.
report=$(cd "$build" && pwd)/demo-links-report.html

step() { printf '\n== %s\n' "$*"; }
indent() { sed 's/^/    /'; }

# Assets at the simulated service (its control API): each has a text
# original and a small PNG picture as its low-resolution rendition, which the
# links report shows.
png_red=iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEUlEQVR4nGP4z8DAAMIg4j8AGvMD/UInS7AAAAAASUVORK5CYII=
png_blue=iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR42mPQiDoBRAwQCgAhpgUp8+/LywAAAABJRU5ErkJggg==
add_asset() {
  curl -sf -o /dev/null -X POST -H 'Content-Type: application/json' "$service/_control/assets" -d @- <<JSON
{"id":"$1","name":"$1.tif","extension":"tif","dateModified":"2024-05-01T10:00:00Z",
 "original":"original of $1","lowResolutionExtension":"png","lowResolutionBase64":"$png_red"}
JSON
}
change_asset() {
  curl -sf -o /dev/null -X PATCH -H 'Content-Type: application/json' "$service/_control/assets/$1" \
    -d '{"dateModified":"'"$2"'","lowResolutionBase64":"'"$png_blue"'"}'
}
asset_uri() { printf '%s/api/v4/media/%s/%s.tif' "$service" "$1" "$1"; }
# The UID of the first link of the brochure whose address contains $1.
# The listing is read whole first: awk stops at the first match, and a
# vchost still writing into the pipe then would die of SIGPIPE.
link_of() {
  local listing
  listing=$("$vchost" --json links "$document")
  awk -v want="$1" '
    /"link":/ { gsub(/[^0-9]/, "", $2); link = $2 }
    /"uri":/ && index($0, want) { print link; exit }' <<<"$listing"
}
# The preflight, expected to end with exit status $1 (0 ready, 3 not ready),
# which is printed; any other status fails the demo.
preflight() {
  local expected=$1 status=0
  shift
  "$vchost" preflight "$@" || status=$?
  echo "    (exit status $status)"
  [[ $status -eq $expected ]] || { echo "demo: the preflight was expected to exit $expected" >&2; exit 1; }
}

step "Starting the Korvex service simulator"
# The seeded user "designer" is approved at once: the demo has nobody to type
# a password into the sign-in form.
KORVEX_SIM_AUTO_APPROVE=designer "$build/bin/korvex-sim" --seed > "$home/korvex-sim.out" 2> "$home/korvex-sim.err" &
simulator_pid=$!
for _ in $(seq 50); do [[ -s $home/korvex-sim.out ]] && break; sleep 0.1; done
service=$(head -n 1 "$home/korvex-sim.out")
[[ -n $service ]] || { echo "demo: the Korvex simulator did not start:" >&2; cat "$home/korvex-sim.err" >&2; exit 1; }
echo "    it answers at $service"

# The least interval between two checks of a link (3 s) keeps the watch
# short; a cache limit of 1 MB lets the cache step go over it.
mkdir -p "$data"
cat > "$data/VCKorvex.properties" <<PROPERTIES
vc.connector_url=$service/
vc.link_status_interval=3
vc.cache_limit=1
vc.html_linking=true
PROPERTIES
step "The connector's properties file, $data/VCKorvex.properties"
indent < "$data/VCKorvex.properties"

step "Signing in through the browser (vchost signin, a headless browser here), as the Korvex panel would; originals wanted"
# The browser goes to the service's sign-in page and back to vchost's
# loopback listener with a code, which vchost exchanges for the tokens and
# hands to the connector through scripting; no token is shown.
if ! BROWSER="$(cd "$(dirname "$0")" && pwd)/headless-browser" "$vchost" signin "$service/" --timeout 60 \
    > "$home/signin.out" 2> "$home/signin.err"; then
  cat "$home/signin.err" >&2
  exit 1
fi
indent < "$home/signin.out"
"$vchost" doctor | grep -E '^(signed in|tokens asked for again):' | indent
"$vchost" script --on prefs set linkResolution highResolution
# Read back first, so that a failed request fails the demo.
account_url=$("$vchost" script get korvexAccountURL)
resolution=$("$vchost" script --on prefs get linkResolution)
echo "    account URL: $account_url"
echo "    link resolution: $resolution"

step "The UI plug-in's first start has put the Korvex column into the Links panel, after Status"
"$vchost" panel --columns

step "A new document with two graphic frames and a text frame holding a story"
"$vchost" new "$document"
"$vchost" frame "$document" --graphic 72,72,200,150
"$vchost" frame "$document" --graphic 320,72,200,150
"$vchost" frame "$document" --text 72,480,400,60 --story "Credits:" > "$home/frame.out"
cat "$home/frame.out"
text_frame=$(sed -n 's/^Made text frame \([0-9]*\) .*/\1/p' "$home/frame.out")

step "Dragging three assets and a web image from the browser onto the page"
for id in demo-sun demo-moon demo-star; do add_asset "$id"; done
curl -sf -o /dev/null -X POST -H 'Content-Type: application/json' "$service/_control/web" \
  -d '{"path":"/web/banner.png","contentType":"image/png","lastModified":1714557600,"contentBase64":"'"$png_blue"'"}'
echo "-- demo-sun onto the empty page: nothing there takes it, so it loads the place gun"
"$vchost" drop "$document" "$(asset_uri demo-sun)" --at 450,650
echo "-- demo-moon into the first graphic frame"
"$vchost" drop "$document" "$(asset_uri demo-moon)" --at 150,140
echo "-- demo-star into the story, after \"Credits:\" (text frame $text_frame selected there)"
"$vchost" drop "$document" "$(asset_uri demo-star)" --at 200,500 --select-text "$text_frame:8"
echo "-- the web image as a URL (HTML linking is on) into the second graphic frame"
"$vchost" drop "$document" "$service/web/banner.png" --flavor url --at 400,140

step "The Links panel of $(basename "$document"), with the Korvex column"
"$vchost" panel "$document"

step "Placing three assets at their low-resolution renditions, and the workflow file demo-story.indd"
for id in demo-sky demo-sea demo-hill; do add_asset "$id"; done
"$vchost" script --on prefs set linkResolution lowResolution
"$vchost" import "$document" "$(asset_uri demo-sky)" "$(asset_uri demo-sea)" "$(asset_uri demo-hill)" \
  "$service/korvex.com/workflow/asset/demo-job/demo-media/demo-story.indd" | grep -v '^  file: '

step "Checking every link at the service (vchost update --check-only)"
"$vchost" update "$document" --check-only

step "At the service demo-sky gets a new rendition and demo-sea is deleted; vchost update"
change_asset demo-sky 2024-06-02T08:30:00Z
curl -sf -o /dev/null -X DELETE "$service/_control/assets/demo-sea"
"$vchost" update "$document" | grep -v '^  file: '

step "The cache now holds demo-sky's new rendition beside the old one"
ls -l "$cache" | awk '/demo-sky.*png$/ { printf "    %s  %s bytes\n", $NF, $5 }'

step "vchost watch for 5 s: demo-hill changes at the service after 1 s and arrives with the next check"
( sleep 1
  change_asset demo-hill 2024-06-03T09:00:00Z
  echo "    (demo-hill changed at the service)" ) &
changer_pid=$!
"$vchost" watch "$document" --for 5 --update | tee "$home/watch.out"
wait "$changer_pid"
changer_pid=
grep -q "demo-hill.png: updated" "$home/watch.out" || { echo "demo: the watch did not see demo-hill change" >&2; exit 1; }

step "Ready for output? Every link checked first: not yet"
preflight 3 "$document" --check

missing=$(link_of demo-sea)
step "Relinking the missing link $missing to the asset demo-layout, through scripting ('eRDL')"
"$vchost" script --doc "$document" --on "link:$missing" call relinkToURI \
  to="$service/api/v4/media/demo-layout/demo-layout.indd"
"$vchost" links "$document" | awk -v link="$missing" 'NR == 1 || $1 == link'

step "Before switching: the links and their Korvex column, the resolution of each asset"
"$vchost" links "$document"

sky=$(link_of demo-sky)
hill=$(link_of demo-hill)
step "Clicking demo-sky's Korvex cell: to its high-resolution original"
"$vchost" switch "$document" --high "$sky"

step "Option/Alt-clicking demo-hill's cell: every asset still at low resolution switches at once"
"$vchost" switch "$document" --alt "$hill"

step "After switching: every asset at its original"
"$vchost" links "$document"

step "Ready for output now"
preflight 0 "$document" --check

step "The links report: one self-contained HTML page, pictures inline, nothing fetched (kept after the demo)"
"$vchost" report "$document" --html "$report"

# Two large originals in one session push the cache over its limit of 1 MB:
# the limit is applied when a session starts and ends, so only within a
# session does Trim Cache have something to do.
for id in demo-poster demo-backdrop; do
  curl -sf -o /dev/null -X POST -H 'Content-Type: application/json' "$service/_control/assets" -d @- <<JSON
{"id":"$id","name":"$id.tif","extension":"tif","dateModified":"2024-05-01T10:00:00Z",
 "original":"$(head -c 600000 /dev/zero | tr '\0' P)","lowResolution":"rendition of $id"}
JSON
done
step "The Korvex menus, in one session: two large originals placed into $(basename "$poster") take the cache over its 1 MB limit; the states with demo-sky selected; Clear Cache (No), Trim Cache (the two originals stay: the open document uses them), Clear Cache"
"$vchost" new "$poster" > /dev/null
# The alerts are printed by the menu command with the button pressed; the
# host's own echo of each alert on standard error is left out.
"$vchost" run - 2> >(grep -v '^vchost: modal alert: ' >&2) <<COMMANDS
script --on prefs set linkResolution highResolution
script --doc "$poster" call placeHTTPLinks urls="$(asset_uri demo-poster) $(asset_uri demo-backdrop)"
menu --states --doc "$document" --select $sky
--alert-answer 2 menu clear-cache
--alert-answer 1 menu trim-cache
--alert-answer 1 menu clear-cache
COMMANDS
left=$(find "$cache" -type f | wc -l)
echo "    files left in the cache: $left"

step "Done: each vchost command was a host session of its own (the cache step's commands shared one), which loaded both plug-ins, ran and quit cleanly."

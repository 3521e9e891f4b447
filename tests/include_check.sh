#!/usr/bin/env bash
# The layers where the build cannot hold them. CMakeLists.txt gives the
# library of each layer a view of the headers it may include, and links it
# with the libraries below it alone; left to this check are
#   - the includes of headers, which a source of a higher layer may be the
#     one to compile;
#   - shell/web, built into one program with the tool's sources;
#   - platform/backend.h, which the calculator's view holds for extensions.h
#     but which its modules do not include themselves.
# The edges, as README.md gives them:
#   protocol/, number/     leaves: anyone may include them; each includes only itself
#   resources/             resources
#   platform/              platform, resources
#   calculator modules     the platform's calculator side (platform.h,
#                          extensions.h, files.h, clipboard.h), resources,
#                          frame/calc_globals.h (the shared globals) and the
#                          modules below them, in the order
#                          frame > face > program > display > compute > memory
#   shell/X/               the platform's public headers (the calculator side,
#                          backend.h, automation.h, screen_views.h, file_faults.h),
#                          shell/X; shell/sdl and shell/web also frame/entry.h
# Names the file and line of every other edge. One pass: a grep and an awk.
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2
modules="frame face display compute memory program"
{
    find $modules platform protocol number resources shell -name '*.h'
    find shell/web $modules -name '*.cpp'
} | sort | xargs grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' | awk -F: '
function dir(p) { sub(/\/[^\/]*$/, "", p); return p }
function rank(p) {
    if (p ~ /^frame\//) return 6; if (p ~ /^face\//) return 5; if (p ~ /^program\//) return 4
    if (p ~ /^display\//) return 3; if (p ~ /^compute\//) return 2; if (p ~ /^memory\//) return 1
    return 0
}
function calculator_side(p) {
    return p ~ /^platform\/(platform|extensions|files|clipboard)\.h$/
}
function public_platform(p) {
    return calculator_side(p) || p ~ /^platform\/(backend|automation|screen_views|file_faults)\.h$/
}
function allowed(from, to,   own) {
    if (to ~ /^(protocol|number)\//) return 1
    if (from ~ /\.cpp$/ && from !~ /^shell\//) return to != "platform/backend.h"
    if (dir(from) == dir(to)) return 1
    if (from ~ /^(protocol|number)\//) return 0
    if (from ~ /^resources\//) return to ~ /^resources\//
    if (from ~ /^platform\//) return to ~ /^(platform|resources)\//
    if (from ~ /^shell\//) {
        own = from; sub(/^shell\//, "", own); sub(/\/.*/, "", own)
        if (public_platform(to) || index(to, "shell/" own "/") == 1) return 1
        return (own == "sdl" || own == "web") && to == "frame/entry.h"
    }
    if (calculator_side(to) || to ~ /^resources\// || to == "frame/calc_globals.h") return 1
    return rank(to) > 0 && rank(to) < rank(from)
}
{
    file = $1; line = $2
    included = $0; sub(/^[^"]*"/, "", included); sub(/".*/, "", included)
    # A name without a folder is one beside the file.
    if (included !~ /\//) next
    if (!allowed(file, included)) {
        printf "%s:%s: includes \"%s\": not an allowed edge of the layers\n", file, line, included
        fail = 1
    }
}
END { exit fail }'

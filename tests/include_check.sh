#!/usr/bin/env bash
# The layers hold: every #include "..." of our sources follows an edge of
# the table below, or this fails naming the file and line.
#
#   protocol/, number/     leaves: anyone may include them; each includes only itself
#   resources/             resources
#   platform/              platform, resources
#   calculator modules     the platform's calculator side (platform.h,
#                          extensions.h, files.h, c_locale_text.h,
#                          clipboard.h), resources,
#                          frame/calc_globals.h (the shared globals) and the
#                          modules below them, in the order
#                          frame > face > program > display > compute > memory
#   shell/X/               the platform's public headers (the calculator side,
#                          backend.h, automation.h, screen_views.h, file_faults.h),
#                          shell/X; shell/sdl and shell/web also frame/entry.h
#   tools/ tests/ fuzz/ bench/   everything
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2

# Backward edges on their way out, as "file -> included  # why"; the check
# fails once one is no longer needed.
exceptions=()

rank() {
    case "$1" in
    frame/*) echo 6 ;; face/*) echo 5 ;; program/*) echo 4 ;;
    display/*) echo 3 ;; compute/*) echo 2 ;; memory/*) echo 1 ;;
    *) echo 0 ;;
    esac
}

# The platform's headers for the calculator; the rest of platform/ is its own.
calculator_side() {
    case "$1" in platform/platform.h | platform/extensions.h | platform/files.h | platform/c_locale_text.h | platform/clipboard.h) return 0 ;; esac
    return 1
}
public_platform() {
    calculator_side "$1" && return 0
    case "$1" in
    platform/backend.h | platform/automation.h | platform/screen_views.h | platform/file_faults.h) return 0 ;;
    esac
    return 1
}

allowed() {  # allowed FROM TO
    local from="$1" to="$2"
    [ "$(dirname "$from")" = "$(dirname "$to")" ] && return 0
    case "$to" in protocol/* | number/*) return 0 ;; esac
    case "$from" in
    tools/* | tests/* | fuzz/* | bench/*) return 0 ;;
    protocol/* | number/*) return 1 ;;
    resources/*) case "$to" in resources/*) return 0 ;; esac; return 1 ;;
    platform/*) case "$to" in platform/* | resources/*) return 0 ;; esac; return 1 ;;
    shell/*)
        public_platform "$to" && return 0
        local own="${from#shell/}"
        own="shell/${own%%/*}/"
        case "$to" in "$own"*) return 0 ;; esac
        case "$own" in shell/sdl/ | shell/web/) [ "$to" = frame/entry.h ] && return 0 ;; esac
        return 1 ;;
    esac
    local from_rank to_rank
    from_rank=$(rank "$from")
    to_rank=$(rank "$to")
    [ "$from_rank" -gt 0 ] || return 1
    calculator_side "$to" && return 0
    case "$to" in
    platform/*) return 1 ;;
    resources/* | frame/calc_globals.h) return 0 ;;
    esac
    [ "$to_rank" -gt 0 ] && [ "$to_rank" -lt "$from_rank" ]
}

fail=0
used=()
while IFS= read -r file; do
    file="${file#./}"
    while IFS=: read -r line included; do
        # A name beside the file is a path of its own folder.
        [ -e "$(dirname "$file")/$included" ] && included="$(dirname "$file")/$included"
        allowed "$file" "$included" && continue
        for e in "${exceptions[@]}"; do
            e="${e%%#*}"
            e="${e%"${e##*[! ]}"}"
            if [ "$e" = "$file -> $included" ]; then
                used+=("$e")
                continue 2
            fi
        done
        echo "$file:$line: includes \"$included\": not an allowed edge of the layers"
        fail=1
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
done < <(find frame face display compute memory program platform protocol number resources shell tools tests fuzz bench \
              \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)
# An exception that nothing needs any more goes.
for e in "${exceptions[@]}"; do
    e="${e%%#*}"
    e="${e%"${e##*[! ]}"}"
    case " ${used[*]-} " in *" $e "*) ;; *) echo "include_check.sh: the exception \"$e\" is no longer needed: remove it"; fail=1 ;; esac
done
exit $fail

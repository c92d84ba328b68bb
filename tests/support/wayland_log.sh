# shellcheck shell=bash
# What a Wayland program's protocol log (WAYLAND_DEBUG=1 on its standard
# error) says of its window (sourced). The client library names an object
# wl_surface@3 up to libwayland 1.22 and wl_surface#3 from 1.23 on.

# The id of the wl_surface of the program's first window.
toplevel_surface() { # toplevel_surface LOG
    grep -m 1 -o 'get_xdg_surface(new id xdg_surface[@#][0-9]*, wl_surface[@#][0-9]*' "$1" |
        grep -o '[0-9]*$'
}

# Every configure with a size (maximized, full screen, tiled; the normal
# state leaves the size to the window) after a line of the log, and its
# answer: the window geometry of the first commit of the window's surface
# after its acknowledgement. Prints "WxH" for each answered at its size, and
# a sentence for each that was not.
answers() { # answers LOG SURFACE FROM_LINE
    awk -v from="$3" -v surface="$2" '
        function numbers(line, n) { gsub(/^[^(]*\(|\).*$/, "", line); return split(line, n, /, /) }
        /xdg_toplevel[@#][0-9]+\.configure\(/ {
            numbers($0, n); configured = (n[1] > 0 && n[2] > 0) ? n[1] "x" n[2] : ""
        }
        /-> xdg_surface[@#][0-9]+\.ack_configure\(/ { expected = configured; acked = NR }
        /-> xdg_surface[@#][0-9]+\.set_window_geometry\(/ { numbers($0, n); geometry = n[3] "x" n[4] }
        $0 ~ "-> wl_surface[@#]" surface "\\.commit\\(" {
            if (expected != "" && NR > from)
                print (geometry == expected ? expected : "configured " expected ", committed " geometry)
            expected = ""
        }
        END { if (expected != "" && acked > from) print "configured " expected ", never committed" }' "$1"
}

# The requests of the window's toplevel after a line of the log, by name:
# "move", "set_maximized", ...
requests() { # requests LOG FROM_LINE
    tail -n +"$(($2 + 1))" "$1" | grep -o -- '-> xdg_toplevel[@#][0-9]*\.[a-z_]*(' |
        sed 's/.*\.\([a-z_]*\)($/\1/'
}

# What the program printed itself: the log without the protocol's lines.
printed() { grep -v -E '^\[ *[0-9]+\.[0-9]+\] ' "$1" || true; } # printed LOG

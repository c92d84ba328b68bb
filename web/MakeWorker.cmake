# Writes the service worker SITE/sw.js from WORKER: the list of the page's
# files (NAMES), each with the SHA-256 its bytes must have (in the form a browser
# checks a download's integrity with), those of them that only some browsers
# fetch (ONLY_SOME, optional), and a version made from all of them and from
# the worker itself. Run by MakeSite.cmake after the files are in place, and
# on its own as
#   cmake -DSITE=folder "-DNAMES=index.html;page.js;..." -DONLY_SOME=nubirao-plain.js
#         -DWORKER=web/site/sw.js.in -P web/MakeWorker.cmake

cmake_policy(VERSION 3.25)

# Hex digits to base64 (with padding), as integrity metadata writes a hash.
function(hex_to_base64 hex out)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    string(LENGTH ${hex} length)
    set(result "")
    foreach(start RANGE 0 ${length} 6)
        if(start EQUAL length)
            break()
        endif()
        string(SUBSTRING ${hex} ${start} 6 group) # up to three bytes
        string(LENGTH ${group} digits)
        math(EXPR bytes "${digits} / 2")
        math(EXPR value "0x${group} << (8 * (3 - ${bytes}))")
        # n bytes make n + 1 digits, and '=' for each byte short of three.
        foreach(position RANGE 0 3)
            if(position GREATER bytes)
                string(APPEND result "=")
            else()
                math(EXPR index "(${value} >> (18 - 6 * ${position})) & 63")
                string(SUBSTRING ${alphabet} ${index} 1 digit)
                string(APPEND result ${digit})
            endif()
        endforeach()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# The files are named, not found: a file left in the folder by something
# else is neither kept nor published by the worker.
if(NOT NAMES)
    message(FATAL_ERROR "MakeWorker.cmake: NAMES, the site's files, is not given")
endif()
set(site_files ${NAMES})
list(SORT site_files)
file(SHA256 ${WORKER} version_source)
set(files "")
foreach(name IN LISTS site_files)
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND version_source " ${name} ${hash}")
    hex_to_base64(${hash} integrity)
    # The folder itself is its index page.
    if(name STREQUAL "index.html")
        string(APPEND files "\n    './': 'sha256-${integrity}',")
    endif()
    string(APPEND files "\n    '${name}': 'sha256-${integrity}',")
endforeach()
set(only_some "")
foreach(name IN LISTS ONLY_SOME)
    if(NOT name IN_LIST NAMES)
        message(FATAL_ERROR "MakeWorker.cmake: ${name} (ONLY_SOME) is not one of the site's files")
    endif()
    string(APPEND version_source " only-some ${name}")
    string(APPEND only_some "'${name}', ")
endforeach()
string(REGEX REPLACE ", $" "" ONLY_SOME "${only_some}")
string(SHA256 version "${version_source}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILES "${files}\n")
configure_file(${WORKER} ${SITE}/sw.js @ONLY)

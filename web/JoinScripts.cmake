cmake_policy(VERSION 3.25)
# Joins the page's scripts (PARTS, in the order they run) into the one script
# the page loads (OUTPUT): each part keeps to its own function, and the page
# fetches and runs one file rather than one per part.
#   cmake "-DPARTS=a.js;b.js" -DOUTPUT=page.js -P JoinScripts.cmake
set(joined "")
foreach(part IN LISTS PARTS)
    file(READ ${part} text)
    string(APPEND joined "${text}")
endforeach()
file(WRITE ${OUTPUT} "${joined}")

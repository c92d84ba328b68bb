cmake_policy(VERSION 3.25)
# Gathers the page's files in SITE beside the program, makes the app icons of
# 192 and 512 pixels from the 256-pixel one, removes every other file, and
# writes the service worker with the list of the site's files (NAMES) and
# their hashes (MakeWorker.cmake).
foreach(file IN LISTS FILES)
    file(COPY ${file} DESTINATION ${SITE})
endforeach()

# No time stamps in the PNG files: the same icon gives the same bytes.
set(png_options -strip -define png:exclude-chunks=date,time)
execute_process(COMMAND ${CONVERT} ${ICON} -filter Lanczos -resize 192x192 ${png_options}
                        ${SITE}/icon-192.png COMMAND_ERROR_IS_FATAL ANY)
# Twice the size pixel for pixel: as sharp as the picture it comes from.
execute_process(COMMAND ${CONVERT} ${ICON} -filter Point -resize 512x512 ${png_options}
                        ${SITE}/icon-512.png COMMAND_ERROR_IS_FATAL ANY)

# Only the site's own files stay (NAMES, and the worker).
file(GLOB present RELATIVE ${SITE} ${SITE}/*)
foreach(name IN LISTS present)
    if(NOT name IN_LIST NAMES AND NOT name STREQUAL "sw.js")
        file(REMOVE_RECURSE ${SITE}/${name})
    endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/MakeWorker.cmake)

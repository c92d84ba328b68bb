# Gathers the page's files in SITE beside the module, makes the app icons of
# 192 and 512 pixels from the 256-pixel one, and writes the service worker
# with the list of files and their hashes (MakeWorker.cmake).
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

include(${CMAKE_CURRENT_LIST_DIR}/MakeWorker.cmake)

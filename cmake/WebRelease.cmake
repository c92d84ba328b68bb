# The browser version's release, beside its build: `cmake --build --preset web
# --target web_release` makes build/web/release/nubirao-web_VERSION_all.deb
# and nubirao-web-VERSION.zip from the site (MakeWebRelease.cmake).
set(web_release ${CMAKE_BINARY_DIR}/release)
add_custom_target(web_release
    COMMAND ${CMAKE_COMMAND} -DSITE=${CMAKE_BINARY_DIR}/site -DVERSION=${PROJECT_VERSION}
        -DOUTPUT=${web_release} -DWORK=${CMAKE_BINARY_DIR}/release-work
        -P ${CMAKE_CURRENT_LIST_DIR}/MakeWebRelease.cmake
    COMMENT "Making the browser version's Debian package and folder in ${web_release}"
    VERBATIM)
add_dependencies(web_release site)

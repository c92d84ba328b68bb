# A Debian package of the program: `cpack -G DEB` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nubirao)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drill for drawing the graphs of linear functions")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "ヌビラオ (nubirao) is a small desktop drill in which a learner practises drawing\n"
    "the graphs of linear functions y = ax + b: each question shows an equation\n"
    "over an empty grid, the learner presses lattice points of its line, and after\n"
    "three the program draws the line and offers the next question. Its interface\n"
    "is in Japanese.")
include(${CMAKE_CURRENT_LIST_DIR}/PackageContact.cmake)
set(CPACK_PACKAGE_CONTACT ${NUBIRAO_PACKAGE_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The Qt libraries it links come from dpkg-shlibdeps; the X11 platform plugin
# and the Japanese font are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic | fonts-japanese-gothic")

# Beside the program, what Debian asks of every package: its copyright, its
# changelog and a manual page (in English and Japanese), the changelog and
# the manual pages compressed as Debian installs them (gzip -9n, no name or
# time stamp inside). The version has no Debian revision: a native package,
# whose changelog is changelog.gz.
set(compressed_files "")
function(nubirao_install_compressed source destination name)
    set(folder ${CMAKE_BINARY_DIR}/compressed/${destination})
    add_custom_command(OUTPUT ${folder}/${name}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${folder}/${name}
        COMMAND gzip -9nf ${folder}/${name}
        DEPENDS ${source} VERBATIM)
    install(FILES ${folder}/${name}.gz DESTINATION ${destination})
    set(compressed_files ${compressed_files} ${folder}/${name}.gz PARENT_SCOPE)
endfunction()
set(doc_folder ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${doc_folder})
nubirao_install_compressed(${CMAKE_CURRENT_LIST_DIR}/debian/changelog ${doc_folder} changelog)
nubirao_install_compressed(${CMAKE_SOURCE_DIR}/assets/nubirao.1 ${CMAKE_INSTALL_MANDIR}/man1 nubirao.1)
nubirao_install_compressed(${CMAKE_SOURCE_DIR}/assets/nubirao.ja.1 ${CMAKE_INSTALL_MANDIR}/ja/man1
    nubirao.1)
add_custom_target(compressed_documents ALL DEPENDS ${compressed_files})

include(CPack)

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
set(CPACK_PACKAGE_CONTACT "ヌビラオ maintainers <maintainers@users.noreply.c-seed-8568c0e3.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The Qt libraries it links come from dpkg-shlibdeps; the X11 platform plugin
# and the Japanese font are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic | fonts-japanese-gothic")
include(CPack)

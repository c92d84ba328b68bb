# Who answers for the Debian packages: the desktop's (Packaging.cmake) and the
# browser version's (MakeWebRelease.cmake).
set(NUBIRAO_PACKAGE_CONTACT "ヌビラオ maintainers <maintainers@users.noreply.c-seed-8568c0e3.example>")

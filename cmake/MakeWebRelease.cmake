cmake_policy(VERSION 3.25)
# Makes the browser version's release from its built folder:
#   cmake -DSITE=build/web/site -DVERSION=1.0.0 -DOUTPUT=DIR -DWORK=DIR -P MakeWebRelease.cmake
# OUTPUT/nubirao-web_VERSION_all.deb, the page for a school's Debian server,
# and OUTPUT/nubirao-web-VERSION.zip, the folder to copy to any web space.
# The same site and sources give the same bytes: every time is
# SOURCE_DATE_EPOCH (else the last commit's), every mode is fixed, every
# owner is root, and every list of names is sorted.
set(here ${CMAKE_CURRENT_LIST_DIR})
set(source ${here}/..)
include(${here}/PackageContact.cmake)
foreach(variable SITE VERSION OUTPUT WORK)
    if(NOT ${variable})
        message(FATAL_ERROR "MakeWebRelease.cmake: -D${variable}=... is missing")
    endif()
endforeach()
if(NOT EXISTS ${SITE}/index.html)
    message(FATAL_ERROR "MakeWebRelease.cmake: no browser build in ${SITE}")
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git -C ${source} log -1 --format=%ct
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()

function(run)
    execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# A server's settings from web/hosting/, without their opening comment (how
# to install that file by hand), indented into the package's block.
function(hosting_rules file result)
    file(READ ${file} text)
    string(REGEX REPLACE "^(#[^\n]*\n)+\n" "" text "${text}")
    string(REGEX REPLACE "\n$" "" text "${text}")
    string(REGEX REPLACE "\n([^\n])" "\n    \\1" text "    ${text}")
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

# The files of a folder, sorted, relative to it.
function(sorted_files folder result)
    file(GLOB_RECURSE names LIST_DIRECTORIES false RELATIVE ${folder} ${folder}/*)
    list(SORT names)
    set(${result} ${names} PARENT_SCOPE)
endfunction()

# Fixed modes and times, whatever the umask and the checkout gave.
function(settle folder)
    run(chmod -R u=rwX,go=rX ${folder})
    run(find ${folder} -exec touch -h -d @${epoch} {} +)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${OUTPUT})

# --- The Debian package: the site under /usr/share/nubirao/web, Apache's
# and nginx's snippets in /etc, the documents Debian asks for.
set(root ${WORK}/deb)
set(doc ${root}/usr/share/doc/nubirao-web)
file(COPY ${SITE}/ DESTINATION ${root}/usr/share/nubirao/web)
hosting_rules(${source}/web/hosting/apache.htaccess HOSTING)
configure_file(${here}/web-release/apache.conf.in ${root}/etc/apache2/conf-available/nubirao-web.conf @ONLY)
hosting_rules(${source}/web/hosting/nginx.conf HOSTING)
configure_file(${here}/web-release/nginx.conf.in ${root}/etc/nginx/snippets/nubirao-web.conf @ONLY)
file(COPY ${here}/debian/copyright ${here}/web-release/README.Debian DESTINATION ${doc})
# The page's index.html is the program's, not a document.
configure_file(${here}/web-release/lintian-overrides ${root}/usr/share/lintian/overrides/nubirao-web COPYONLY)
# The changelog is the source's, compressed as Debian installs it (no name
# or time inside).
file(COPY ${here}/debian/changelog DESTINATION ${doc})
run(gzip -9nf ${doc}/changelog)
settle(${root})

sorted_files(${root} files)
set(md5sums "")
set(kilobytes 0)
foreach(name IN LISTS files)
    file(MD5 ${root}/${name} sum)
    string(APPEND md5sums "${sum}  ${name}\n")
    file(SIZE ${root}/${name} size)
    math(EXPR kilobytes "${kilobytes} + (${size} + 1023) / 1024")
endforeach()
file(GLOB_RECURSE folders LIST_DIRECTORIES true ${root}/*)
list(LENGTH folders entries)
list(LENGTH files file_count)
math(EXPR INSTALLED_SIZE "${kilobytes} + ${entries} - ${file_count}")

set(MAINTAINER ${NUBIRAO_PACKAGE_CONTACT})
configure_file(${here}/web-release/control.in ${root}/DEBIAN/control @ONLY)
file(WRITE ${root}/DEBIAN/md5sums "${md5sums}")
file(COPY ${here}/web-release/conffiles DESTINATION ${root}/DEBIAN)
file(COPY ${here}/web-release/postinst ${here}/web-release/prerm ${here}/web-release/postrm
    DESTINATION ${root}/DEBIAN)
settle(${root}/DEBIAN)
run(chmod 755 ${root}/DEBIAN/postinst ${root}/DEBIAN/prerm ${root}/DEBIAN/postrm)
set(deb ${OUTPUT}/nubirao-web_${VERSION}_all.deb)
file(REMOVE ${deb})
run(${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch}
    dpkg-deb --root-owner-group -Zxz --build ${root} ${deb})

# --- The folder for plain web space: the site as nubirao/, the servers'
# settings, and what to do with them in Japanese.
set(name nubirao-web-${VERSION})
set(folder ${WORK}/zip/${name})
file(COPY ${SITE}/ DESTINATION ${folder}/nubirao)
file(COPY ${source}/web/hosting/ DESTINATION ${folder}/hosting)
configure_file(${here}/web-release/README-ja.txt.in ${folder}/README-ja.txt @ONLY)
settle(${folder})
sorted_files(${WORK}/zip names)
list(JOIN names "\n" listing)
file(WRITE ${WORK}/zip-names "${listing}\n")
set(zip ${OUTPUT}/${name}.zip)
file(REMOVE ${zip})
# zip writes local times: in UTC they are the same everywhere. -X leaves out
# the owners and the extra time stamps, -D the folders' own entries.
run(${CMAKE_COMMAND} -E chdir ${WORK}/zip ${CMAKE_COMMAND} -E env TZ=UTC
    zip -X -D -q -9 ${zip} -@ INPUT_FILE ${WORK}/zip-names)

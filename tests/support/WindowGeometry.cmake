# The tests' one statement of the window's layout and the graph's lattice,
# window_geometry.json, as a C++ header made while configuring:
# "support/WindowGeometry.h", found through the target window_geometry, which
# also finds the other headers of tests/support. Editing the file configures
# again. Included by the tests and the benchmarks.
include_guard(GLOBAL)

set(window_geometry_json ${CMAKE_CURRENT_LIST_DIR}/window_geometry.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${window_geometry_json})
file(READ ${window_geometry_json} window_geometry)
file(RELATIVE_PATH json ${PROJECT_SOURCE_DIR} ${window_geometry_json})

# A length in twips, which must come to whole pixels: the tests count pixels.
function(window_geometry_twips out what)
    string(JSON twips GET "${window_geometry}" ${ARGN})
    math(EXPR rest "${twips} % ${twips_per_pixel}")
    if(NOT rest EQUAL 0)
        message(FATAL_ERROR "${json}: ${what}, ${twips} twips, is not a whole number of pixels")
    endif()
    set(${out} ${twips} PARENT_SCOPE)
endfunction()

string(JSON twips_per_pixel GET "${window_geometry}" twips_per_pixel)
window_geometry_twips(client_width "the client area's width" client_area_twips width)
window_geometry_twips(client_height "the client area's height" client_area_twips height)

set(controls "")
string(JSON count LENGTH "${window_geometry}" controls_twips)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON name MEMBER "${window_geometry}" controls_twips ${i})
    set(box "")
    foreach(side left top width height)
        window_geometry_twips(twips "${name}'s ${side}" controls_twips ${name} ${side})
        list(APPEND box ${twips})
    endforeach()
    list(JOIN box ", " box)
    string(APPEND controls "inline constexpr Twips k${name}{${box}};\n")
endforeach()

foreach(key control left top units_across units_down surface_y_per_mathematical_y)
    string(JSON graph_${key} GET "${window_geometry}" graph ${key})
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/WindowGeometry.h.in
    ${PROJECT_BINARY_DIR}/window_geometry/support/WindowGeometry.h @ONLY)

add_library(window_geometry INTERFACE)
target_include_directories(window_geometry INTERFACE
    ${PROJECT_BINARY_DIR}/window_geometry ${CMAKE_CURRENT_LIST_DIR}/..)

# What a screen reader learns of each control, control_texts.json, as a C++
# header made while configuring: "support/ExpectedControlTexts.h", found
# through the target control_texts. Editing the file configures again.
include_guard(GLOBAL)

set(control_texts_json ${CMAKE_CURRENT_LIST_DIR}/control_texts.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${control_texts_json})
file(READ ${control_texts_json} control_texts)
file(RELATIVE_PATH json ${PROJECT_SOURCE_DIR} ${control_texts_json})

# A text as a C++ string literal; none is given for a missing one.
function(control_text_literal out control what)
    string(JSON text ERROR_VARIABLE missing GET "${control_texts}" ${control} ${what})
    if(missing)
        set(${out} "nullptr" PARENT_SCOPE)
        return()
    endif()
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

set(controls "")
string(JSON count LENGTH "${control_texts}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON control MEMBER "${control_texts}" ${i})
    if(control STREQUAL "about")
        continue()
    endif()
    control_text_literal(name ${control} name)
    control_text_literal(description ${control} description)
    string(APPEND controls "    {\"${control}\", ${name}, ${description}},\n")
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/ExpectedControlTexts.h.in
    ${PROJECT_BINARY_DIR}/control_texts/support/ExpectedControlTexts.h @ONLY)

add_library(control_texts INTERFACE)
target_include_directories(control_texts INTERFACE ${PROJECT_BINARY_DIR}/control_texts)

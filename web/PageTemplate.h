#pragma once

#include <string>

// The page's templates filled from the window's layout and texts (see
// make_page.cpp).
namespace PageTemplate {

// How a value is written into a file.
enum class Kind {
    Html, // texts escaped for markup
    Json, // texts as the insides of JSON strings
    Css,  // as they are
};

// The kind of a file by its name's ending: .html, .webmanifest or .json, .css.
Kind KindOf(const std::string& fileName);

// The template with every {{Name}} replaced by its value, written for the
// kind of file. A name the program does not know is left in place and the
// first such name is given in unknown; unknown is empty otherwise.
std::string Fill(const std::string& text, Kind kind, std::string& unknown);

// The style rules that lay the window and its controls out, in units of
// --unit, one pixel of the window.
std::string LayoutStyle();

} // namespace PageTemplate

#include "PageTemplate.h"

#include "ControlTexts.h"
#include "FormLayout.h"
#include "SurfaceCanvas.h"

#include <cstdio>
#include <map>

namespace PageTemplate {

namespace {

using FormLayout::Box;
using FormLayout::Colour;

std::string CssColour(Colour colour) {
    return "rgb(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
           std::to_string(colour.blue) + ")";
}

std::string Hex(Colour colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

// A length of the window in CSS: so many of its pixels.
std::string Units(int pixels) {
    return "calc(" + std::to_string(pixels) + " * var(--unit))";
}

std::string Place(Box twips) {
    const Box pixels = FormLayout::InPixels(twips);
    return "    left: " + Units(pixels.left) + ";\n    top: " + Units(pixels.top) +
           ";\n    width: " + Units(pixels.width) + ";\n    height: " + Units(pixels.height) +
           ";\n";
}

// A control's place and size in the window's pixels, for page-layout.js,
// which lays the controls out on whole device pixels: "left top width height".
std::string BoxValue(Box twips) {
    const Box pixels = FormLayout::InPixels(twips);
    return std::to_string(pixels.left) + " " + std::to_string(pixels.top) + " " +
           std::to_string(pixels.width) + " " + std::to_string(pixels.height);
}

std::string Rule(const std::string& selector, const std::string& declarations) {
    return selector + " {\n" + declarations + "}\n\n";
}

std::string Escaped(const std::string& text, Kind kind) {
    std::string out;
    for (const char c : text) {
        if (kind == Kind::Html && c == '&') {
            out += "&amp;";
        } else if (kind == Kind::Html && c == '<') {
            out += "&lt;";
        } else if (kind == Kind::Html && c == '>') {
            out += "&gt;";
        } else if (kind == Kind::Html && c == '"') {
            out += "&quot;";
        } else if (kind == Kind::Json && (c == '"' || c == '\\')) {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

// Every value a template may ask for.
const std::map<std::string, std::string>& Values() {
    static const std::map<std::string, std::string> values = [] {
        const Box client = FormLayout::InPixels(FormLayout::kClient);
        const Box image1 = FormLayout::InPixels(FormLayout::kImage1);
        const Box picture1 = FormLayout::InPixels(FormLayout::kPicture1);
        const Box image2 = FormLayout::InPixels(FormLayout::kImage2);
        return std::map<std::string, std::string>{
            {"Title", ControlTexts::kTitle},
            {"FormDescription", ControlTexts::kFormDescription},
            {"Image1Name", ControlTexts::kImage1Name},
            {"Command1Caption", ControlTexts::kCommand1Caption},
            {"Command1Description", ControlTexts::kCommand1Description},
            {"Picture1Name", ControlTexts::kPicture1Name},
            {"Picture1Description", ControlTexts::kPicture1Description},
            {"Image2Name", ControlTexts::kImage2Name},
            {"ClientWidth", std::to_string(client.width)},
            {"ClientHeight", std::to_string(client.height)},
            {"Image1Width", std::to_string(image1.width)},
            {"Image1Height", std::to_string(image1.height)},
            {"Picture1Width", std::to_string(picture1.width)},
            {"Picture1Height", std::to_string(picture1.height)},
            {"Image2Width", std::to_string(image2.width)},
            {"Image2Height", std::to_string(image2.height)},
            {"Background", Hex(FormLayout::kBackground)},
            {"Image1Box", BoxValue(FormLayout::kImage1)},
            {"Label1Box", BoxValue(FormLayout::kLabel1)},
            {"Command1Box", BoxValue(FormLayout::kCommand1)},
            {"Label2Box", BoxValue(FormLayout::kLabel2)},
            {"Picture1Box", BoxValue(FormLayout::kPicture1)},
            {"Image2Box", BoxValue(FormLayout::kImage2)},
            {"LayoutStyle", LayoutStyle()},
        };
    }();
    return values;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

Kind KindOf(const std::string& fileName) {
    if (EndsWith(fileName, ".webmanifest") || EndsWith(fileName, ".json")) {
        return Kind::Json;
    }
    if (EndsWith(fileName, ".css")) {
        return Kind::Css;
    }
    return Kind::Html;
}

std::string Fill(const std::string& text, Kind kind, std::string& unknown) {
    unknown.clear();
    std::string out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = text.find("{{", from);
        const std::size_t close = open == std::string::npos ? open : text.find("}}", open + 2);
        if (close == std::string::npos) {
            return out + text.substr(from);
        }
        const std::string name = text.substr(open + 2, close - open - 2);
        out += text.substr(from, open - from);
        const auto value = Values().find(name);
        if (value == Values().end()) {
            if (unknown.empty()) {
                unknown = name;
            }
            out += text.substr(open, close + 2 - open);
        } else {
            out += Escaped(value->second, kind);
        }
        from = close + 2;
    }
}

std::string LayoutStyle() {
    const Box client = FormLayout::InPixels(FormLayout::kClient);
    const Box label1 = FormLayout::InPixels(FormLayout::kLabel1);
    const Box label2 = FormLayout::InPixels(FormLayout::kLabel2);
    const auto fitted = [&client](const char* viewportHeight) {
        return "    --unit: min(calc(100vw / " + std::to_string(client.width) + "), calc(" +
               viewportHeight + " / " + std::to_string(client.height) + "));\n";
    };
    const auto withFont = [](Box twips, int fontPixels) {
        return Place(twips) + "    font-size: " + Units(fontPixels) + ";\n";
    };
    const auto background = [](Colour colour) {
        return "    background: " + CssColour(colour) + ";\n";
    };

    std::string style = Rule("html,\n#Form1", background(FormLayout::kBackground));
    // The largest scale that fits, until page-layout.js gives the same from the
    // viewport; beside a mobile browser's toolbars where svh is known.
    style += Rule("#Form1", fitted("100vh") + "    width: " + Units(client.width) + ";\n" +
                                "    height: " + Units(client.height) + ";\n" +
                                "    color: " + CssColour(FormLayout::kText) + ";\n");
    style += "@supports (height: 100svh) {\n    #Form1 {\n    " + fitted("100svh") + "    }\n}\n\n";
    // The title banner fills the page's heading, which takes its place.
    style += Rule("#Heading", Place(FormLayout::kImage1));
    style += Rule("#Label1", withFont(FormLayout::kLabel1, FormLayout::kLabel1FontPixels) +
                                 background(FormLayout::kLabel1Background));
    style += Rule("#Command1", withFont(FormLayout::kCommand1, FormLayout::kCommand1FontPixels));
    style += Rule("#Label2", withFont(FormLayout::kLabel2, FormLayout::kLabel2FontPixels) +
                                 background(FormLayout::kLabel2Background));
    // The blank canvas's colour, until the program draws on it.
    constexpr ::Rgb blank = SurfaceCanvas::kBackground;
    style +=
        Rule("#Picture1", Place(FormLayout::kPicture1) + background({blank.r, blank.g, blank.b}));
    style += Rule("#Image2", Place(FormLayout::kImage2));
    // The messages, as wide as the equation: that the program cannot start,
    // where the question and the graph would be; that it is slow to come or
    // has stopped, over the graph, below the ask button and the question.
    const auto message = [&label2](int top) {
        return "    left: " + Units(label2.left) + ";\n    top: " + Units(top) +
               ";\n    width: " + Units(label2.width) + ";\n";
    };
    const Box picture1 = FormLayout::InPixels(FormLayout::kPicture1);
    style += Rule("#Failure", message(label1.top));
    style += Rule("#Slow,\n#Stopped", message(picture1.top));
    return style;
}

} // namespace PageTemplate

/*
 * Turns drawing calls into text, so that a test can compare a figure with a list of strings
 * instead of pixels. Each override appends one entry to the public log, in call order. No method
 * here empties it: Clear is itself an entry, after those already there.
 */
#pragma once

#include "DrawingSurface.h"

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

// A drawing surface that writes down every operation it is given, one line
// each, such as "Line(-10,0,10,0)" or "SetFillColor(#ff0000)".
class RecordingSurface final : public DrawingSurface {
public:
    void Clear() override { log.emplace_back("Clear"); }
    void Line(float x1, float y1, float x2, float y2) override {
        Write("Line(", x1, ",", y1, ",", x2, ",", y2, ")");
    }
    void Circle(float cx, float cy, float r) override {
        Write("Circle(", cx, ",", cy, ",", r, ")");
    }
    void SetDrawWidth(int pixels) override { Write("SetDrawWidth(", pixels, ")"); }
    void SetForeColor(Rgb color) override { Write("SetForeColor(", Name(color), ")"); }
    void SetFillColor(Rgb color) override { Write("SetFillColor(", Name(color), ")"); }
    void SetFillStyle(FillStyle style) override {
        log.emplace_back(style == FillStyle::Solid ? "SetFillStyle(Solid)"
                                                   : "SetFillStyle(Transparent)");
    }

    std::vector<std::string> log;

private:
    // Numbers as printf's %g writes them: -10, 0.3.
    template <typename... Parts> void Write(const Parts&... parts) {
        // A new stream for each call has the default format of six significant digits, so 0.3f is
        // written 0.3.
        std::ostringstream line;
        (line << ... << parts);
        log.push_back(line.str());
    }

    static std::string Name(Rgb color) {
        // Room for the #, six hex digits and the closing null: {255, 0, 0} gives #ff0000.
        std::array<char, 8> name{};
        std::snprintf(name.data(), name.size(), "#%02x%02x%02x", color.r, color.g, color.b);
        return name.data();
    }
};

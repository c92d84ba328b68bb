#pragma once

// The window's layout: its client area, its controls' places, their colours
// and font sizes. The desktop window lays itself out from here, and the
// page's markup and style are generated from it, so both show the same.
//
// Places are in twips (1/1440 inch) as laid out; 15 twips make a pixel at 96
// dots per inch, and every place here is a whole number of pixels.
namespace FormLayout {

inline constexpr int kTwipsPerPixel = 15;

// A rectangle from the top-left corner of the client area.
struct Box {
    int left;
    int top;
    int width;
    int height;
};

// The same rectangle in pixels at 96 dots per inch.
constexpr Box InPixels(Box twips) {
    return {twips.left / kTwipsPerPixel, twips.top / kTwipsPerPixel, twips.width / kTwipsPerPixel,
            twips.height / kTwipsPerPixel};
}

struct Colour {
    int red;
    int green;
    int blue;
};

inline constexpr Box kClient{0, 0, 4305, 6300};

inline constexpr Box kImage1{120, 120, 4065, 975};     // the title banner
inline constexpr Box kLabel1{120, 1200, 2055, 495};    // the question's number
inline constexpr Box kCommand1{3000, 1200, 1215, 495}; // the ask button
inline constexpr Box kLabel2{120, 1800, 4095, 495};    // the equation
inline constexpr Box kPicture1{120, 2400, 4095, 3375}; // the graph
inline constexpr Box kImage2{120, 5880, 4200, 390};    // the footer strip

inline constexpr Colour kBackground{192, 255, 192}; // pale green
inline constexpr Colour kLabel1Background{255, 0, 0};
inline constexpr Colour kLabel2Background{255, 255, 0};
inline constexpr Colour kText{0, 0, 0};

// Font sizes in pixels at 96 dots per inch (21.75, 18 and 24 points): the
// question's number and the ask button in a fixed-width gothic, the equation
// in a proportional one.
inline constexpr int kLabel1FontPixels = 29;
inline constexpr int kCommand1FontPixels = 24;
inline constexpr int kLabel2FontPixels = 32;

} // namespace FormLayout

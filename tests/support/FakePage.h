#pragma once

#include "PixelRect.h"

#include <cstdint>
#include <string>
#include <vector>

// The page as the browser shell's Form1 sees it (web/Page.h), in memory: the
// graph's canvas changes only by what the program resizes and puts on it,
// as a browser's does, and the controls' texts and states are kept. One
// page for the process, as in a browser.
struct FakePage {
    // The canvas: its backing store, cleared to transparent black when resized.
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> canvas;
    // The blank graph the page keeps, emptied when the canvas is resized.
    std::vector<std::uint32_t> blank;
    // A rectangle put on the canvas: from the drawing's memory, or copied
    // from the blank graph kept.
    struct Put {
        PixelRect rect;
        bool fromBlank;
    };
    // The rectangles put since the last TakePuts, and anything put wrongly
    // (from a buffer of another size, beyond the canvas, or from a blank
    // graph not kept).
    std::vector<Put> puts;
    std::string fault;

    bool askVisible = true;
    bool surfaceShown = false;
    std::string questionText;
    std::string equationText;
    std::string announced;

    std::vector<Put> TakePuts();
    void Reset();
};

FakePage& ThePage();

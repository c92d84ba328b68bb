#include "FakePage.h"

#include "Page.h"

#include <algorithm>
#include <cstddef>
#include <utility>

FakePage& ThePage() {
    static FakePage page;
    return page;
}

namespace {

// The rectangle (x, y, w, h) of an image of the canvas's size onto the canvas.
void CopyRect(const std::uint32_t* pixels, int x, int y, int w, int h, bool fromBlank) {
    FakePage& page = ThePage();
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > page.width || y + h > page.height) {
        page.fault = "put a rectangle beyond the canvas, or an empty one";
        return;
    }
    page.puts.push_back({{x, y, w, h}, fromBlank});
    for (int row = y; row < y + h; ++row) {
        const std::size_t at =
            (static_cast<std::size_t>(row) * static_cast<std::size_t>(page.width)) +
            static_cast<std::size_t>(x);
        std::copy_n(pixels + at, w, page.canvas.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

} // namespace

std::vector<FakePage::Put> FakePage::TakePuts() {
    return std::exchange(puts, {});
}

void FakePage::Reset() {
    *this = FakePage{};
}

extern "C" {

void PageShowSurface() {
    ThePage().surfaceShown = true;
}

void PageSetQuestionText(const char* text) {
    ThePage().questionText = text;
}

void PageSetEquationText(const char* text) {
    ThePage().equationText = text;
}

void PageShowTexts() {}

void PageSetAskVisible(bool visible) {
    ThePage().askVisible = visible;
}

void PageResizeSurface(int width, int height) {
    FakePage& page = ThePage();
    page.width = width;
    page.height = height;
    page.canvas.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    page.blank.clear();
}

void PagePresent(const std::uint32_t* pixels, int width, int height, int x, int y, int w, int h) {
    FakePage& page = ThePage();
    if (width != page.width || height != page.height) {
        page.fault = "put from a buffer of another size than the canvas";
        return;
    }
    CopyRect(pixels, x, y, w, h, false);
}

void PageKeepBlank(const std::uint32_t* pixels, int width, int height) {
    FakePage& page = ThePage();
    if (width != page.width || height != page.height) {
        page.fault = "kept a blank graph of another size than the canvas";
        return;
    }
    page.blank.assign(pixels,
                      pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

void PageRestoreBlank(int x, int y, int w, int h) {
    FakePage& page = ThePage();
    if (page.blank.size() != page.canvas.size() || page.blank.empty()) {
        page.fault = "put back a blank graph not kept at the canvas's size";
        return;
    }
    const std::vector<std::uint32_t> blank = page.blank;
    CopyRect(blank.data(), x, y, w, h, true);
}

void PageNameSurface(const char* /*name*/, const char* /*description*/) {}

void PageDescribeAsk(const char* /*description*/) {}

void PageAnnounce(const char* text) {
    ThePage().announced = text;
}
}

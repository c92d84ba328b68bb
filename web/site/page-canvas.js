// The graph's canvas: the program's drawing put on it, and the way of
// putting rectangles that suits the engine.
'use strict';

(() => {
    const picture1 = document.getElementById('Picture1');
    const context = picture1.getContext('2d', {alpha: false});

    // The drawing lives in the module's memory; the canvas gets a view on it.
    let image = null;
    function imageOf(buffer, pixels, width, height) {
        if (!image || image.data.buffer !== buffer || image.data.byteOffset !== pixels ||
            image.width !== width || image.height !== height) {
            image = new ImageData(new Uint8ClampedArray(buffer, pixels, width * height * 4),
                                  width, height);
        }
        return image;
    }
    // The blank graph, kept by the engine as a canvas of its own (keepBlank).
    const blank = document.createElement('canvas');

    // Some engines copy the whole canvas for any rectangle put on it
    // (Chromium before 115: 6 to 20 ms at a 4K projector's scale, a mark's
    // as much as the whole graph's). There a rectangle goes through a canvas
    // of its own, drawn in, which takes them about a millisecond and other
    // engines more than a put. The page times its puts of rectangles up to a
    // quarter of the canvas, and takes that way after three slow ones in a
    // row; the pixels are the same either way.
    const slowPut = 8; // ms
    const slowPutsBeforeCopies = 3;
    let slowPuts = 0;
    function putRect(drawing, x, y, w, h) {
        if (slowPuts >= slowPutsBeforeCopies && (w < drawing.width || h < drawing.height)) {
            // A canvas of the rectangle's size each time: WebKitGTK 2.54
            // draws a canvas kept for reading (willReadFrequently) as it was
            // before its last put.
            const copy = document.createElement('canvas');
            copy.width = w;
            copy.height = h;
            const copier = copy.getContext('2d', {alpha: false, willReadFrequently: true});
            copier.putImageData(drawing, -x, -y, x, y, w, h);
            context.drawImage(copy, x, y);
            return;
        }
        const start = performance.now();
        context.putImageData(drawing, 0, 0, x, y, w, h);
        if (w * h * 4 <= drawing.width * drawing.height) {
            slowPuts = performance.now() - start > slowPut ? slowPuts + 1 : 0;
            if (slowPuts === slowPutsBeforeCopies) {
                document.documentElement.dataset.puts = 'through a copy';
            }
        }
    }

    nubiraoPage.canvas = {context, imageOf, blank, putRect};
})();

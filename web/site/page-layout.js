// The window's layout: its scale, filling the screen, every control on whole
// device pixels, and the graph's drawing made again when the canvas's ratio
// changes.
'use strict';

(() => {
    const form1 = document.getElementById('Form1');
    const picture1 = document.getElementById('Picture1');
    const {call} = nubiraoPage.bridge;

    // The window fills the screen: the largest scale at which it lies wholly
    // on the page's layout viewport, which a pinch-zoom leaves alone. The
    // viewport's size is read exactly, as the style's 100vw and 100svh have
    // it (the root's box; clientWidth and clientHeight round it to whole
    // pixels), so that the style's --unit, a CSS pixel of the window, which
    // holds until this script runs, is this same scale.
    // The window's size in its own pixels comes with the page's markup.
    const formWidth = Number(form1.dataset.width);
    const formHeight = Number(form1.dataset.height);
    let scale = 1;
    function fit() {
        const viewport = document.documentElement.getBoundingClientRect();
        const fitted = Math.min(viewport.width / formWidth, viewport.height / formHeight);
        if (fitted > 0 && fitted !== scale) {
            scale = fitted;
            form1.style.setProperty('--unit', `${scale}px`);
        }
    }

    // Device pixels a CSS pixel: the screen's ratio, times a mobile engine's
    // pinch-zoom, which changes no devicePixelRatio.
    const deviceRatio = () => window.devicePixelRatio * (window.visualViewport ? visualViewport.scale : 1);

    // Every control lies on whole device pixels, by one rule: its place and
    // its size in the window's pixels, times the device pixels a pixel of
    // the window (the device ratio times the scale), each rounded, from the
    // window's corner, which lies on a device pixel. The program sizes the
    // graph's drawing by the same rule (as the desktop's graph does), so
    // the canvas shows it one to one, its edges the equation's; and one
    // ratio and scale give the same pixels however the page came to them.
    // Each control's box in the window's pixels comes with the page's markup.
    const placed = Array.from(form1.querySelectorAll('[data-box]'),
                              (element) => [element, element.dataset.box.split(' ').map(Number)]);
    function place() {
        const ratio = deviceRatio();
        const devicePixels = ratio * scale;
        const length = (pixels) => `${Math.round(pixels * devicePixels) / ratio}px`;
        for (const [element, [left, top, width, height]] of placed) {
            element.style.left = length(left);
            element.style.top = length(top);
            element.style.width = length(width);
            element.style.height = length(height);
        }
        // The window, centred, moves by less than a device pixel onto one.
        // Its place is read as laid out, since the layout rounds what it is
        // given to its own units.
        form1.style.left = form1.style.top = '0px';
        const corner = form1.getBoundingClientRect();
        const nudge = (cssPixels) => (Math.round(cssPixels * ratio) - cssPixels * ratio) / ratio;
        form1.style.left = `${nudge(corner.left)}px`;
        form1.style.top = `${nudge(corner.top)}px`;
    }
    function layOut() {
        fit();
        place();
    }
    layOut();
    window.addEventListener('resize', layOut); // also before the program is there

    let ratioQuery = null;

    function followRatio(program) {
        // Another screen, a zoom, a rotation or a new size of the window
        // changes the canvas's ratio (the screen's times the window's
        // scale): the drawing is made again at the new one, keeping what is
        // on it. Engines tell of it in different ways, some in one only, and
        // some before the new ratio holds (Chromium's emulated zoom gives the
        // resize with the old devicePixelRatio, and nothing after): a change
        // of the resolution query (none in Safari before 16, and Chromium's
        // emulated ratios change no query), a resize of the window or of the
        // visual viewport (a pinch-zoom), a new size of the canvas in device
        // pixels. Each is a reason to look again, now and after the next
        // frame; the drawing is made only when the ratio or scale really
        // changed.
        let drawn = [deviceRatio(), scale];
        const follow = () => {
            layOut();
            const ratio = deviceRatio();
            if (ratio !== drawn[0] || scale !== drawn[1]) {
                drawn = [ratio, scale];
                call(program._Picture1Scale, ratio, scale);
            }
        };
        const followNowAndLater = () => {
            follow();
            requestAnimationFrame(() => setTimeout(follow));
        };
        // The query is held, or it could be collected with its listener.
        const watchRatio = () => {
            ratioQuery = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
            const query = ratioQuery;
            const changed = () => {
                if (!query.addEventListener) {
                    query.removeListener(changed);
                }
                followNowAndLater();
                watchRatio();
            };
            if (query.addEventListener) {
                query.addEventListener('change', changed, {once: true});
            } else {
                query.addListener(changed); // Safari before 14
            }
        };
        watchRatio();
        window.addEventListener('resize', followNowAndLater);
        if (window.visualViewport) {
            visualViewport.addEventListener('resize', followNowAndLater);
        }
        if ('ResizeObserver' in window) {
            try {
                new ResizeObserver(follow).observe(picture1, {box: 'device-pixel-content-box'});
            } catch {
                // An engine without sizes in device pixels (Safari): the resize tells.
            }
        }
    }

    nubiraoPage.layout = {
        deviceRatio,
        followRatio,
        get scale() {
            return scale;
        },
    };
})();

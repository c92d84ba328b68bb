// The page's side of the program: carries out the program's calls on the
// controls and hands the learner's input to it. The drill decides everything.
'use strict';

(() => {
    // The program loads; presses of 出題 are kept until it is there. Set
    // first: until this script runs, the page shows that it cannot start
    // after a while (page.css), as where this script cannot run at all.
    document.documentElement.dataset.ready = '0';

    const byId = (id) => document.getElementById(id);
    const form1 = byId('Form1');
    const label1 = byId('Label1');
    const command1 = byId('Command1');
    const label2 = byId('Label2');
    const picture1 = byId('Picture1');
    const announcer = byId('Announce');
    const picture1Description = byId('Picture1Description');
    const command1Description = byId('Command1Description');
    const context = picture1.getContext('2d', {alpha: false});

    // The page takes the keyboard focus of its own accord only where it is
    // the learner's page, or where the learner is in its frame already: in
    // a learning platform's frame, the focus stays in the platform's page
    // (a field the learner is typing in) until the learner comes to the drill.
    const mayTakeFocus = () => window.top === window || document.hasFocus();
    function offerFocus(element) {
        if (mayTakeFocus()) {
            element.focus({preventScroll: true});
        }
    }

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

    // Texts shown on the page change when the program's call returns, after
    // the focus has moved: moving it then needs no layout, and the browser
    // lays the texts out once, as it draws the frame. Nothing is drawn or
    // read out between the two, so the learner sees and hears the same.
    let texts = null;
    // Once the program has failed or stopped, nothing more is handed to it.
    let failed = false;
    let stopped = false;
    function show(element, text) {
        if (texts) {
            texts.set(element, text);
        } else {
            element.textContent = text;
        }
    }
    function call(entry, ...args) {
        if (failed || stopped) {
            return undefined; // the program is gone: the window says so
        }
        if (texts) {
            return entry(...args); // within a call already: its end shows them
        }
        texts = new Map();
        try {
            return entry(...args);
        } catch (error) {
            // The program aborted (an exception in it, memory that cannot
            // grow): what it showed stays, and the window says it stopped.
            fail(error);
            return undefined;
        } finally {
            const changed = texts;
            texts = null;
            for (const [element, text] of changed) {
                element.textContent = text;
            }
        }
    }

    const page = {
        showSurface() {
            picture1.hidden = false;
        },
        setQuestionText(text) {
            show(label1, text);
        },
        setEquationText(text) {
            show(label2, text);
        },
        showTexts() {
            label1.hidden = false;
            label2.hidden = false;
        },
        setAskVisible(visible) {
            if (visible) {
                command1.classList.remove('leaving');
                command1.hidden = false;
                command1.focus({preventScroll: true});
            } else {
                // The graph takes the focus and ignores keys, so no key can
                // pose another question while this one is open; where the
                // page may not take it (a press kept while the program
                // loaded, the learner since gone back to the platform's
                // page), the button leaves all the same, and no key reaches it.
                offerFocus(picture1);
                // Out of sight and reach at once, the button leaves the
                // accessibility tree once the browser has told of the focus
                // (after the next frame): told of both together, a screen
                // reader may follow the vanishing button to the graph
                // without a word (Orca 48 in Firefox).
                command1.classList.add('leaving');
                requestAnimationFrame(() => setTimeout(() => {
                    if (command1.classList.contains('leaving')) { // not shown again since
                        command1.hidden = true;
                        command1.classList.remove('leaving');
                    }
                }));
            }
        },
        resizeSurface(width, height) {
            picture1.width = width;
            picture1.height = height;
            blank.width = blank.height = 0; // no longer the canvas's size
        },
        present(buffer, pixels, width, height, x, y, w, h) {
            putRect(imageOf(buffer, pixels, width, height), x, y, w, h);
        },
        keepBlank(buffer, pixels, width, height) {
            blank.width = width;
            blank.height = height;
            const keeper = blank.getContext('2d', {alpha: false});
            keeper.putImageData(imageOf(buffer, pixels, width, height), 0, 0);
        },
        restoreBlank(x, y, w, h) {
            context.drawImage(blank, x, y, w, h, x, y, w, h);
        },
        // Named before it takes the focus, so that the name is what a
        // screen reader says then.
        nameSurface(name, description) {
            picture1.setAttribute('aria-label', name);
            picture1Description.textContent = description;
        },
        describeAsk(description) {
            command1Description.textContent = description;
        },
        announce(text) {
            if (pressHeld) {
                heldAnnouncement = text;
            } else {
                show(announcer, text);
            }
        },
    };

    // What a press on the graph makes the live region say waits until the
    // press ends, as a button's click comes on its release. A screen reader
    // cuts short what it has yet to say when it learns of a mouse button
    // going down (Orca drops its live-region messages then), and a busy
    // desktop may tell it of the press only after the page has answered it.
    let pressHeld = false;
    let heldAnnouncement = null;
    function endPress() {
        pressHeld = false;
        if (heldAnnouncement !== null) {
            show(announcer, heldAnnouncement);
            heldAnnouncement = null;
        }
    }

    let ratioQuery = null;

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

    // A mouse button's bit in PointerEvent.buttons.
    const buttonBits = [1, 4, 2, 8, 16, 32];

    function wire(program) {
        const press = (event) => call(program._Picture1MouseDown, event.offsetX, event.offsetY);
        picture1.addEventListener('pointerdown', (event) => {
            event.preventDefault(); // no focus change, selection or emulated mouse
            pressHeld = true;
            press(event);
        });
        // The press ends wherever the pointer is let go, or when the
        // browser takes the pointer or the window loses it. (WebKit ends a
        // right-button press with a click alone.)
        for (const end of ['pointerup', 'pointercancel', 'mouseup', 'click', 'auxclick']) {
            window.addEventListener(end, endPress, true);
        }
        window.addEventListener('blur', endPress);
        // A second mouse button going down while one is held arrives as a move.
        picture1.addEventListener('pointermove', (event) => {
            if (event.button >= 0 && (event.buttons & (buttonBits[event.button] || 0))) {
                press(event);
            }
        });
        picture1.addEventListener('mousedown', (event) => event.preventDefault());
        picture1.addEventListener('contextmenu', (event) => event.preventDefault());
        // The graph ignores keys; Space must not scroll the page either.
        picture1.addEventListener('keydown', (event) => {
            if (event.key === ' ') {
                event.preventDefault();
            }
        });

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

    // The page opens with the focus on 出題, given here as the page is read
    // rather than by `autofocus`: WebKit may carry that out as late as after
    // a first question, and pull the focus back from the graph.
    if (document.activeElement === document.body) {
        offerFocus(command1);
    }

    // The program, once its module has loaded. A press of 出題 made while it
    // loads is kept and carried out as soon as it is there.
    let started = null;
    let askWaiting = false;
    command1.addEventListener('click', () => {
        if (command1.hidden || command1.classList.contains('leaving')) {
            return;
        }
        if (started) {
            call(started._Command1Click);
        } else {
            askWaiting = true;
        }
    });

    // The program cannot start (its files missing or damaged, the browser
    // too old): the window says so instead of showing a button that does
    // nothing, and the console keeps the cause. Once it has started, the
    // same is a stop.
    function fail(cause) {
        if (reloading) {
            return; // the downloads the reload cut short (Firefox tells of them)
        }
        if (started) {
            stop(cause);
            return;
        }
        console.error('ヌビラオ could not start:', cause);
        if (failed) {
            return;
        }
        failed = true;
        clearTimeout(slowTimer);
        byId('SlowMessage').hidden = true;
        command1.hidden = true;
        byId('FailureMessage').hidden = false; // inside an alert: read out at once
        offerFocus(byId('Reload'));
    }

    // The program stopped after it started (it aborted): the question and
    // the graph stay as they were, to be read and copied, and the window
    // says to reload; nothing is handed to the program any more.
    function stop(cause) {
        if (stopped) {
            return; // an abort is told twice: to onAbort, then thrown
        }
        console.error('ヌビラオ stopped:', cause);
        stopped = true;
        document.documentElement.dataset.ready = 'stopped';
        command1.hidden = true;
        byId('StoppedMessage').hidden = false; // inside an alert: read out at once
        offerFocus(byId('StoppedReload'));
    }

    // The program not there after a while (a download that stalls, or a
    // slow one: the page cannot tell them apart without fetching the file a
    // second time): the window says it is still loading and offers a
    // reload, and goes on waiting; a press of 出題 is still kept.
    const kPatience = 10000; // milliseconds
    const slowTimer = setTimeout(() => {
        if (!started && !failed) {
            console.warn('ヌビラオ is still loading after', kPatience / 1000, 's');
            byId('SlowMessage').hidden = false; // inside a status: read out when free
        }
    }, kPatience);
    let reloading = false;
    for (const id of ['Reload', 'SlowReload', 'StoppedReload']) {
        byId(id).addEventListener('click', () => {
            reloading = true;
            location.reload();
        });
    }

    function start(program) {
        clearTimeout(slowTimer);
        const slowMessage = byId('SlowMessage');
        if (!slowMessage.hidden) {
            const hadFocus = slowMessage.contains(document.activeElement);
            slowMessage.hidden = true;
            if (hadFocus) {
                command1.focus({preventScroll: true});
            }
        }
        call(program._Form1Load, deviceRatio(), scale);
        if (failed) {
            return;
        }
        wire(program);
        started = program;
        document.documentElement.dataset.ready = '1';
        // On the page's timeline, where any browser's tools show it.
        performance.mark('nubirao-ready');
        if (askWaiting && !command1.hidden) {
            call(program._Command1Click);
        }
        // The graph's drawing is made once the page has shown its first
        // frame, then put on the hidden canvas in a task of its own, unless
        // a question has done either already: the first question finds it
        // there. Not left for an idle moment: one comes often only after a
        // learner's press made as the page becomes ready, which would then
        // do all of it.
        requestAnimationFrame(() => setTimeout(() => {
            call(program._Picture1Prepare);
            setTimeout(() => call(program._Picture1ShowBlank));
        }));
    }

    // The program: the WebAssembly module inside nubirao.js, compiled here
    // (instantiateWasm), in this task where the engine allows it, so that the
    // program is ready as the page first shows, and in the background where
    // it refuses that at once (Chrome before 115, for modules over 4 kB).
    function instantiateWasm(imports, receive) {
        let bytes = null;
        try {
            const text = atob(createNubirao.module);
            bytes = new Uint8Array(text.length);
            for (let i = 0; i < text.length; ++i) {
                bytes[i] = text.charCodeAt(i);
            }
            const module = new WebAssembly.Module(bytes);
            const instance = new WebAssembly.Instance(module, imports);
            receive(instance, module);
            return instance.exports;
        } catch (error) {
            if (bytes && error instanceof RangeError) {
                WebAssembly.instantiate(bytes, imports)
                    .then((result) => receive(result.instance, result.module), runPlain);
            } else {
                runPlain(error);
            }
        }
        return {}; // none yet: the loader takes them from receive
    }

    // Where the engine refuses WebAssembly (a policy it reads without
    // 'wasm-unsafe-eval': Chrome before 97, Safari 15) or has none (its JIT
    // switched off, Lockdown Mode), the same program in plain JavaScript,
    // fetched only then: at once where an empty module is refused already,
    // beside the module's file rather than after it.
    let plain = false;
    function refusal() {
        try {
            new WebAssembly.Module(new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
            return null;
        } catch (error) {
            return error;
        }
    }
    function runPlain(cause) {
        if (plain) {
            fail(cause);
            return;
        }
        plain = true;
        console.info('ヌビラオ runs without WebAssembly:', cause);
        const script = document.createElement('script');
        script.src = 'nubirao-plain.js';
        script.onload = () => create();
        script.onerror = () => fail(new Error('nubirao-plain.js did not load'));
        document.body.appendChild(script);
    }

    // The loader gives a promise of the program, and throws or rejects when
    // it cannot run; an abort also calls onAbort, kept for loaders that only
    // do that.
    function create() {
        try {
            const options = plain ? {page, onAbort: fail} : {page, onAbort: fail, instantiateWasm};
            Promise.resolve(createNubirao(options)).then(start).catch(fail);
        } catch (error) {
            fail(error);
        }
    }

    // The program's script comes after this one, which sees its load or its
    // error on the way to it.
    function begin() {
        if (plain) {
            return; // the plain program is on its way
        }
        if (typeof createNubirao !== 'function') {
            fail(new Error('nubirao.js did not load'));
        } else {
            create();
        }
    }
    const programLoaded = (event) => {
        if (event.target.id === 'Program') {
            document.removeEventListener('load', programLoaded, true);
            document.removeEventListener('error', programLoaded, true);
            begin();
        }
    };
    document.addEventListener('load', programLoaded, true);
    document.addEventListener('error', programLoaded, true);
    const refused = refusal();
    if (refused) {
        runPlain(refused);
    }

    // Plain HTTP hosts other than this machine do not allow a service worker;
    // the page then works while online only. It starts once the page has
    // loaded, so that its downloads do not delay the first question.
    if ('serviceWorker' in navigator && window.isSecureContext) {
        // Where the offline copy cannot be made (a file missing from the
        // folder or damaged), the console says which file: as told by this
        // folder's worker, not by another copy's on the same host.
        const worker = new URL('sw.js', location.href).href;
        navigator.serviceWorker.addEventListener('message', (event) => {
            const ours = event.source && event.source.scriptURL === worker;
            if (ours && event.data && event.data.offlineCopyNotMade) {
                console.error('ヌビラオ has no offline copy:', event.data.offlineCopyNotMade);
            }
        });
        window.addEventListener('load', () => {
            navigator.serviceWorker.register(worker).catch(() => {});
        });
    }
})();

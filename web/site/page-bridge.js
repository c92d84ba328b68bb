// The bridge the program calls (page_library.js): the controls it shows,
// the texts it sets, the drawing it puts on the graph; and the one way into
// the program, call, which shows the texts a call set once it returns.
'use strict';

(() => {
    const {byId} = nubiraoPage;
    const label1 = byId('Label1');
    const command1 = byId('Command1');
    const label2 = byId('Label2');
    const picture1 = byId('Picture1');
    const picture1Description = byId('Picture1Description');
    const command1Description = byId('Command1Description');
    const {context, imageOf, blank, putRect} = nubiraoPage.canvas;
    const messages = nubiraoPage.messages;
    const {fail} = messages;
    const {offerFocus} = nubiraoPage.focus;

    // Texts shown on the page change when the program's call returns, after
    // the focus has moved: moving it then needs no layout, and the browser
    // lays the texts out once, as it draws the frame. Nothing is drawn or
    // read out between the two, so the learner sees and hears the same.
    let texts = null;
    function show(element, text) {
        if (texts) {
            texts.set(element, text);
        } else {
            element.textContent = text;
        }
    }
    function call(entry, ...args) {
        if (messages.failed || messages.stopped) {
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
        // Held back while a press on the graph lasts (page-input.js).
        announce(text) {
            nubiraoPage.input.announce(text);
        },
    };

    nubiraoPage.bridge = {page, show, call};
})();

// The learner's input on the graph: presses of each mouse button, touch and
// pen, and keys that must do nothing; and what a press makes the live
// region say, held until the press ends.
'use strict';

(() => {
    const picture1 = document.getElementById('Picture1');
    const announcer = document.getElementById('Announce');
    const {show, call} = nubiraoPage.bridge;

    // What a press on the graph makes the live region say waits until the
    // press ends, as a button's click comes on its release. A screen reader
    // cuts short what it has yet to say when it learns of a mouse button
    // going down (Orca drops its live-region messages then), and a busy
    // desktop may tell it of the press only after the page has answered it.
    let pressHeld = false;
    let heldAnnouncement = null;
    function announce(text) {
        if (pressHeld) {
            heldAnnouncement = text;
        } else {
            show(announcer, text);
        }
    }
    function endPress() {
        pressHeld = false;
        if (heldAnnouncement !== null) {
            show(announcer, heldAnnouncement);
            heldAnnouncement = null;
        }
    }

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
    }

    nubiraoPage.input = {wire, announce};
})();

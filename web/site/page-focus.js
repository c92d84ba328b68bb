// The page's side of the program, in parts of one job each, joined in order
// into page.js by the build (web/CMakeLists.txt): they hand what they give to
// the parts after them through one object, nubiraoPage, and keep every other
// name to themselves. This first one makes that object, with the one way to
// find an element (byId), and holds the focus rule.
'use strict';

window.nubiraoPage = {byId: (id) => document.getElementById(id)};

(() => {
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

    nubiraoPage.focus = {offerFocus};
})();

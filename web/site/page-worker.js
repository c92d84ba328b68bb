// The service worker's registration, which keeps the page for offline use
// (sw.js).
'use strict';

(() => {
    // Plain HTTP hosts other than this machine do not allow a service worker;
    // the page then works while online only. It starts once the page has
    // loaded, so that its downloads do not delay the first question.
    if ('serviceWorker' in navigator && window.isSecureContext) {
        // Where the offline copy cannot be made (a file missing from the
        // folder or damaged), the console says which file.
        navigator.serviceWorker.addEventListener('message', (event) => {
            if (event.data && event.data.offlineCopyNotMade) {
                console.error('ヌビラオ has no offline copy:', event.data.offlineCopyNotMade);
            }
        });
        window.addEventListener('load', () => {
            navigator.serviceWorker.register('sw.js').catch(() => {});
        });
    }
})();

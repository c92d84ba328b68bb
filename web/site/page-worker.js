// The service worker's registration, which keeps the page for offline use
// (sw.js).
'use strict';

(() => {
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

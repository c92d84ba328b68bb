// What the window says when the program cannot start, is slow to come, or
// stops after it started.
'use strict';

(() => {
    const {byId} = nubiraoPage;
    const command1 = byId('Command1');
    const {offerFocus} = nubiraoPage.focus;

    // Once the program has failed or stopped, nothing more is handed to it.
    let failed = false;
    let stopped = false;

    // The program cannot start (its files missing or damaged, the browser
    // too old): the window says so instead of showing a button that does
    // nothing, and the console keeps the cause. Once it has started, the
    // same is a stop.
    function fail(cause) {
        if (reloading) {
            return; // the downloads the reload cut short (Firefox tells of them)
        }
        if (nubiraoPage.start.started) {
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
    // reload, and goes on waiting; a press of 出題 is still kept. The wait
    // begins as the program's loading does (page-start.js).
    const kPatience = 10000; // milliseconds
    let slowTimer = null;
    function watchForStall() {
        slowTimer = setTimeout(() => {
            if (!nubiraoPage.start.started && !failed) {
                console.warn('ヌビラオ is still loading after', kPatience / 1000, 's');
                byId('SlowMessage').hidden = false; // inside a status: read out when free
            }
        }, kPatience);
    }
    let reloading = false;
    for (const id of ['Reload', 'SlowReload', 'StoppedReload']) {
        byId(id).addEventListener('click', () => {
            reloading = true;
            location.reload();
        });
    }

    nubiraoPage.messages = {
        fail,
        watchForStall,
        get slowTimer() {
            return slowTimer;
        },
        get failed() {
            return failed;
        },
        get stopped() {
            return stopped;
        },
    };
})();

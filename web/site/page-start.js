// Loads the program and starts it, once the page's other parts have given
// theirs: the last part of page.js, which runs before the program's script.
'use strict';

(() => {
    const {byId} = nubiraoPage;
    const command1 = byId('Command1');

    const shared = window.nubiraoPage;
    let started = null;
    shared.start = {
        create,
        get started() {
            return started;
        },
    };
    const {offerFocus} = shared.focus;
    const {fail, watchForStall} = shared.messages;
    const messages = shared.messages;
    const {page, call} = shared.bridge;
    const layout = shared.layout;
    const {deviceRatio, followRatio} = layout;
    const {wire} = shared.input;
    const plainFallback = shared.plainFallback;
    const {refusal, runPlain} = plainFallback;

    // The program loads; presses of 出題 are kept until it is there. Until
    // this is set, the page shows that it cannot start after a while
    // (page.css), as where no script can run at all.
    document.documentElement.dataset.ready = '0';

    // The page opens with the focus on 出題, given here as the page is read
    // rather than by `autofocus`: WebKit may carry that out as late as after
    // a first question, and pull the focus back from the graph.
    if (document.activeElement === document.body) {
        offerFocus(command1);
    }

    // The program, once its module has loaded. A press of 出題 made while it
    // loads is kept and carried out as soon as it is there.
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

    watchForStall();

    function start(program) {
        clearTimeout(messages.slowTimer);
        const slowMessage = byId('SlowMessage');
        if (!slowMessage.hidden) {
            const hadFocus = slowMessage.contains(document.activeElement);
            slowMessage.hidden = true;
            if (hadFocus) {
                command1.focus({preventScroll: true});
            }
        }
        call(program._Form1Load, deviceRatio(), layout.scale);
        if (messages.failed) {
            return;
        }
        wire(program);
        followRatio(program);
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

    // The loader gives a promise of the program, and throws or rejects when
    // it cannot run; an abort also calls onAbort, kept for loaders that only
    // do that.
    function create() {
        try {
            const options = plainFallback.plain ? {page, onAbort: fail} : {page, onAbort: fail, instantiateWasm};
            Promise.resolve(createNubirao(options)).then(start).catch(fail);
        } catch (error) {
            fail(error);
        }
    }

    // The program's script comes after this one, which sees its load or its
    // error on the way to it.
    function begin() {
        if (plainFallback.plain) {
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
})();

// The program in plain JavaScript, for engines that refuse WebAssembly or
// have none.
'use strict';

(() => {
    const {fail} = nubiraoPage.messages;

    // Where the engine refuses WebAssembly (a policy it reads without
    // 'wasm-unsafe-eval': Chrome before 97, Safari 15) or has none (its JIT
    // switched off, Lockdown Mode), the same program in plain JavaScript,
    // fetched only then: at once where an empty module is refused already
    // (page-start.js), beside the module's file rather than after it.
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
        script.onload = () => nubiraoPage.start.create();
        script.onerror = () => fail(new Error('nubirao-plain.js did not load'));
        document.body.appendChild(script);
    }

    nubiraoPage.plainFallback = {
        refusal,
        runPlain,
        get plain() {
            return plain;
        },
    };
})();

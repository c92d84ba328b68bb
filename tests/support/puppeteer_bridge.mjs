// A browser driven by puppeteer-core for the Python tests (puppeteer_page.py):
// Firefox ESR over WebDriver BiDi with puppeteer-core 24, old Chromium
// builds over the DevTools protocol with puppeteer-core 10 (the last that
// speaks to them). One JSON command per line on stdin, {"id", "op", ...};
// one JSON answer per line on stdout, {"id", "ok", "value"|"error"}, in
// order. The browser ends when stdin does.
//   node puppeteer_bridge.mjs PACKAGE firefox|chrome EXECUTABLE RATIO WIDTH HEIGHT [ARGUMENT...]
// PACKAGE is the puppeteer-core package beside this file (puppeteer-core,
// puppeteer-core-10); ARGUMENTs go to the browser's command line.
import readline from 'node:readline';

const [pkg, kind, executable, ratio, width, height, ...args] = process.argv.slice(2);
const puppeteer = (await import(pkg)).default;
const timeout = 15000;
let browser, page;
const viewport = (w, h, r, mobile) =>
    page.setViewport({width: w, height: h, deviceScaleFactor: r, isMobile: mobile, hasTouch: mobile});
try {
    browser = await puppeteer.launch({
        ...(kind === 'firefox'
            ? {browser: 'firefox', extraPrefsFirefox: {'intl.accept_languages': 'ja'}}
            : {product: 'chrome'}),
        executablePath: executable,
        headless: true,
        args,
        timeout,
        protocolTimeout: timeout,
    });
    // A tab of its own, in front: only a focused document acts on keys.
    page = await browser.newPage();
    await page.bringToFront();
    page.setDefaultTimeout(timeout);
    await viewport(Number(width), Number(height), Number(ratio), false);
} catch (error) {
    // The one answer to the start, saying why.
    process.stdout.write(JSON.stringify({id: 0, ok: false, error: String(error && error.message || error).split('\n')[0]}) + '\n');
    if (browser) await browser.close().catch(() => {});
    process.exit(1);
}

// A console message as its text, with an error object as its message (the
// DevTools protocol's text for an object is only "JSHandle@error").
function consoleText(message) {
    const text = message.text();
    if (!text.includes('JSHandle@')) return text;
    return Promise.all(message.args().map(arg => {
        // The DevTools protocol's remote object, or WebDriver BiDi's remote value.
        let remote = arg._remoteObject;
        try {
            remote = typeof arg.remoteObject === 'function' ? arg.remoteObject() : remote;
        } catch {
            remote = typeof arg.remoteValue === 'function' ? arg.remoteValue() : remote;
        }
        if (remote && remote.value !== undefined && typeof remote.value !== 'object') return String(remote.value);
        if (remote && remote.description) return remote.description.split('\n')[0];
        // An object BiDi gives no text of: asked of the page while it is there.
        return arg.evaluate(value => value instanceof Error ? `${value.name}: ${value.message}` : String(value))
            .catch(() => (remote && remote.type) || arg.toString());
    })).then(texts => texts.join(' '));
}

// The frame whose document evaluate runs in: the page's own unless set.
let frame = null;

const requests = [];
const errors = [];
page.on('request', request => requests.push(request.url()));
page.on('console', message => message.type() === 'error' && errors.push(consoleText(message)));
page.on('pageerror', error => errors.push(String(error)));

const operations = {
    navigate: ({url}) => (frame = null, page.goto(url, {waitUntil: 'load'}).then(() => null)),
    // Starts loading, answering at once: the page's load may never come.
    go: ({url}) => {
        frame = null;
        page.goto(url, {waitUntil: 'load', timeout: 0}).catch(() => {});
        return null;
    },
    reload: () => (frame = null, page.reload({waitUntil: 'load'}).then(() => null)),
    evaluate: ({expression}) => (frame || page).evaluate(expression),
    frame: async ({selector}) => {
        frame = selector ? await (await page.$(selector)).contentFrame() : null;
        return true;
    },
    click: ({selector}) => (frame || page).click(selector),
    mouse: ({x, y, button}) => page.mouse.click(x, y, {button}),
    touch: ({x, y}) => page.touchscreen.tap(x, y),
    key: ({name}) => page.keyboard.press(name),
    screenshot: () => page.screenshot({encoding: 'base64'}),
    preload: ({source}) => page.evaluateOnNewDocument(source).then(() => true),
    viewport: ({width, height, ratio, mobile}) => viewport(width, height, ratio, mobile).then(() => true),
    // A pinch-zoom, over the DevTools protocol (Chromium only).
    pinch: async ({zoom}) => {
        const session = await page.target().createCDPSession();
        await session.send('Emulation.setPageScaleFactor', {pageScaleFactor: zoom});
        await session.detach();
        return true;
    },
    // A wheel's turn at the viewport's middle, over the DevTools protocol
    // (Chromium only): with the page pinched, it moves the visual viewport.
    pan: async ({dx, dy}) => {
        const [width, height] = await page.evaluate(() => [innerWidth, innerHeight]);
        const session = await page.target().createCDPSession();
        // No scroll bars over the view, as on a touch screen once the finger lifts.
        await session.send('Emulation.setScrollbarsHidden', {hidden: true});
        await session.send('Input.dispatchMouseEvent',
                           {type: 'mouseWheel', x: width / 2, y: height / 2, deltaX: dx, deltaY: dy});
        await session.detach();
        return true;
    },
    version: () => browser.version(),
    requests: () => requests.splice(0),
    errors: () => Promise.all(errors.splice(0)),
};

let queue = Promise.resolve();
const lines = readline.createInterface({input: process.stdin});
lines.on('line', line => {
    const command = JSON.parse(line);
    queue = queue.then(async () => {
        let answer;
        try {
            const value = await operations[command.op](command);
            answer = {id: command.id, ok: true, value: value === undefined ? null : value};
        } catch (error) {
            answer = {id: command.id, ok: false, error: String(error && error.message || error).split('\n')[0]};
        }
        process.stdout.write(JSON.stringify(answer) + '\n');
    });
});
lines.on('close', () => queue.then(() => browser.close()).then(() => process.exit(0)));
process.stdout.write(JSON.stringify({id: 0, ok: true, value: 'ready'}) + '\n');

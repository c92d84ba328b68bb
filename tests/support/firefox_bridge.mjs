// Firefox ESR driven over WebDriver BiDi by puppeteer-core, for the Python
// tests: one JSON command per line on stdin, one JSON answer per line on
// stdout, in order. The browser ends when stdin does.
//   node firefox_bridge.mjs FIREFOX RATIO WIDTH HEIGHT
import puppeteer from 'puppeteer-core';
import readline from 'node:readline';

const [firefox, ratio, width, height] = process.argv.slice(2);
const timeout = 15000;
const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: firefox,
    headless: true,
    protocolTimeout: timeout,
    extraPrefsFirefox: {'intl.accept_languages': 'ja'},
});
// A tab of its own, in front: only a focused document acts on keys.
const page = await browser.newPage();
await page.bringToFront();
page.setDefaultTimeout(timeout);
await page.setViewport({width: Number(width), height: Number(height), deviceScaleFactor: Number(ratio)});

const requests = [];
const errors = [];
page.on('request', request => requests.push(request.url()));
page.on('console', message => message.type() === 'error' && errors.push(message.text()));
page.on('pageerror', error => errors.push(String(error)));

const operations = {
    navigate: ({url}) => page.goto(url, {waitUntil: 'load'}).then(() => null),
    reload: () => page.reload({waitUntil: 'load'}).then(() => null),
    evaluate: ({expression}) => page.evaluate(expression),
    click: ({selector}) => page.click(selector),
    mouse: ({x, y, button}) => page.mouse.click(x, y, {button}),
    touch: ({x, y}) => page.touchscreen.tap(x, y),
    key: ({name}) => page.keyboard.press(name),
    screenshot: () => page.screenshot({encoding: 'base64'}),
    preload: ({source}) => page.evaluateOnNewDocument(source).then(() => true),
    requests: () => requests.splice(0),
    errors: () => errors.splice(0),
};

let queue = Promise.resolve();
const lines = readline.createInterface({input: process.stdin});
lines.on('line', line => {
    const command = JSON.parse(line);
    queue = queue.then(async () => {
        let answer;
        try {
            const value = await operations[command.op](command);
            answer = {ok: true, value: value === undefined ? null : value};
        } catch (error) {
            answer = {ok: false, error: String(error && error.message || error).split('\n')[0]};
        }
        process.stdout.write(JSON.stringify(answer) + '\n');
    });
});
lines.on('close', () => queue.then(() => browser.close()).then(() => process.exit(0)));
process.stdout.write(JSON.stringify({ok: true, value: 'ready'}) + '\n');

#!/usr/bin/python3
"""ヌビラオ's page when its program loads badly, in headless Chromium: the
program's file missing or cut in half, the module in it cut short, the
scripts sent with the wrong type, the module refused by the page's policy
(also while its file is slow to come) or compiled only in the background, the page's own script unreadable or
scripts switched off, or the program slow to come. The page either works
(where WebAssembly is refused, as the plain JavaScript program) or says in
the window that it could not start; it never sits with a button that does
nothing.

  loading_test.py --site DIR

Each case gets a copy of the built folder, changed as the case says, served
on 127.0.0.1 at an origin of its own. Prints one FAIL line for every check that
fails, then "N passed, M failed".
"""

import argparse
import os
import re
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import browser as web  # noqa: E402
import harness  # noqa: E402
from harness import Checks  # noqa: E402
from within_window import check_within_window  # noqa: E402

MESSAGE = "読み込めませんでした。ページを再読み込みしてください。直らないときは先生に知らせてください。"


def remove(folder, name):
    os.remove(os.path.join(folder, name))


def cut_in_half(folder, name):
    path = os.path.join(folder, name)
    with open(path, "r+b") as file:
        file.truncate(os.path.getsize(path) // 2)


# What the service worker says of a folder whose index.html is altered: it
# makes no offline copy, naming the page by whichever of its two names it
# checked first.
MARKUP_NOT_THIS_VERSIONS = ("./ is not this version's", "index.html is not this version's")


def without_wasm_in_policy(folder):
    """As in a browser that does not know 'wasm-unsafe-eval': compiling is refused."""
    path = os.path.join(folder, "index.html")
    with open(path, encoding="utf-8") as file:
        text = file.read()
    assert " 'wasm-unsafe-eval'" in text
    with open(path, "w", encoding="utf-8") as file:
        file.write(text.replace(" 'wasm-unsafe-eval'", ""))


def module_cut_short(folder):
    """The module inside nubirao.js only half there, the script itself whole."""
    path = os.path.join(folder, "nubirao.js")
    with open(path, encoding="utf-8") as file:
        text = file.read()
    module = max(re.finditer(r"'([A-Za-z0-9+/=]{1000,})'", text), key=lambda match: len(match.group(1)))
    start, end = module.span(1)
    half = (end - start) // 8 * 4  # whole groups of base64
    assert half > 1000, "no module in nubirao.js"
    with open(path, "w", encoding="utf-8") as file:
        file.write(text[:start + half] + text[end:])


def before_page_script(folder, name, source):
    """A script of the same origin run before the page's own."""
    with open(os.path.join(folder, name), "w", encoding="utf-8") as file:
        file.write(source)
    path = os.path.join(folder, "index.html")
    with open(path, encoding="utf-8") as file:
        text = file.read()
    assert '<script src="page.js">' in text
    with open(path, "w", encoding="utf-8") as file:
        file.write(text.replace('<script src="page.js">', f'<script src="{name}"></script>\n<script src="page.js">'))


def synchronous_compile_refused(folder):
    """As Chrome before 115: no WebAssembly.Module or Instance of more than
    4 kB on the page's thread; WebAssembly.instantiate still works."""
    before_page_script(folder, "refuse.js", """
        const size = (x) => x instanceof WebAssembly.Module ? 4097 : (x.byteLength || 0);
        for (const name of ['Module', 'Instance']) {
            const Original = WebAssembly[name];
            WebAssembly[name] = function (source, ...rest) {
                if (size(source) > 4096) {
                    throw new RangeError(`WebAssembly.${name} is disallowed on the main thread`);
                }
                return new Original(source, ...rest);
            };
            WebAssembly[name].prototype = Original.prototype;
        }""")


def page_script_unreadable(folder):
    """page.js in a syntax the browser does not know."""
    with open(os.path.join(folder, "page.js"), "w", encoding="utf-8") as file:
        file.write("'use strict';\n(() => { const shown = #Form1 |> visible; })();\n")


# name, change to the folder, server options, what the learner gets
CASES = [
    ("nubirao.js missing", lambda f: remove(f, "nubirao.js"), {}, "failure"),
    ("nubirao.js cut in half", lambda f: cut_in_half(f, "nubirao.js"), {}, "failure"),
    ("the module in nubirao.js cut short", module_cut_short, {}, "works without WebAssembly"),
    ("WebAssembly refused by the page's policy", without_wasm_in_policy, {}, "works without WebAssembly"),
    ("WebAssembly refused and nubirao-plain.js missing",
     lambda f: (without_wasm_in_policy(f), remove(f, "nubirao-plain.js")), {}, "failure"),
    ("the module compiled only in the background", synchronous_compile_refused, {}, "works"),
    ("WebAssembly refused, nubirao.js two seconds late", without_wasm_in_policy,
     {"delays": {"/nubirao.js": 2}}, "plain program at once"),
    ("page.js unreadable", page_script_unreadable, {}, "failure without script"),
    ("scripts switched off", None, {}, "failure without script"),
    ("the scripts sent as application/octet-stream", None,
     {"types": {".js": "application/octet-stream"}}, "works"),
    ("nubirao.js two seconds late, 出題 pressed twice at once", None,
     {"delays": {"/nubirao.js": 2}}, "early press"),
]


def check_failure(c, b, name):
    try:
        b.wait_until(lambda d: b.visible("FailureMessage"), "the failure message")
    except Exception:
        c.require(f"{name}: the window says it could not start", False,
                  f"no message; #Label1 {b.text('Label1')!r}, ready={b.js('return document.documentElement.dataset.ready')}")
    c.check(f"{name}: the message says what to do", MESSAGE in b.text("FailureMessage"), repr(b.text("FailureMessage")))
    c.equal(f"{name}: the message is in an alert", "alert",
            b.js("return document.getElementById('FailureMessage').closest('[role]')?.getAttribute('role')"))
    c.check(f"{name}: no ask button that does nothing", not b.visible("Command1"))
    c.equal(f"{name}: the reload button has the focus", "Reload", b.focused_id())
    check_within_window(c, b, "FailureMessage", name)
    errors = b.console_errors()
    c.check(f"{name}: the console names the cause", any("could not start" in e for e in errors), " | ".join(errors[:3]) or "no console error")


def check_failure_without_script(c, b, name):
    """Where the page's script never runs, the window still says it could
    not start, after a while, without the reload button that needs it."""
    try:
        b.wait_until(lambda d: b.visible("FailureMessage"), "the failure message")
    except Exception:
        c.require(f"{name}: the window says it could not start", False, "no message within 15 s")
    c.check(f"{name}: the message says what to do", MESSAGE in b.text("FailureMessage"), repr(b.text("FailureMessage")))
    c.check(f"{name}: no reload button that does nothing", not b.visible("Reload"))
    check_within_window(c, b, "FailureMessage", name)


def plain_fetched(b):
    return b.js("return performance.getEntriesByType('resource')"
                ".some(e => new URL(e.name).pathname.endsWith('/nubirao-plain.js'))")


def check_works_without_webassembly(c, b, name):
    check_works(c, b, name, plain=True)
    c.check(f"{name}: the program runs as plain JavaScript", plain_fetched(b), "nubirao-plain.js not fetched")


def check_works(c, b, name, plain=False):
    try:
        b.wait_ready()
    except Exception:
        c.require(f"{name}: the program starts", False,
                  "failure message shown" if b.visible("FailureMessage") else "never ready")
    if not plain:
        c.check(f"{name}: the module runs, nubirao-plain.js is not fetched", not plain_fetched(b))
    b.driver.find_element("id", "Command1").click()
    try:
        b.wait_until(lambda d: b.text("Label1") == "第1問", "第1問")
    except Exception:
        c.check(f"{name}: 出題 poses 第1問", False, f"#Label1 is {b.text('Label1')!r}")
    c.check(f"{name}: no failure message", not b.visible("FailureMessage"))


def check_plain_at_once(c, b, name):
    """Where WebAssembly is refused, the plain program is fetched at once,
    not after the module's file, and starts once only."""
    check_works_without_webassembly(c, b, name)
    module_there = "return performance.getEntriesByType('resource').some(e => new URL(e.name).pathname.endsWith('/nubirao.js'))"
    c.check(f"{name}: ready before nubirao.js has come", not b.js(module_there),
            "the page waited for nubirao.js, which it cannot run")
    b.wait_until(lambda d: b.js(module_there), "nubirao.js to come")
    b.wait_until(lambda d: b.js("return document.readyState") == "complete", "the page's load")
    b.next_frame()
    c.equal(f"{name}: the program started once", 1,
            b.js("return performance.getEntriesByName('nubirao-ready').length"))
    # The markup was altered for this case, so the service worker rightly
    # makes no offline copy of it, and says so by either of the page's
    # names: that is not the late module's doing. By then nothing else of
    # ヌビラオ's is said.
    errors = []

    def markup_told():
        errors.extend(b.console_errors())
        return any(text in e for e in errors for text in MARKUP_NOT_THIS_VERSIONS)

    try:
        told = b.wait_until(lambda _: markup_told(), "the worker's word on the markup")
    except harness.Timeout:
        told = False
    c.check(f"{name}: the worker says the altered markup gets no offline copy", told,
            " | ".join(errors[:3]) or "no console error")
    errors = [e for e in errors if "ヌビラオ" in e and not any(text in e for text in MARKUP_NOT_THIS_VERSIONS)]
    c.check(f"{name}: the late module's file stops nothing", not errors, " | ".join(errors[:3]))
    c.equal(f"{name}: the question stays open", "第1問", b.text("Label1"))


def check_early_press(c, b, name):
    # The page and its script are there, the program is not: the presses
    # come before it.
    b.wait_until(lambda d: b.js("return document.documentElement.dataset.ready") is not None,
                 "the page's script")
    c.require(f"{name}: pressed before the program is ready",
              b.js("return document.documentElement.dataset.ready") == "0", "the program was ready already")
    button = b.driver.find_element("id", "Command1")
    button.click()
    button.click()
    try:
        b.wait_until(lambda d: b.text("Label1") == "第1問", "第1問", timeout=10)
    except Exception:
        c.require(f"{name}: the press is carried out once the program is ready", False,
                  f"#Label1 is {b.text('Label1')!r}")
    time.sleep(0.5)  # a second question would follow within this
    c.equal(f"{name}: exactly one question", "第1問", b.text("Label1"))
    c.check(f"{name}: the question is open", b.visible("Picture1") and not b.visible("Command1"))
    # The page's load leaves the focus where the question put it.
    b.wait_until(lambda d: b.js("return document.readyState") == "complete", "the page's load")
    b.next_frame()
    c.equal(f"{name}: the graph keeps the focus after the page's load", "Picture1", b.focused_id())


def run_case(c, browser, site, work, case):
    name, change, options, outcome = case
    folder = os.path.join(work, str(CASES.index(case)))
    shutil.copytree(site, folder)
    if change:
        change(folder)
    server = web.SiteServer(folder, **options)  # an origin of its own
    # The program's script holds back the page's load, for which the
    # driver waits before anything else: early presses need a browser that
    # does not wait.
    early = outcome in ("early press", "plain program at once")
    own_browser = early or name == "scripts switched off"
    if own_browser:
        browser = web.Browser(page_load_strategy="none" if early else "normal")
    if name == "scripts switched off":
        browser.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
    try:
        with harness.case(c, f"{name}: the case ran to its end"):
            browser.console_errors()  # those of the cases before
            browser.driver.get(server.origin + "/")
            {"failure": check_failure, "works": check_works, "early press": check_early_press,
             "works without WebAssembly": check_works_without_webassembly,
             "plain program at once": check_plain_at_once,
             "failure without script": check_failure_without_script}[outcome](c, browser, name)
    finally:
        if own_browser:
            browser.close()
        server.close()


def main():
    parser = argparse.ArgumentParser()
    arguments = web.site_arguments(parser)

    checks = Checks()
    browser = web.Browser()
    try:
        with tempfile.TemporaryDirectory(prefix="nubirao-loading-") as work:
            for case in CASES:
                run_case(checks, browser, arguments.site, work, case)
    finally:
        browser.close()
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())

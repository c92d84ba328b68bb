#!/usr/bin/python3
"""ヌビラオ's offline copy across new versions, in headless Chromium: the
service worker takes a new version only whole, keeps the old one when a file
of the new one is not what the build made, keeps the copy in use when a worker
of the same version fails to install, and copies of the page in two folders
of one host keep their copies apart, also beside a copy of an earlier build
whose worker named its caches otherwise. A folder copied without the file
only some browsers fetch (the plain JavaScript program) still gives the
others their offline copy; one without a file every browser needs gives
none, and the page's console names the file.

  offline_copy_test.py --site DIR --cmake CMAKE --make-worker MakeWorker.cmake --worker sw.js.in

Version 1 is the built folder; version 2 is the same with two files changed
(the style sheet, and the module with a custom section added) and its worker
written again by MakeWorker.cmake, as a build after those changes would.
Each is published into a folder served on 127.0.0.1, as a teacher would
upload it. Prints the caches seen at each step, one FAIL line for every
check that fails, then "N passed, M failed".
"""

import argparse
import base64
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import browser as web  # noqa: E402
from harness import Checks, case  # noqa: E402


class Version:
    """A built folder and what its worker says of it."""

    def __init__(self, folder):
        self.folder = folder
        with open(os.path.join(folder, "sw.js"), encoding="utf-8") as file:
            worker = file.read()
        self.version = re.search(r"const VERSION = '([0-9a-f]+)';", worker).group(1)
        self.files = dict(re.findall(r"'([^']+)': '(sha256-[^']+)'", worker))
        only_some = re.search(r"const ONLY_SOME = \[(.*)\];", worker)
        self.only_some = re.findall(r"'([^']+)'", only_some.group(1)) if only_some else []

    def integrity(self, name):
        with open(os.path.join(self.folder, name), "rb") as file:
            return "sha256-" + base64.b64encode(hashlib.sha256(file.read()).digest()).decode()


# What an older build may have left in the folder: never published by the worker.
LEFTOVER = "nubirao.wasm"


def make_second_version(site, folder, cmake, make_worker, worker):
    shutil.copytree(site, folder)
    names = sorted(name for name in Version(site).files if name != "./")
    only_some = Version(site).only_some
    with open(os.path.join(folder, "page.css"), "a", encoding="utf-8") as file:
        file.write("/* version 2 */\n")
    # A comment changes the program's bytes, not what it does.
    with open(os.path.join(folder, "nubirao.js"), "a", encoding="utf-8") as file:
        file.write("// version 2\n")
    with open(os.path.join(folder, LEFTOVER), "wb") as file:
        file.write(b"\0asm\1\0\0\0")
    subprocess.run([cmake, f"-DSITE={folder}", f"-DNAMES={';'.join(names)}", f"-DONLY_SOME={';'.join(only_some)}",
                    f"-DWORKER={worker}", "-P", make_worker],
                   check=True, capture_output=True, timeout=60)
    return Version(folder)


# The worker of a build before copies kept caches of their own: one cache,
# "nubirao-" and a version, and at activation every other such cache of the
# host deleted.
EARLIER_WORKER = """'use strict';
const CACHE = 'nubirao-%(version)s';
const FILES = %(files)s;
self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE)
                        .then((cache) => cache.addAll(FILES.map((file) => new Request(file, {cache: 'no-cache'}))))
                        .then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
                        .then((names) => Promise.all(names.filter((name) => name.startsWith('nubirao-') && name !== CACHE)
                                                          .map((name) => caches.delete(name))))
                        .then(() => self.clients.claim()));
});
self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET') return;
    event.respondWith(caches.open(CACHE)
                          .then((cache) => cache.match(event.request, {ignoreSearch: true}))
                          .then((cached) => cached || fetch(event.request)));
});
"""


def publish(version, folder, program_bytes=None, leave_out=(), earlier=None):
    """Copies the version's files over the folder, sw.js last as an upload
    in name order would; with program_bytes, the program (nubirao.js, the
    module within) only that far; without the files named in `leave_out`;
    with `earlier` (a version name), under the worker of an earlier build."""
    os.makedirs(folder, exist_ok=True)
    for name in sorted(os.listdir(version.folder)):
        if name not in leave_out:
            shutil.copyfile(os.path.join(version.folder, name), os.path.join(folder, name))
    if earlier:
        files = sorted(name for name in version.files)
        with open(os.path.join(folder, "sw.js"), "w", encoding="utf-8") as file:
            file.write(EARLIER_WORKER % {"version": earlier, "files": files})
    if program_bytes is not None:
        with open(os.path.join(folder, "nubirao.js"), "r+b") as file:
            file.truncate(program_bytes)
    stamp_upload(folder)


def stamp_upload(folder):
    """Gives the folder's files the time of an upload after the last one.
    Uploads come seconds apart, and the test server tells a file's time to
    the second (as Last-Modified): each upload's files get a second of their
    own, or a file changed within the same second would be said not to have
    changed (and a worker changed so would never be installed)."""
    stamp = UPLOADS[0] = max(time.time(), UPLOADS[0] + 1)
    for name in os.listdir(folder):
        os.utime(os.path.join(folder, name), (stamp, stamp))


UPLOADS = [0.0]  # the time of the latest upload


class Learner:
    """One browser, visiting the published copies."""

    def __init__(self, c, server):
        self.c = c
        self.server = server
        self.b = web.Browser()

    def close(self):
        self.b.close()

    def run_async(self, script):
        return self.b.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            f"(async () => {{ {script} }})().then(done, (e) => done('error: ' + e));"
        )

    def caches(self):
        return sorted(self.run_async("return await caches.keys();"))

    def visit(self, path, what, reload=False):
        """Opens the page at `path`, or with `reload` reloads the page shown,
        as the learner's reload button does."""
        try:
            if reload:
                self.b.driver.refresh()
                self.b.wait_ready()
            else:
                self.b.open(self.server.origin + path)
        except Exception:
            self.c.require(f"{what}: the page starts", False,
                           "failure message shown" if self.b.visible("FailureMessage") else "never ready")

    def controlled_visit(self, path, what):
        """A visit after which the page's worker is installed and controls it."""
        self.visit(path, what)
        try:
            state = self.run_async(
                "await navigator.serviceWorker.ready; return !!navigator.serviceWorker.controller;")
        except Exception:
            self.c.require(f"{what}: the worker is installed", False,
                           "navigator.serviceWorker.ready did not resolve within 15 s")
        if state is not True:
            self.b.driver.refresh()
            self.b.wait_ready()
        self.c.require(f"{what}: the worker controls the page",
                       self.b.js("return !!navigator.serviceWorker.controller"))

    def wait_caches(self, what, condition, describe):
        try:
            self.b.wait_until(lambda d: condition(self.caches()), describe)
        except Exception:
            self.c.require(what, False, f"{describe}; caches {self.caches()}")

    def served_files(self, version):
        """Each file of the version as the page gets it now: its integrity."""
        return self.run_async(
            """const got = {};
               for (const name of %s) {
                   try {
                       const bytes = await (await fetch(name)).arrayBuffer();
                       const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
                       got[name] = 'sha256-' + btoa(String.fromCharCode(...hash));
                   } catch (error) {
                       got[name] = String(error);
                   }
               }
               return got;""" % sorted(version.files))

    def check_offline(self, path, version, what, reload=False, left_out=()):
        """Offline, the page starts from its copy, which is the version whole
        (but for the files `left_out` of its folder): visited at `path`, or
        with `reload` the page shown (at `path`) reloaded."""
        self.server.offline = True
        try:
            self.visit(path, f"{what}, offline", reload)
            got = self.served_files(version)
            wrong = sorted(name for name, integrity in version.files.items()
                           if got.get(name) != integrity and name not in left_out)
            self.c.check(f"{what}, offline: every file is version {version.version}'s", not wrong,
                         f"other bytes in {wrong}")
            self.b.driver.find_element("id", "Command1").click()
            try:
                self.b.wait_until(lambda d: self.b.text("Label1") == "第1問", "第1問")
            except Exception:
                self.c.check(f"{what}, offline: 出題 poses 第1問", False, f"#Label1 is {self.b.text('Label1')!r}")
        finally:
            self.server.offline = False

    def new_worker_outcome(self, change):
        """Makes `change` to the published folder while the page listens for
        a new worker, asks for the worker again, and waits for the new one to
        be taken or dropped: 'activated', 'redundant' or 'no new worker'.

        The page listens before the change: an update the visit itself began
        may still be running, and Chromium answers an update() that joins it
        at once, by when the new worker may already have been dropped and
        `installing` is empty. Every worker installed after the change fires
        updatefound at the listener, whichever update installs it."""
        self.run_async(
            """const registration = await navigator.serviceWorker.getRegistration();
               window.newWorker = new Promise((resolve) => registration.addEventListener(
                   'updatefound', () => resolve(registration.installing), {once: true}));
               return true;""")
        change()
        return self.run_async(
            """const registration = await navigator.serviceWorker.getRegistration();
               await registration.update().catch(() => {});
               const worker = await Promise.race([window.newWorker,
                   new Promise((resolve) => setTimeout(() => resolve(null), 10000))]);
               if (!worker) return 'no new worker';
               await new Promise((resolve) => {
                   const settled = () => ['activated', 'redundant'].includes(worker.state) && resolve();
                   worker.addEventListener('statechange', settled);
                   settled();
               });
               return worker.state;""")


def report(step, caches):
    print(f"  {step}: caches {caches}", flush=True)


def with_version(caches, version):
    return [name for name in caches if version.version in name]


def take_whole(learner, root, first, second, what, program_time=None):
    """Publishes the second version whole: the next visit takes it in place
    of the first, and the visit after that works offline from it. With
    `program_time`, the program's file keeps that time, as where the whole
    file comes within the second its half came: the server, which tells
    times to the second, then says the file has not changed since, and the
    browser would keep its copy of the half."""
    publish(second, root)
    if program_time is not None:
        os.utime(os.path.join(root, "nubirao.js"), (program_time, program_time))
    learner.visit("/", f"{what}, visited")
    learner.wait_caches(f"{what}: version 2 taken after its visit",
                        lambda names: with_version(names, second) and not with_version(names, first),
                        "a cache of version 2 only")
    report(f"{what}, visited", learner.caches())
    learner.visit("/", f"{what}, visited again")
    learner.check_offline("/", second, f"{what}, visited again")


def update(c, server, root, first, second):
    """A new version published whole is taken whole."""
    publish(first, root)
    learner = Learner(c, server)
    try:
        learner.controlled_visit("/", "version 1")
        report("version 1 visited", learner.caches())
        take_whole(learner, root, first, second, "version 2 published")
        report("version 2, offline", learner.caches())
    finally:
        learner.close()


def half_upload(c, server, root, first, second):
    """A new worker beside a module half uploaded is dropped; the old version
    stays whole, and the next visit after the upload ends takes the new one."""
    publish(first, root)
    learner = Learner(c, server)
    try:
        learner.controlled_visit("/", "version 1")
        size = os.path.getsize(os.path.join(second.folder, "nubirao.js"))
        c.equal("the new worker beside half a module", "redundant", learner.new_worker_outcome(
            lambda: publish(second, root, program_bytes=size // 2)))
        names = learner.caches()
        report("version 2 with half its module, its worker dropped", names)
        c.check("the old version's cache is kept", with_version(names, first), f"caches {names}")
        c.check("no cache of the new version is left", not with_version(names, second), f"caches {names}")
        learner.check_offline("/", first, "after the half upload")

        take_whole(learner, root, first, second, "the upload finished",
                   program_time=os.stat(os.path.join(root, "nubirao.js")).st_mtime)
    finally:
        learner.close()


def rewritten_worker(c, server, root, first, second):
    """The worker changed by one byte on its way to the host (a line end
    rewritten by the upload) while its version stays, and the module half
    uploaded: the changed worker's install fails, and the copy in use, of
    that same version, is left as it was and still serves the page offline."""
    publish(first, root)
    learner = Learner(c, server)
    try:
        learner.controlled_visit("/", "version 1")
        installed = learner.caches()
        report("version 1 visited", installed)
        size = os.path.getsize(os.path.join(first.folder, "nubirao.js"))

        def rewrite():
            publish(first, root, program_bytes=size // 2)
            with open(os.path.join(root, "sw.js"), "r+b") as file:
                worker = file.read()
                file.seek(0)
                file.write(worker.replace(b"\n", b"\r", 1))
            stamp_upload(root)

        c.equal("the rewritten worker of the same version beside half a module", "redundant",
                learner.new_worker_outcome(rewrite))
        names = learner.caches()
        report("the rewritten worker dropped", names)
        c.equal("the copy in use is kept as it was after the rewritten worker failed", installed, names)
        learner.check_offline("/", first, "after the rewritten worker failed, reloaded", reload=True)
    finally:
        learner.close()


def two_copies(c, server, root, first, second):
    """Copies in two folders of one host each keep their own offline copy."""
    publish(first, os.path.join(root, "class1"))
    publish(second, os.path.join(root, "class2"))
    learner = Learner(c, server)
    try:
        learner.controlled_visit("/class1/", "/class1/")
        learner.controlled_visit("/class2/", "/class2/")
        names = learner.caches()
        report("/class1/ and /class2/ visited", names)
        c.check("both copies keep a cache", with_version(names, first) and with_version(names, second), f"caches {names}")
        learner.check_offline("/class1/", first, "/class1/")
        learner.check_offline("/class2/", second, "/class2/")
    finally:
        learner.close()


# Records what the page writes to its console as errors, per document.
CONSOLE_RECORDER = """window.consoleErrors = [];
const consoleError = console.error;
console.error = (...args) => {
    window.consoleErrors.push(args.map(String).join(' '));
    consoleError.apply(console, args);
};"""


def own_folder_told(c, server, root, first, second):
    """Two folders open in two tabs, each without a file of its own: each
    page's console names its own folder's missing file, never the other's.
    /class1/'s worker fails first; /class2/'s page is told of its own
    failure after that, by when any message of /class1/'s has come."""
    publish(first, os.path.join(root, "class2"))
    publish(first, os.path.join(root, "class1"), leave_out=("footer.svg",))
    learner = Learner(c, server)
    b = learner.b
    told = "return window.consoleErrors.filter((e) => e.includes('offline copy'))"

    def wait_tab_told(tab, file):
        try:
            b.wait_until(lambda _: any(file in e for e in b.js(told)), f"{tab}'s console to name {file}")
        except Exception:
            c.require(f"{tab}: its console names its own missing {file}", False, " | ".join(b.js(told)) or "nothing")

    try:
        b.on_new_document(CONSOLE_RECORDER)
        learner.controlled_visit("/class2/", "/class2/")
        class2 = b.driver.current_window_handle
        b.driver.switch_to.new_window("tab")
        b.on_new_document(CONSOLE_RECORDER)
        learner.visit("/class1/", "/class1/ without footer.svg")
        wait_tab_told("/class1/", "footer.svg")
        b.driver.switch_to.window(class2)

        def second_without_icon():
            publish(second, os.path.join(root, "class2"))
            os.remove(os.path.join(root, "class2", "icon-512.png"))

        c.equal("/class2/ without icon-512.png: the new worker is dropped", "redundant",
                learner.new_worker_outcome(second_without_icon))
        wait_tab_told("/class2/", "icon-512.png")
        errors = b.js(told)
        c.check("/class2/'s console does not name /class1/'s missing file",
                not any("footer.svg" in e for e in errors), " | ".join(errors))
    finally:
        learner.close()


def without_plain_program(c, server, root, first, second):
    """A folder copied without nubirao-plain.js, which only browsers that
    refuse WebAssembly fetch, on a host that answers for it with any status
    that says it is not there: this browser gets its offline copy all the
    same, at its first visit, and asks for the missing file no more."""
    publish(first, root, leave_out=("nubirao-plain.js",))
    learner = Learner(c, server)
    what = f"without nubirao-plain.js, answered {server.missing}"
    try:
        learner.b.console_errors()
        learner.controlled_visit("/", what)
        for visit in range(3):
            learner.visit("/", f"{what}, visit {visit + 2}")
        names = learner.caches()
        report(f"four visits {what}", names)
        c.check(f"{what}: the copy is made", with_version(names, first), f"caches {names}")
        asked = server.asked.count("/nubirao-plain.js")
        c.check(f"{what}: asked for once in four visits", asked == 1, f"asked for {asked} times")
        errors = learner.b.console_errors()
        c.check(f"{what}: no console error", not errors, " | ".join(errors[:3]))
        learner.check_offline("/", first, what, left_out=("nubirao-plain.js",))
    finally:
        learner.close()


def without_needed_file(c, server, root, first, second):
    """A folder copied without footer.svg, which every browser fetches: no
    offline copy, whatever status says it is not there, and the page's
    console names the file."""
    publish(first, root, leave_out=("footer.svg",))
    learner = Learner(c, server)
    what = f"without footer.svg, answered {server.missing}"
    try:
        learner.visit("/", what)
        wait_told(learner, what, ["footer.svg"])
        c.check(f"{what}: no copy is made", not with_version(learner.caches(), first),
                f"caches {learner.caches()}")
    finally:
        learner.close()


def wait_told(learner, what, words):
    """Waits for the page's console to say that the offline copy was not
    made, in a message that holds every one of `words`."""
    errors = []

    def told():
        errors.extend(learner.b.console_errors())
        return any("offline copy" in e and all(w in e for w in words) for e in errors)

    try:
        learner.b.wait_until(lambda _: told(), f"the console to say {words}")
    except Exception:
        pass
    learner.c.check(f"{what}: the console says the offline copy was not made, naming {' and '.join(words)}",
                    told(), " | ".join(errors[:3]) or "no console error")


def body_cut_short(c, server, root, first, second):
    """nubirao-plain.js (which this browser's page never fetches, only its
    worker) breaks off mid-download: no copy, and the console names the file."""
    publish(first, root)
    learner = Learner(c, server)
    try:
        learner.visit("/", "nubirao-plain.js cut short")
        wait_told(learner, "nubirao-plain.js cut short", ["nubirao-plain.js"])
        c.check("nubirao-plain.js cut short: no copy is made", not with_version(learner.caches(), first),
                f"caches {learner.caches()}")
    finally:
        learner.close()


def storage_full(c, server, root, first, second):
    """The origin's storage too small for the copy (a full disk or quota):
    the files come, but cannot be kept; no copy, and the console names a
    file that could not be kept and why."""
    publish(first, root)
    learner = Learner(c, server)
    try:
        learner.b.driver.execute_cdp_cmd("Storage.overrideQuotaForOrigin",
                                         {"origin": server.origin, "quotaSize": 1024})
        learner.visit("/", "a quota of 1 kB")
        wait_told(learner, "a quota of 1 kB", ["could not be kept", "QuotaExceededError"])
        c.check("a quota of 1 kB: no copy is made", not with_version(learner.caches(), first),
                f"caches {learner.caches()}")
    finally:
        learner.close()


def beside_earlier_build(c, server, root, first, second):
    """/class1/ holds an earlier build, whose worker named its cache
    "nubirao-" and a version; so did /class2/ until this build replaced it
    (its cache left as that build's worker filled it). When /class2/'s new
    worker takes over, it removes /class2/'s earlier cache and leaves
    /class1/'s, which still serves /class1/ offline."""
    publish(first, os.path.join(root, "class1"), earlier="0123456789abcdef")
    learner = Learner(c, server)
    try:
        learner.controlled_visit("/class1/", "/class1/, an earlier build")
        learner.run_async(
            """const cache = await caches.open('nubirao-fedcba9876543210');
               for (const name of %s)
                   await cache.put(new URL('/class2/' + name, location.href).href, new Response(name));"""
            % sorted(first.files))
        report("/class1/'s earlier build visited, /class2/'s left", learner.caches())
        publish(second, os.path.join(root, "class2"))
        learner.visit("/class2/", "/class2/, this build, visited")
        learner.wait_caches("/class2/'s new worker takes over",
                            lambda names: with_version(names, second) and "nubirao-fedcba9876543210" not in names,
                            "a cache of this build and none of /class2/'s earlier one")
        names = learner.caches()
        report("/class2/'s new worker active", names)
        c.check("/class1/'s earlier cache is kept", "nubirao-0123456789abcdef" in names, f"caches {names}")
        learner.check_offline("/class1/", first, "/class1/, an earlier build")
        learner.visit("/class2/", "/class2/, this build, visited again")
        learner.check_offline("/class2/", second, "/class2/, this build")
    finally:
        learner.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--make-worker", required=True)
    parser.add_argument("--worker", required=True)
    arguments = web.site_arguments(parser)

    checks = Checks()
    with tempfile.TemporaryDirectory(prefix="nubirao-offline-") as work:
        first = Version(arguments.site)
        second = make_second_version(arguments.site, os.path.join(work, "version2"),
                                     arguments.cmake, arguments.make_worker, arguments.worker)
        checks.check("version 2 differs from version 1", first.version != second.version)
        checks.equal("version 2's worker keeps the site's files, not what else is in the folder",
                     sorted(first.files), sorted(second.files))
        # Each scenario, with what its server does otherwise than serve the folder.
        for scenario, serving in ((update, {}), (half_upload, {}), (rewritten_worker, {}), (two_copies, {}),
                                  (own_folder_told, {}), (without_plain_program, {"missing": 404}),
                                  (without_plain_program, {"missing": 403}), (without_plain_program, {"missing": 410}),
                                  (without_needed_file, {"missing": 404}), (without_needed_file, {"missing": 403}),
                                  (body_cut_short, {"cuts": {"/nubirao-plain.js": 4096}}), (storage_full, {}),
                                  (beside_earlier_build, {})):
            name = "_".join([scenario.__name__, *(str(v) for k, v in serving.items() if k == "missing")])
            print(f"{name}:", flush=True)
            root = os.path.join(work, name)
            os.makedirs(root)
            server = web.SiteServer(root, **serving)
            try:
                with case(checks, f"{name} ran to its end"):
                    scenario(checks, server, root, first, second)
            finally:
                server.close()
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())

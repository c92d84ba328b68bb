#!/usr/bin/python3
"""The page as the package serves it: Apache, installed in a fresh Debian
root with the package, on port 80 of the network this script runs in
(web_server_install.sh runs it there). Every file of the built folder comes
at http://127.0.0.1/nubirao/ with its bytes, the type the browser needs and
Cache-Control: no-cache, and can be revalidated (web/hosting's checks, as
hosting_test.py makes them); the learner's path runs there in Chromium, and
the page works from its offline copy with Apache stopped.

  served_page_test.py --site DIR --reference PATH/TO/surface_pixels --root ROOT

ROOT is the fresh root's folder, where apache2ctl stops and starts Apache.
Prints one FAIL line for every check that fails, then "N passed, M failed".
"""

import argparse
import http.client
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(here, "..", "support"), os.path.join(here, "..", "web")]
import browser as web  # noqa: E402
import harness  # noqa: E402
from harness import Checks, case  # noqa: E402
from hosting_test import TYPES, normalised  # noqa: E402
from web_test import Desktop, PageSession  # noqa: E402

PORT = 80
FOLDER = "/nubirao"


def request(path, headers=None):
    connection = http.client.HTTPConnection("127.0.0.1", PORT, timeout=10)
    try:
        connection.request("GET", path, headers=headers or {})
        response = connection.getresponse()
        return response.status, response.headers, response.read()
    finally:
        connection.close()


class InstalledApache:
    """The root's Apache, as browser.SiteServer is to the browser tests:
    `origin`, and `offline`, which stops Apache (the network gone) and
    starts it again."""

    origin = f"http://127.0.0.1{FOLDER}"  # port 80, which a browser leaves out

    def __init__(self, root):
        self.root = root

    def control(self, action):
        subprocess.run(["chroot", self.root, "/usr/bin/env", "-i", "PATH=/usr/sbin:/usr/bin:/sbin:/bin",
                        "apache2ctl", action], check=True, capture_output=True, timeout=30)

    @property
    def offline(self):
        return not harness.listening(PORT)

    @offline.setter
    def offline(self, gone):
        if gone != self.offline:
            self.control("stop" if gone else "start")
            harness.wait_until(lambda: self.offline == gone, 10, f"Apache to {'stop' if gone else 'start'}")

    def close(self):
        """Apache runs again, for the root's removal of the package."""
        self.offline = False


def check_headers(checks, site):
    for name in ["", *sorted(os.listdir(site))]:
        path = f"{FOLDER}/{name}"
        status, headers, body = request(path)
        print(f"  {path}: {status}, Content-Type: {headers['Content-Type']}, "
              f"Cache-Control: {headers['Cache-Control']}, ETag: {headers['ETag']}")
        if not checks.equal(f"{path}: status", 200, status):
            continue
        with open(os.path.join(site, name or "index.html"), "rb") as file:
            checks.check(f"{path}: the built file's bytes", body == file.read())
        checks.equal(f"{path}: Content-Type", TYPES[os.path.splitext(name or "index.html")[1]],
                     normalised(headers["Content-Type"]))
        checks.equal(f"{path}: Cache-Control", "no-cache", headers["Cache-Control"])
        validator = {"If-None-Match": headers["ETag"]} if headers["ETag"] else {
            "If-Modified-Since": headers["Last-Modified"] or ""}
        checks.equal(f"{path}: asked again with its validator, not modified", 304, request(path, validator)[0])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--reference", required=True)
    parser.add_argument("--root", required=True)
    arguments = web.site_arguments(parser)

    checks = Checks()
    server = InstalledApache(arguments.root)
    with case(checks, "the headers of every file"):
        check_headers(checks, arguments.site)
    for what, run in (("the learner's path", PageSession.run), ("offline", PageSession.run_offline)):
        session = None
        with case(checks, f"Chromium: {what} ran to its end"):
            session = PageSession(checks, server, Desktop(arguments.reference), "chromium", 1)
            run(session)
        if session:
            session.close()
        with case(checks, f"Apache runs again after {what}"):
            server.close()
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""ヌビラオ's folder served by nginx or Apache httpd with the repository's
configuration for it (web/hosting/): every file comes with the type the
browser needs and with Cache-Control: no-cache, and can be revalidated
cheaply (a "not modified" answer to a conditional request).

  hosting_test.py --server nginx|apache --site DIR --config FILE

Prints the headers of each file, one FAIL line for every check that fails,
then "N passed, M failed". Exits with 77 (shown by CTest as skipped) when
the server is not installed.
"""

import argparse
import http.client
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import browser as web  # noqa: E402
import servers  # noqa: E402
from harness import Checks  # noqa: E402

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".webmanifest": "application/manifest+json; charset=utf-8",
    ".png": "image/png",
    ".svg": "image/svg+xml",
}


def request(port, path, headers=None):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    try:
        connection.request("GET", path, headers=headers or {})
        response = connection.getresponse()
        response.read()
        return response.status, response.headers
    finally:
        connection.close()


def normalised(content_type):
    return "; ".join(part.strip() for part in (content_type or "").lower().split(";"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", choices=("nginx", "apache"), required=True)
    parser.add_argument("--config", required=True)
    arguments = web.site_arguments(parser)

    checks = Checks()
    server = servers.start(arguments.server, arguments.site, arguments.config)
    try:
        names = ["", *sorted(os.listdir(arguments.site))]
        for name in names:
            path = f"{servers.FOLDER}/{name}"
            status, headers = request(server.port, path)
            wanted = TYPES[os.path.splitext(name or "index.html")[1]]
            print(f"  {path}: {status}, Content-Type: {headers['Content-Type']}, "
                  f"Cache-Control: {headers['Cache-Control']}, ETag: {headers['ETag']}")
            if not checks.equal(f"{path}: status", 200, status):
                continue
            checks.equal(f"{path}: Content-Type", wanted, normalised(headers["Content-Type"]))
            checks.equal(f"{path}: Cache-Control", "no-cache", headers["Cache-Control"])
            validator = {"If-None-Match": headers["ETag"]} if headers["ETag"] else {
                "If-Modified-Since": headers["Last-Modified"] or ""}
            again, _ = request(server.port, path, validator)
            checks.equal(f"{path}: asked again with its validator, not modified", 304, again)
    except Exception as error:
        checks.check(f"{arguments.server}: the requests ran to their end", False,
                     f"{type(error).__name__}: {error}; server: {server.output()}")
    finally:
        server.close()
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())

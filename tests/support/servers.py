"""The built folder served by the web servers schools run, with the
repository's configuration for each (web/hosting/): nginx and Apache httpd,
started as the current user on 127.0.0.1 with a private configuration in a
temporary folder, no system service involved. Shared by the browser tests
and the browser benchmark.

Each serves the folder at /nubirao/ and offers what browser.SiteServer
does: `origin` (the folder's address, without the final
slash), `offline` (when set, the server is stopped, as when the network is
gone) and close().
"""

import os
import shutil
import subprocess
import sys
import tempfile

import harness

NGINX = "/usr/sbin/nginx"
APACHE = "/usr/sbin/apache2"
APACHE_MODULES = "/usr/lib/apache2/modules"
FOLDER = "/nubirao"


class Missing(Exception):
    """The server program is not installed."""


def start(kind, site, config):
    """The named server ("nginx" or "apache") serving the folder. The test
    script ends as skipped where the server is not installed, and as one
    failure where it does not start."""
    try:
        return {"nginx": Nginx, "apache": Apache}[kind](site, config)
    except Missing as missing:
        print(f"SKIP: {missing}")
        sys.exit(harness.SKIP)
    except Exception as error:
        harness.give_up(f"{kind} starts with {config}: {error}")


class Server:
    """A server process started from a configuration in its own folder."""

    program = None

    def __init__(self, site, config):
        if not os.path.isfile(self.program):
            raise Missing(f"{self.program} is not installed")
        self.work = tempfile.mkdtemp(prefix=f"nubirao-{os.path.basename(self.program)}-")
        self.port = harness.free_port()
        self.origin = f"http://127.0.0.1:{self.port}{FOLDER}"
        self.process = None
        try:
            self.prepare(site, config)
            self.start()
        except Exception:
            self.close()
            raise

    def command(self):
        raise NotImplementedError

    def start(self):
        log = open(os.path.join(self.work, "output.log"), "wb")
        self.process = subprocess.Popen(self.command(), stdout=log, stderr=subprocess.STDOUT,
                                        start_new_session=True)
        log.close()

        def listening():
            if self.process.poll() is not None:
                raise RuntimeError(f"{self.program} ended at start: {self.output()}")
            return harness.listening(self.port)

        try:
            harness.wait_until(listening, 10, f"{self.program} to listen", poll=0.05)
        except harness.Timeout:
            raise RuntimeError(f"{self.program} did not listen within 10 s: {self.output()}") from None

    def output(self):
        text = ""
        for name in ("output.log", "error.log"):
            path = os.path.join(self.work, name)
            if os.path.exists(path):
                with open(path, errors="replace") as file:
                    text += file.read()
        return " | ".join(text.strip().splitlines()[-3:])

    def stop(self):
        if self.process:
            harness.stop(self.process, seconds=10)

    @property
    def offline(self):
        return self.process is None or self.process.poll() is not None

    @offline.setter
    def offline(self, gone):
        if gone:
            self.stop()
        elif self.offline:
            self.start()

    def close(self):
        try:
            self.stop()
        finally:
            shutil.rmtree(self.work, ignore_errors=True)


class Nginx(Server):
    """nginx, the folder at /nubirao/ with the snippet included there."""

    program = NGINX

    def prepare(self, site, snippet):
        w = self.work
        temp_paths = "\n".join(f"    {kind}_temp_path {w}/{kind};" for kind in
                               ("client_body", "proxy", "fastcgi", "uwsgi", "scgi"))
        with open(os.path.join(w, "nginx.conf"), "w") as file:
            file.write(f"""daemon off;
master_process off;
pid {w}/nginx.pid;
error_log {w}/error.log;
events {{}}
http {{
    access_log off;
{temp_paths}
    server {{
        listen 127.0.0.1:{self.port};
        location {FOLDER}/ {{
            alias {os.path.abspath(site)}/;
            include {os.path.abspath(snippet)};
        }}
    }}
}}
""")

    def command(self):
        return [self.program, "-p", self.work, "-e", f"{self.work}/error.log", "-c", f"{self.work}/nginx.conf"]


class Apache(Server):
    """Apache httpd, the folder at /nubirao/ with the file as its .htaccess,
    allowed as Debian's documentation asks: AllowOverride FileInfo, mod_headers."""

    program = APACHE
    modules = ("mpm_prefork", "authz_core", "mime", "headers", "dir")

    def prepare(self, site, htaccess):
        w = self.work
        root = os.path.join(w, "root")
        shutil.copytree(site, root + FOLDER)
        shutil.copyfile(htaccess, os.path.join(root + FOLDER, ".htaccess"))
        # Run as root, Apache serves as an unprivileged user, who must read the files.
        user = ""
        if os.geteuid() == 0:
            user = "User nobody\nGroup nogroup\n"
            for folder, _, files in os.walk(w):
                os.chmod(folder, 0o755)
                for name in files:
                    os.chmod(os.path.join(folder, name), 0o644)
        loads = "\n".join(f"LoadModule {m}_module {APACHE_MODULES}/mod_{m}.so" for m in self.modules)
        with open(os.path.join(w, "httpd.conf"), "w") as file:
            file.write(f"""ServerRoot {w}
ServerName 127.0.0.1
Listen 127.0.0.1:{self.port}
PidFile {w}/httpd.pid
DefaultRuntimeDir {w}
ErrorLog {w}/error.log
{loads}
{user}TypesConfig /dev/null
DirectoryIndex index.html
DocumentRoot {root}
<Directory {root}>
    AllowOverride FileInfo
    Require all granted
</Directory>
""")

    def command(self):
        return [self.program, "-f", f"{self.work}/httpd.conf", "-DFOREGROUND"]

"""What every Python script that drives a real program shares: one line per
failed check, a closing "N passed, N failed" line, bounded waits, and
processes ended by their id with a bounded wait and a kill.

    checks = Checks()
    checks.equal("window title", "ヌビラオ", title)
    wait_until(lambda: ready(), 10, "the page to be ready")  # raises Timeout
    return checks.finish()  # prints the summary; 0 or 1 as exit status
"""

import contextlib
import os
import signal
import socket
import subprocess
import sys
import time

SKIP = 77  # shown by CTest as skipped (SKIP_RETURN_CODE)


class Stop(Exception):
    """A check failed that leaves nothing further worth checking."""


class Timeout(Exception):
    """A bounded wait ran out."""


class Skip(Exception):
    """What the script needs is missing where it may be: the script ends as
    skipped (SKIP), saying what is missing."""


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def fail(self, name, detail=""):
        self.failed += 1
        print(f"FAIL: {name}" + (f": {detail}" if detail else ""), flush=True)
        return False

    def check(self, name, ok, detail=""):
        if not ok:
            return self.fail(name, detail)
        self.passed += 1
        return True

    def equal(self, name, expected, actual):
        return self.check(name, expected == actual, f"expected {expected!r}, got {actual!r}")

    def require(self, name, ok, detail=""):
        if not self.check(name, ok, detail):
            raise Stop()

    def broke(self, name, error):
        """An unexpected error, as one line naming where it happened."""
        text = str(error).splitlines()[0] if str(error) else ""
        self.fail(name, f"{type(error).__name__}: {text}")

    def finish(self):
        print(f"{self.passed} passed, {self.failed} failed", flush=True)
        return 0 if self.failed == 0 else 1


def give_up(what):
    """Ends the script before any check could run: one line and a failure."""
    print(f"FAIL: {what}")
    print("0 passed, 1 failed")
    sys.exit(1)


@contextlib.contextmanager
def case(checks, name):
    """Runs the block as one case: a Stop ends it, having said why already;
    a Skip goes on to end the script; any other error ends it as one
    failure naming `name`."""
    try:
        yield
    except Stop:
        pass
    except Skip:
        raise
    except Exception as error:
        checks.broke(name, error)


def drive(checks, server, open_session, run=lambda session: session.run()):
    """Opens a session (a browser on the page of `server`), runs it, and ends
    both whatever happened; returns the script's exit status. A broken page
    still ends in one named line; a Skip ends it as skipped."""
    session = None
    try:
        with case(checks, "the session ran to its end"):
            session = open_session()
            run(session)
    except Skip as skip:
        print(f"SKIP: {skip}", flush=True)
        return SKIP
    finally:
        if session:
            session.close()
        server.close()
    return checks.finish()


def wait_until(condition, seconds, what, poll=0.02):
    """Calls condition() until it returns something true, for at most
    `seconds`; returns that, or raises Timeout naming what was awaited."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Timeout(f"timed out after {seconds:g} s waiting for {what}")
        time.sleep(poll)


def stop(process, seconds=5):
    """Ends a started process (subprocess.Popen): asks it to end, waits at most
    `seconds`, then kills it. A process started in a session of its own is
    ended with its group."""
    if process.poll() is not None:
        return
    own_group = os.getpgid(process.pid) == process.pid
    send = (lambda s: os.killpg(process.pid, s)) if own_group else process.send_signal
    send(signal.SIGTERM)
    try:
        process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        send(signal.SIGKILL)
        process.wait(timeout=seconds)


def free_port():
    """A TCP port on 127.0.0.1 that nothing listens on now."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def listening(port):
    """Whether something accepts connections on 127.0.0.1:port."""
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) == 0


def start_display(size="1280x1024"):
    """A private X display (Xvfb) for a program that needs one; returns the
    process and its DISPLAY name. End it with stop()."""
    read, write = os.pipe()
    try:
        process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{size}x24", "-nolisten", "tcp"],
            pass_fds=(write,),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
    finally:
        os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()  # ends when Xvfb is ready, or gone
    if not number:
        stop(process)
        raise RuntimeError("Xvfb did not start")
    return process, f":{number}"

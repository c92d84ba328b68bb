#!/usr/bin/python3
"""The puppeteer drivers' (Firefox, old Chromium) pairing of commands and
answers, against a stand-in bridge that answers some commands late or
never, or ends: an answer that comes after its command was given up on is
never taken for a later command's, and each failure names its own command.

  bridge_answers_test.py
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import puppeteer_page  # noqa: E402
from harness import Checks  # noqa: E402

# The bridge's protocol, with the value of an evaluate its expression's text:
# "late N" answers N seconds late, "never" never, "end" ends the bridge.
STAND_IN = r"""
import json, os, queue, sys, threading, time

def work(commands):
    while True:
        command = commands.get()
        words = command.get("expression", "").split("'")[1].split()
        if words[0] == "late":
            time.sleep(float(words[1]))
        elif words[0] == "never":
            time.sleep(3600)
        elif words[0] == "end":
            os._exit(0)
        print(json.dumps({"id": command["id"], "ok": True, "value": " ".join(words)}), flush=True)

commands = queue.Queue()
threading.Thread(target=work, args=(commands,), daemon=True).start()
print(json.dumps({"id": 0, "ok": True, "value": "ready"}), flush=True)
for line in sys.stdin:
    commands.put(json.loads(line))
os._exit(0)  # stdin closed: the end, as the bridge's
"""


class StandIn(puppeteer_page.PuppeteerPage):
    engine = "stand-in"
    patience = 1

    def __init__(self, program):
        self.bridge_program = [sys.executable, program]
        self.start_bridge("puppeteer-core", "chrome", "-", 1, (800, 800))


def outcome(page, word):
    """What the command answered, or the error it raised, as text."""
    try:
        return page.js(f"return '{word}'")
    except Exception as error:
        return f"error: {error}"


# Each case: the commands sent in turn, and what each must come to (an
# answer's text, or the start of an error's).
CASES = [
    ("a late answer is not the next command's", ["late 1.5", "second", "third"],
     ["error: stand-in's driver gave evaluate no answer in 1 s", "second", "third"]),
    ("a late answer that comes while the next command waits is dropped", ["late 1.5", "late 0.1", "third"],
     ["error: stand-in's driver gave evaluate no answer", "late 0.1", "third"]),
    ("a command behind one never answered says so", ["never", "second"],
     ["error: stand-in's driver gave evaluate no answer in 1 s",
      "error: stand-in's driver gave evaluate no answer in 1 s, still busy with an earlier evaluate"]),
    ("a bridge that ends is named as ended", ["first", "end", "third"],
     ["first", "error: stand-in's driver ended (at evaluate)", "error: stand-in's driver ended (at evaluate)"]),
]


def main():
    checks = Checks()
    with tempfile.TemporaryDirectory() as folder:
        program = os.path.join(folder, "stand_in.py")
        with open(program, "w") as file:
            file.write(STAND_IN)
        for name, words, expected in CASES:
            page = StandIn(program)
            try:
                got = [outcome(page, word) for word in words]
            finally:
                page.close()
            checks.check(
                name,
                len(got) == len(expected) and all(g.startswith(e) for g, e in zip(got, expected)),
                f"expected {expected}, got {got}",
            )
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""ヌビラオ against axe-core's rules (Deque's: WCAG 2.2 A and AA, and best
practice) in a real browser of any engine, on a tablet's screen and a
phone's, in the three states a learner meets: opened, with a question
posed, and solved. Every rule the page breaks is one FAIL line naming the
rule, its impact and the elements that break it.

  accessibility_rules_test.py --site DIR --engine ENGINE [--axe-core PATH/TO/axe.min.js]

axe-core comes from npm beside the tests' support (tools/setup-debian.sh test
installs it); where it is missing the test is skipped, but fails under CI.
WebKit keeps the ratio it starts with (2): its phone is one of ratio 2.

Prints one FAIL line for every check that fails, then "N passed, M failed".
"""

import argparse
import os
import sys

os.environ["LC_ALL"] = "C.UTF-8"
HERE = os.path.dirname(os.path.abspath(__file__))
SUPPORT = os.path.join(HERE, "..", "support")
sys.path.insert(0, HERE)
sys.path.insert(0, SUPPORT)
import browser as web  # noqa: E402
import harness  # noqa: E402
from browser import parse_equation  # noqa: E402
from harness import Checks, drive  # noqa: E402
from web_test import window_scale  # noqa: E402

AXE_CORE = os.path.join(SUPPORT, "node_modules", "axe-core", "axe.min.js")
# The rules of WCAG 2.0 to 2.2 at levels A and AA, and Deque's best practice.
TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa", "best-practice"]
# Rules that must be among those run: a set of tags that left them out
# would pass the page unread.
MUST_RUN = ["page-has-heading-one", "image-alt", "button-name", "color-contrast", "target-size", "region"]

# name, viewport in CSS pixels, device pixel ratio
SCREENS = [
    ("a 10-inch tablet", (1180, 820), 2),
    ("a phone", (390, 844), 3),
]
STARTING_RATIO = 2

# axe-core's verdict on the document: each violation's rule, impact, help
# and the elements (their CSS selectors), and the ids of every rule run.
RUN_AXE = """
    return axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}, resultTypes: ['violations']})
        .then(results => ({
            version: axe.version,
            violations: results.violations.map(rule => ({
                id: rule.id, impact: rule.impact, help: rule.help,
                elements: rule.nodes.map(node => node.target.join(' '))})),
            ran: [results.passes, results.violations, results.incomplete, results.inapplicable]
                .flat().map(rule => rule.id),
        }));
"""


def axe_source(path):
    """axe-core's script, or a Skip (a failure under CI) where it is missing."""
    try:
        with open(path, encoding="utf-8") as script:
            return script.read()
    except FileNotFoundError:
        missing = f"axe-core not installed at {path} (tools/setup-debian.sh test installs it)"
        # Where the tests must run everything, axe-core missing is a failure.
        if os.environ.get("CI", "") not in ("", "0", "false"):
            raise FileNotFoundError(missing) from None
        raise harness.Skip(missing) from None


class RulesSession:
    def __init__(self, checks, server, engine, source):
        self.c = checks
        self.server = server
        self.engine = engine
        self.source = source
        self.b = web.start(engine, ratio=STARTING_RATIO)

    def close(self):
        self.b.close()

    def check_rules(self, state):
        """axe-core run on the page as it is now: one FAIL line a rule broken."""
        b, c = self.b, self.c
        b.next_frame()
        if not b.js("return typeof axe === 'object'"):
            # Run as the driver's own script, which the page's policy does not govern.
            b.js(self.source + "\n;return typeof axe;")
        found = b.js(RUN_AXE, TAGS)
        missing = [rule for rule in MUST_RUN if rule not in found["ran"]]
        c.check(f"{state}: axe-core {found['version']} ran its rules", not missing,
                f"{len(found['ran'])} rules run, not {missing}")
        for rule in found["violations"]:
            c.fail(f"{state}: {rule['id']} ({rule['impact']})",
                   f"{rule['help']}: {', '.join(rule['elements'])}")
        if not found["violations"]:
            c.check(f"{state}: no rule broken", True)

    def ask(self, state, scale):
        b, c = self.b, self.c
        x, y, w, h = web.BOXES["Command1"]
        b.press((x + w / 2) * scale, (y + h / 2) * scale)
        try:
            b.wait_until(lambda d: d.text("Label1") == "第1問" and not d.visible("Command1"), f"{state}: 第1問")
        except harness.Timeout:
            c.require(f"{state}: 出題 pressed poses 第1問", False, f"#Label1 is {b.text('Label1')!r}")
        question = parse_equation(b.text("Label2"))
        c.require(f"{state}: equation text", question is not None, repr(b.text("Label2")))
        return question

    def solve(self, state, scale, a, intercept):
        b, c = self.b, self.c
        points = [(x, a * x + intercept) for x in range(-10, 11) if -10 <= a * x + intercept <= 10]
        for point in (points * 3)[:3]:
            b.press(*web.lattice_press(*point, scale))
        try:
            b.wait_until(lambda d: d.visible("Command1"), f"{state}: the ask button back")
        except harness.Timeout:
            c.require(f"{state}: three presses on the line solve the question", False,
                      f"#Label1 is {b.text('Label1')!r}, the ask button still hidden")

    def run(self):
        b = self.b
        for name, size, ratio in SCREENS:
            if self.engine == "webkit":
                ratio = STARTING_RATIO
            b.set_screen(size[0], size[1], ratio, mobile=self.engine.startswith("chromium"))
            b.open(self.server.origin + "/")
            scale = window_scale(b.viewport())
            self.check_rules(f"{name}, opened")
            question = self.ask(name, scale)
            self.check_rules(f"{name}, a question posed")
            self.solve(name, scale, *question)
            self.check_rules(f"{name}, solved")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", choices=sorted(web.ENGINES), default="chromium")
    parser.add_argument("--axe-core", default=AXE_CORE, help="axe-core's axe.min.js")
    arguments = web.site_arguments(parser)

    checks = Checks()
    server = web.SiteServer(arguments.site)
    return drive(checks, server,
                 lambda: RulesSession(checks, server, arguments.engine, axe_source(arguments.axe_core)))


if __name__ == "__main__":
    sys.exit(main())

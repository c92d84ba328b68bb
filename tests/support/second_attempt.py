#!/usr/bin/python3
"""Runs a test's command, and once more if it fails, for a test with a known
intermittent fault not yet understood: the first attempt's failures are
printed as KNOWN INTERMITTENT lines, so that they stay in the log; the test
fails if the second attempt fails too.

  second_attempt.py COMMAND [ARGUMENT...]
"""

import subprocess
import sys


def main():
    command = sys.argv[1:]
    first = subprocess.run(command, capture_output=True, text=True)
    if first.returncode == 0:
        sys.stdout.write(first.stdout)
        return 0
    for line in (first.stdout + first.stderr).splitlines():
        if line.startswith("FAIL"):
            print(f"KNOWN INTERMITTENT (first attempt): {line}")
    print("second attempt:")
    return subprocess.run(command).returncode


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Fails when a C or C++ file of the tree differs from what clang-format makes of it, and shows
where.

Usage: check_format.py SOURCE_FOLDER
"""
import os
import re
import shutil
import subprocess
import sys

FOLDERS = ("bench", "declaration", "framework", "installer", "tests", "tools")
SUFFIXES = (".c", ".cpp", ".h")


def sources(top):
    for folder in FOLDERS:
        for root, _, names in os.walk(os.path.join(top, folder)):
            for name in sorted(names):
                if name.endswith(SUFFIXES):
                    yield os.path.join(root, name)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    top = sys.argv[1]
    program = shutil.which("clang-format")
    if program is None:
        print("clang-format is not installed (tools/install-packages.sh brings it)", file=sys.stderr)
        # A machine without it skips the check; CI must run it.
        return 1 if os.environ.get("CI") == "true" else 77
    needs = os.environ.get("QUORVIAL_TEST_NEEDS")
    if needs:
        with open(needs, "a") as out:
            out.write("program %s\n" % os.path.realpath(program))
    # One run over every file: clang-format names each line it would change.
    files = sorted(sources(top))
    run = subprocess.run([program, "--dry-run", "--Werror", "--style=file"] + files,
                         capture_output=True, text=True, cwd=top)
    if run.returncode == 0:
        return 0
    report = run.stderr.splitlines()
    print("\n".join(report[:60]))
    named = {match.group(1) for match in map(re.compile(r"^(.+?):\d+:\d+: error").match, report)
             if match}
    print("%d file(s) differ from clang-format; clang-format -i mends them" % len(named))
    return 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Prints the Debian packages that the build and the tests use but that neither
tools/install-packages.sh nor those packages' dependencies bring, and fails when there are any.

What is used: the libraries of every program and library in the build folder (ldd), the
compiler and build tools the build folder was configured with, and what the tests noted while
they ran (programs they started, Python modules they imported, font files they drew with: one
"kind what" line each in the file given). A machine with packages installed by hand would
otherwise pass tests that a fresh machine fails.

Usage: check-packages.py BUILD_FOLDER [NEEDS_FILE]
"""
import os
import re
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(arguments):
    return subprocess.run(arguments, capture_output=True, text=True).stdout


def listed_packages():
    return run([os.path.join(TOP, "tools", "install-packages.sh"), "--list"]).split()


def installed():
    """Installed packages with their dependencies, what they provide, and those every Debian
    system has (essential or of required priority)."""
    depends, provides, base = {}, {}, set()
    fields = "${Package}\t${Status}\t${Essential}\t${Priority}\t${Depends}, ${Pre-Depends}\t${Provides}\n"
    for row in run(["dpkg-query", "-W", "-f=" + fields]).splitlines():
        package, status, essential, priority, needs, offers = (row.split("\t") + [""] * 6)[:6]
        if not status.endswith("installed") or "not-installed" in status or "config-files" in status:
            continue
        depends[package] = [
            [re.split(r"[\s(:]", choice.strip())[0] for choice in group.split("|")]
            for group in needs.split(",") if group.strip()]
        for offered in offers.split(","):
            if offered.strip():
                provides.setdefault(re.split(r"[\s(:]", offered.strip())[0], []).append(package)
        if essential == "yes" or priority == "required":
            base.add(package)
    return depends, provides, base


def brought(roots, depends, provides):
    """The packages that installing `roots` brings, through Depends and Pre-Depends."""
    seen, pending = set(), list(roots)
    while pending:
        name = pending.pop()
        candidates = [name] if name in depends else provides.get(name, [])
        for package in candidates:
            if package in seen:
                continue
            seen.add(package)
            for group in depends.get(package, []):
                present = [c for c in group if c in depends or c in provides]
                pending.extend(present[:1])
    return seen


def owner(path):
    for candidate in (path, os.path.realpath(path)):
        answer = run(["dpkg", "-S", candidate]).splitlines()
        if answer:
            return answer[0].split(":")[0].split(",")[0].strip()
    # Debian 12 knows some files under /lib, others under /usr/lib.
    for prefix, other in (("/usr/lib/", "/lib/"), ("/lib/", "/usr/lib/")):
        if path.startswith(prefix):
            answer = run(["dpkg", "-S", other + path[len(prefix):]]).splitlines()
            if answer:
                return answer[0].split(":")[0].strip()
    return None


def used_files(build, needs):
    files = {}
    for folder, _, names in os.walk(build):
        for name in names:
            path = os.path.join(folder, name)
            if not (name.endswith(".so") or os.access(path, os.X_OK)) or os.path.islink(path):
                continue
            with open(path, "rb") as handle:
                if handle.read(4) != b"\x7fELF":
                    continue
            for line in run(["ldd", path]).splitlines():
                match = re.search(r"=> (/\S+)", line)
                if match:
                    files.setdefault(match.group(1), "library of " + os.path.relpath(path, build))
    cache = os.path.join(build, "CMakeCache.txt")
    if os.path.exists(cache):
        for line in open(cache):
            match = re.match(r"CMAKE_(CXX_COMPILER|C_COMPILER|MAKE_PROGRAM|COMMAND):\w+=(/\S+)", line)
            if match:
                files.setdefault(match.group(2), "build tool")
    if needs and os.path.exists(needs):
        for line in open(needs):
            kind, _, what = line.strip().partition(" ")
            if kind == "python":
                path = run(["python3", "-c", "import %s; print(%s.__file__)" % (what, what)]).strip()
                if path:
                    files.setdefault(path, "Python module " + what + " of the tests")
            elif what:
                files.setdefault(what, kind + " of the tests")
    return files


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    build = sys.argv[1]
    needs = sys.argv[2] if len(sys.argv) > 2 else None
    depends, provides, base = installed()
    available = brought(listed_packages(), depends, provides) | brought(base, depends, provides)
    missing = {}
    for path, why in sorted(used_files(build, needs).items()):
        package = owner(path)
        if package and package not in available:
            missing.setdefault(package, []).append("%s (%s)" % (path, why))
    for package, uses in sorted(missing.items()):
        print("%s is used but not installed by tools/install-packages.sh:" % package)
        for use in uses[:3]:
            print("    " + use)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder above its own in the layer table of
README.md, or of a folder the table does not list.

The table under "## Layout" lists the code folders from the lowest layer to the highest; a folder
may include its own headers and those of the folders in earlier rows. An include cycle between
folders always has an include that runs upward, so it fails here too. Tests and benchmarks may
include anything and are not checked.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
ROW = re.compile(r"^\|\s*`([a-z/]+)/`\s*\|")
CHECKED_TOPS = ("framework", "declaration", "installer", "tools")


def layer_order(readme):
    text = readme.read_text(encoding="utf-8")
    section = text.split("\n## Layout\n", 1)[1].split("\n## ", 1)[0]
    folders = [m.group(1) for line in section.splitlines() if (m := ROW.match(line))]
    return [f for f in folders if f.split("/")[0] in CHECKED_TOPS]


def folder_of(path, folders):
    """The deepest listed folder that holds path, or None."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def main():
    top = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    folders = layer_order(top / "README.md")
    if not folders:
        print("README.md has no layer table under '## Layout'.")
        return 1
    rank = {folder: index for index, folder in enumerate(folders)}
    faults = []
    sources = sorted(path for name in CHECKED_TOPS for path in (top / name).glob("**/*"))
    for source in sources:
        if source.suffix not in (".h", ".cpp") or not source.is_file():
            continue
        relative = source.relative_to(top).as_posix()
        own = folder_of(relative.rsplit("/", 1)[0], folders)
        if own is None:
            faults.append(f"{relative}: its folder is not in README's layer table")
            continue
        for header in INCLUDE.findall(source.read_text(encoding="utf-8", errors="replace")):
            if header.split("/")[0] not in CHECKED_TOPS:
                continue
            target = folder_of(header.rsplit("/", 1)[0], folders)
            if target is None:
                faults.append(f"{relative}: includes {header}, whose folder is not in the table")
            elif rank[target] > rank[own]:
                faults.append(f"{relative}: {own} includes {header} of the higher layer {target}")
    for fault in faults:
        print(fault)
    print(f"{len(folders)} layers checked, {len(faults)} upward include(s).")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

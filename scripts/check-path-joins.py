#!/usr/bin/env python3
"""Checks that the product code of the given folders joins, cuts and closes paths only through
the path value (core/services/path.h): no separator glued on by hand, no parent cut at the last
backslash, no test of a closing backslash. A line that does this for something that is no path
(a registry key, a list's mark of a folder) says so with a comment holding "not a path join:"
and the reason, on the line itself or the line above it.

Usage: check-path-joins.py REPO FOLDER...
Prints each fault and exits non-zero when there is one."""
import os
import re
import subprocess
import sys

SOURCE = (".h", ".cpp", ".c")
# The value itself and its folder texts, and the self-extractor module, which stands apart from
# core's code.
EXEMPT_FILES = {"core/services/path.cpp", "core/services/folder_text.cpp"}
EXEMPT_FOLDERS = ("sfx/",)
MARKER = "not a path join:"

FAULTS = [
    (re.compile(r'\+\s*"\\\\'), 'a separator joined on by hand ("+ "\\...")'),
    (re.compile(r'"\\\\"\s*\+'), 'a separator joined on by hand (""\\" +")'),
    (re.compile(r"\+=?\s*'\\\\'"), "a separator joined on by hand (+ '\\')"),
    (re.compile(r"'\\\\'\s*\+"), "a separator joined on by hand ('\\' +)"),
    (re.compile(r"(find_last_of|rfind)\(\s*'\\\\'\s*\)"), "a parent cut at the last backslash"),
    (re.compile(r"back\(\)\s*[!=]=\s*'\\\\'"), "a test of a closing backslash"),
]


def is_product(path):
    parts = path.split("/")
    if "tests" in parts or "benchmark" in parts:
        return False
    return path not in EXEMPT_FILES and not path.startswith(EXEMPT_FOLDERS)


def sources(repo, folders):
    listed = subprocess.run(["git", "-C", repo, "ls-files", "--cached", "--others", "--exclude-standard", "--", *folders],
                            capture_output=True, text=True, check=True).stdout.split()
    return sorted(p for p in listed if p.endswith(SOURCE) and is_product(p) and os.path.exists(os.path.join(repo, p)))


def faults_in(path, lines):
    found = []
    for number, line in enumerate(lines, 1):
        if MARKER in line or (number > 1 and MARKER in lines[number - 2] and lines[number - 2].strip().startswith("//")):
            continue
        code = line.split("//", 1)[0] if line.lstrip().startswith("//") else line
        for pattern, reason in FAULTS:
            if pattern.search(code):
                found.append(f"{path}:{number}: {reason}: {line.strip()}")
                break
    return found


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[-2])
        return 2
    repo, folders = sys.argv[1], sys.argv[2:]
    missing = [f for f in folders if not os.path.isdir(os.path.join(repo, f))]
    if missing:
        print("no such folder: " + ", ".join(missing))
        return 2
    files = sources(repo, folders)
    faults = []
    for path in files:
        with open(os.path.join(repo, path), encoding="utf-8", errors="replace") as source:
            faults += faults_in(path, source.read().splitlines())
    for fault in faults:
        print(fault)
    if faults:
        print('Join paths through core::Path, core::joinedPathText or core/services/folder_text.h; '
              'for text that is no path, say so: // not a path join: <why>')
    print(f"path joins: {len(files)} files checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks that the product code of the given folders joins, cuts, closes and compares paths only
through the path value (core/services/path.h): no separator glued on by hand, no parent or name
cut at the last backslash, no test of a closing backslash, no path compared by hand. An
expression that does this for something that is no path (a registry key, a list's mark of a
folder) says so with a comment "not a path join: `<the expression>` <why>", on the line itself
or on the line above it; the marker exempts the expression it names, not the rest of the line,
and a marker that names no expression of its line is a fault of its own.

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
NAMED = re.compile(r"not a path join:\s*`([^`]+)`")

BACKSLASH = r"\\\\"  # a backslash as C++ source writes it: \\
CHAR = "'" + BACKSLASH + "'"
STRING_FROM = '"' + BACKSLASH  # a string literal that starts with a backslash
SHAPES = [
    (r"(?<![+=])\+(?!=)\s*" + STRING_FROM, 'a separator joined on by hand (+ "\\...")'),
    ('"' + BACKSLASH + r'"\s*\)?\s*\+(?!=)', 'a separator joined on by hand ("\\" +)'),
    (r"(?<![+=])\+(?!=)\s*" + CHAR, "a separator joined on by hand (+ '\\')"),
    (CHAR + r"\s*\+(?!=)", "a separator joined on by hand ('\\' +)"),
    (r"\+=\s*" + STRING_FROM, 'a separator joined on by hand (+= "\\...")'),
    (r"\+=\s*" + CHAR, "a separator joined on by hand (+= '\\')"),
    (r"\.append\(\s*" + STRING_FROM, 'a separator joined on by hand (.append("\\..."))'),
    (r"\.append\(\s*\d+\s*,\s*" + CHAR, "a separator joined on by hand (.append(1, '\\'))"),
    (r"(push_back|insert)\([^;]*" + CHAR + r"\s*\)", "a separator joined on by hand (push_back('\\'))"),
    # rfind(…, 0) asks how the text starts, which cuts nothing.
    (r"(find_last_of|rfind)\(\s*" + CHAR + r"(?!\s*,\s*0\s*\))", "a parent or name cut at the last backslash (rfind('\\'))"),
    (r'(find_last_of|rfind)\(\s*"[^"]*' + BACKSLASH + r'[^"]*"(?!\s*,\s*0\s*\))',
     'a parent or name cut at the last backslash (find_last_of("\\/"))'),
    (r"\.substr\(\s*[\w.>()-]+\.size\(\)\s*\+\s*1\s*[,)]", "a name cut after its folder's text (substr(folder.size() + 1))"),
    (r"back\(\)\s*[!=]=\s*" + CHAR, "a test of a closing backslash (back() == '\\')"),
    (r"ends_with\(\s*(" + CHAR + "|" + STRING_FROM + ")", "a test of a closing backslash (ends_with)"),
    (r"\b(strrchr|wcsrchr|_mbsrchr)\(", "a name cut at the last backslash (strrchr)"),
    (r"\b(_stricmp|_strnicmp|_mbsicmp|stricmp|strcasecmp)\(", "a path compared by hand (_stricmp)"),
    (r"\b(lstrcmpiA?|lstrcmpiW|CompareStringA?)\(", "a path compared by hand (lstrcmpi)"),
    (r"\bPath(Append|Combine|AddBackslash)[AW]?\(", "a path joined by the shell's helpers (PathAppend)"),
    (r"\bPath(RemoveFileSpec|FindFileName|StripPath|RemoveBackslash)[AW]?\(", "a path cut by the shell's helpers (PathFindFileName)"),
    (r"\b_?splitpath(_s)?\(", "a path cut by the C runtime (_splitpath)"),
]
FAULTS = [(re.compile(pattern), reason) for pattern, reason in SHAPES]


def is_product(path):
    parts = path.split("/")
    if "tests" in parts or "benchmark" in parts:
        return False
    return path not in EXEMPT_FILES and not path.startswith(EXEMPT_FOLDERS)


def sources(repo, folders):
    listed = subprocess.run(["git", "-C", repo, "ls-files", "--cached", "--others", "--exclude-standard", "--", *folders],
                            capture_output=True, text=True, check=True).stdout.split()
    return sorted(p for p in listed if p.endswith(SOURCE) and is_product(p) and os.path.exists(os.path.join(repo, p)))


def marker_of(lines, index):
    """The marker that covers line `index`: on the line itself, or a comment line above it."""
    line = lines[index]
    if MARKER in line:
        return line[line.index(MARKER):]
    above = lines[index - 1].strip() if index > 0 else ""
    if above.startswith("//") and MARKER in above:
        return above[above.index(MARKER):]
    return None


def code_of(line):
    """The line without its trailing comment; a whole comment line has no code."""
    if line.lstrip().startswith("//"):
        return ""
    cut = line.find("//")
    while cut != -1 and line[:cut].count('"') % 2 == 1:  # a "//" inside a string literal
        cut = line.find("//", cut + 2)
    return line if cut == -1 else line[:cut]


def faults_in(path, lines):
    found = []
    for index, line in enumerate(lines):
        code = code_of(line)
        marker = marker_of(lines, index)
        exempt = []
        if marker is not None and code.strip():
            named = NAMED.match(marker)
            if not named:
                found.append(f"{path}:{index + 1}: a marker that names no expression (write `the expression`): {line.strip()}")
            elif named.group(1) not in code:
                found.append(f"{path}:{index + 1}: the marker's `{named.group(1)}` is not on its line: {line.strip()}")
            else:
                at = code.index(named.group(1))
                exempt = [(at, at + len(named.group(1)))]
        matches = [m for pattern, _ in FAULTS for m in pattern.finditer(code)]
        if exempt and not any(exempt[0][0] <= m.start() and m.end() <= exempt[0][1] for m in matches):
            found.append(f"{path}:{index + 1}: the marker's expression joins nothing by hand: {line.strip()}")
        for pattern, reason in FAULTS:
            hits = [m for m in pattern.finditer(code)
                    if not any(start <= m.start() and m.end() <= end for start, end in exempt)]
            if hits:
                found.append(f"{path}:{index + 1}: {reason}: {line.strip()}")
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
        print('Join paths through core::Path (join, or / with a fixed name) or core/services/folder_text.h; '
              'for text that is no path, say so: // not a path join: `<the expression>` <why>')
    print(f"path joins: {len(files)} files checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

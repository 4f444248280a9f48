#!/usr/bin/env python3
"""Checks the project's includes against its layering: no include loop between files, no
folder including one above it (or another program's), and no benchmark including another
folder's code but through the shared benchmark support in tests/.
Prints each fault and exits non-zero when there is one."""
import os
import re
import sys

# Bottom to top; a folder may include its own code and the folders of a lower rank.
RANKS = [
    ["core"],
    ["forms"],
    ["controls"],
    ["imaging"],
    ["frontend/project"],
    ["frontend/packaging"],
    ["frontend/common"],
    ["wizardui"],
    ["frontend/mainwindow"],
    ["frontend/start"],
    ["frontend/windows"],
    ["frontend/preview"],
    ["frontend/program"],
    ["installer", "uninstaller", "setup"],
]
# The programs' own folders: none includes another's.
PROGRAMS = {"frontend": "frontend", "installer": "installer", "uninstaller": "uninstaller", "setup": "setup"}
APART = "sfx"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE = (".h", ".cpp", ".c", ".rc")


def room_of(path):
    """The layout folder a repository path belongs to, or None for files outside the layout."""
    for rank in RANKS:
        for room in rank:
            if path == room or path.startswith(room + "/"):
                return room
    if path.startswith(APART + "/"):
        return APART
    if path.startswith("tests/"):
        return "tests"
    return None


def rank_of(room):
    for number, rank in enumerate(RANKS):
        if room in rank:
            return number
    return None


def program_of(room):
    return PROGRAMS.get(room.split("/")[0])


def kind_of(path):
    """"product", "test" or "benchmark" by the subfolder a file lies in."""
    parts = path.split("/")
    if "benchmark" in parts:
        return "benchmark"
    if "tests" in parts:
        return "test"
    return "product"


def collect(repo):
    files = {}
    tracked = os.popen(f"git -C {repo} ls-files").read().split()
    for path in tracked:
        if path.endswith(SOURCE) and os.path.exists(os.path.join(repo, path)):
            with open(os.path.join(repo, path), encoding="utf-8", errors="replace") as source:
                files[path] = [name for name in INCLUDE.findall(source.read())]
    return files


def layering_faults(files):
    faults = []
    for path, includes in files.items():
        room, kind = room_of(path), kind_of(path)
        if room is None or room == "tests":
            continue
        for target in includes:
            if target not in files:
                continue  # generated or system headers
            target_room = room_of(target)
            if target_room is None or target_room == room:
                continue
            where = f"{path} includes {target}"
            if target_room == "tests":
                if kind == "product":
                    faults.append(f"{where}: product code includes test support")
                elif kind == "test" and target.startswith("tests/benchmark/"):
                    faults.append(f"{where}: a test includes the benchmarks' support")
                continue
            if room == APART or target_room == APART:
                # A header of core with no code beside it links nothing into the module.
                header_only = target.endswith(".h") and target[:-2] + ".cpp" not in files
                if not (room == APART and target_room == "core" and header_only):
                    faults.append(f"{where}: the self-extractor module links nothing of the rest")
                continue
            if kind == "benchmark":
                if rank_of(target_room) > rank_of(room) or program_of(target_room) not in (None, program_of(room)):
                    faults.append(f"{where}: a benchmark reaches another folder's code")
                elif "/benchmark/" in target:
                    faults.append(f"{where}: a benchmark includes another folder's benchmark")
                continue
            if kind == "test":
                continue  # a folder's tests may drive the programs above it end to end
            if rank_of(target_room) > rank_of(room):
                faults.append(f"{where}: {room} is below {target_room}")
            elif program_of(target_room) not in (None, program_of(room)):
                faults.append(f"{where}: one program's folder includes another's")
    return faults


def cycles(graph):
    """Every include loop once, as a list of nodes, found by depth-first search."""
    found, state, stack = [], {}, []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for target in sorted(graph.get(node, ())):
            if state.get(target) == "open":
                found.append(stack[stack.index(target):] + [target])
            elif target not in state:
                visit(target)
        stack.pop()
        state[node] = "done"

    sys.setrecursionlimit(100000)
    for node in sorted(graph):
        if node not in state:
            visit(node)
    return found


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    files = collect(repo)
    faults = layering_faults(files)
    file_graph = {path: [target for target in includes if target in files] for path, includes in files.items()}
    for loop in cycles(file_graph):
        faults.append("include loop: " + " -> ".join(loop))
    for fault in faults:
        print(fault)
    print(f"includes: {len(files)} files checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

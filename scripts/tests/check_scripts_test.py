#!/usr/bin/env python3
"""The lint scripts' own test: a planted instance of every shape a check names fails it; a clean
file and a rightly marked one pass."""
import importlib.util
import os
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))


def load(name):
    spec = importlib.util.spec_from_file_location(name.replace("-", "_"), os.path.join(HERE, "..", name + ".py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


joins = load("check-path-joins")
includes = load("check-includes")

# Joins, cuts, tests and compares of every shape, each planted alone: the check reads what the
# code does with a separator, not how it is spelled.
PLANTED = {
    "plus a separator": ['std::string p = folder + "\\\\" + name;'],
    "a grouped separator": ['std::string p = base + (base.empty() ? "" : "\\\\") + name;'],
    "a character after": ["std::string p = folder + '\\\\';"],
    "a character before": ["std::string p = '\\\\' + name;"],
    "a name glued on": ['std::string p = folder + "\\\\app.exe";'],
    "a folder's text glued on": ['std::string p = "files\\\\" + name;'],
    "plus equals": ['folder += "\\\\";'],
    "append": ['folder.append("\\\\");'],
    "append a count": ["folder.append(1, '\\\\');"],
    "push_back": ["folder.push_back('\\\\');"],
    "a string of it": ["const std::string separator(1, '\\\\');", "return std::string(1, '\\\\');"],
    "a stream": ['out << folder << "\\\\" << name;'],
    "std::format pattern": ['return std::format("{}\\\\{}", folder, name);'],
    "std::format argument": ['return std::format("{}{}{}", folder, "\\\\", name);'],
    "printf pattern": ['snprintf(buffer, sizeof buffer, "%s\\\\%s", folder, name);'],
    "strcat": ['strcat(buffer, "\\\\");'],
    "a named separator": ["constexpr char kSeparator = '\\\\';", "return folder + kSeparator + name;"],
    "a named separator text": ['constexpr std::string_view kSep = "\\\\";', "folder.append(kSep);"],
    "over two lines": ["return folder +", '       "\\\\" + name;'],
    "rfind": ["const auto cut = path.rfind('\\\\');"],
    "find": ["const auto cut = path.find('\\\\');"],
    "find_last_of": ['const auto cut = path.find_last_of("\\\\/");'],
    "find a named separator": ["constexpr char kSep = '\\\\';", "const auto cut = path.find(kSep);"],
    "strrchr": ["const char* name = strrchr(path, '\\\\');"],
    "count": ["const auto depth = std::count(path.begin(), path.end(), '\\\\');"],
    "replace": ["std::replace(path.begin(), path.end(), '/', '\\\\');"],
    "back()": ["if (path.back() == '\\\\') path.pop_back();"],
    "last by index": ["if (path[path.size() - 1] == '\\\\') path.pop_back();"],
    "first by index": ["if (path[0] == '\\\\') return false;"],
    "ends_with": ['if (path.ends_with("\\\\")) path.pop_back();'],
    "a name after its folder": ["const std::string name = folder.substr(packageRoot.size() + 1);"],
    "_stricmp": ["if (_stricmp(a.c_str(), b.c_str()) == 0) return;"],
    "lstrcmpi": ["if (lstrcmpiA(a.c_str(), b.c_str()) == 0) return;"],
    "CompareString": ["return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a, -1, b, -1) == CSTR_EQUAL;"],
    "case folded by hand": ["return std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return tolower(x) == tolower(y); });"],
    "case folded texts": ["if (caseFolded(a) == caseFolded(b)) return true;"],
    "PathAppend": ["PathAppendA(buffer, name);"],
    "PathCchCombine": ["PathCchCombine(buffer, MAX_PATH, folder, name);"],
    "PathRemoveFileSpec": ["PathRemoveFileSpecA(buffer);"],
    "_splitpath": ["_splitpath(path, drive, folder, name, ext);"],
    "a Windows folder that looks like a key": ['return windows + "\\\\System\\\\" + name;'],
    "a separator in a variable": ['std::string separator = "\\\\";', "return folder + separator + name;"],
    "a separator assigned later": ["separator = '\\\\';", "folder += separator;"],
    "a string built in braces": ['return std::string{folder, "\\\\", name};'],
    "a join built in braces": ['return {folder + "\\\\" + name};'],
    "a slash joined": ['return folder + "/" + name;'],
    "a slash character": ["return folder + '/' + name;"],
    "a folder closed by a slash": ['return "files/" + name;'],
    "a name after a slash": ['return folder + "/setup.exe";'],
    "a slash in a variable": ['const std::string slash = "/";', "return folder + slash + name;"],
    "std::filesystem::path": ["const std::filesystem::path file(text);"],
    "fs::path": ["return (fs::path(folder) / name).string();"],
    "parent_path": ["return file.parent_path().string();"],
    "filename": ["return entry.path().filename().string();"],
    "a directory entry joined": ["return entry.path() / name;"],
    "a name appended with /=": ['file /= "setup.exe";'],
    "_strcmpi": ["if (_strcmpi(a.c_str(), b.c_str()) == 0) return;"],
    "wcsicmp": ["if (wcsicmp(a, b) == 0) return;"],
    "_wcsicmp": ["if (_wcsicmp(a, b) == 0) return;"],
    "_wcsnicmp": ["if (_wcsnicmp(a, b, 3) == 0) return;"],
    "StrCmpIA": ["if (StrCmpIA(a, b) == 0) return;"],
    "StrCmpIW": ["if (StrCmpIW(a, b) == 0) return;"],
    "StrCmpNIA": ["if (StrCmpNIA(a, b, 3) == 0) return;"],
    "StrCmpICW": ["if (StrCmpICW(a, b) == 0) return;"],
}


class PathJoins(unittest.TestCase):
    def faults(self, *lines):
        return joins.faults_in("x.cpp", list(lines))

    def test_each_planted_shape_is_one_fault(self):
        for shape, lines in PLANTED.items():
            with self.subTest(shape=shape):
                self.assertEqual(len(self.faults(*lines)), 1, lines)

    def test_clean_code_passes(self):
        clean = [
            'const auto file = folder->join(entry);',
            'if (path.rfind("\\\\\\\\", 0) == 0) return;  // asks how the text starts',
            'if (path.starts_with("\\\\\\\\")) return;',
            "text += 'x';",
            'std::string url = "https://" + host;',
            'const std::string key = "Software\\\\Velmora\\\\" + name;',
            'const std::string key = "SOFTWARE\\\\Microsoft\\\\Windows\\\\" + name;',
            'return iconText(folder, shell32, "\\\\shell32.dll") + ",67";',
            "if (c == '\\\\') ++separators;",
            'const std::string key = "SYSTEM\\\\CurrentControlSet\\\\Services\\\\" + name;',
            'const std::string key = "\\\\Software\\\\" + appName;',
            'if (argument == "/quiet") return true;',
            'return refuse(token, "cannot stand with /" + other);',
            'return "/dir:" + folder;',
            'const std::string mime = "image/" + kind;',
            'std::string page = "https://example.com/" + name;',
            'return std::to_string(done) + "/" + std::to_string(count) + " packages";',
            "if (argument[0] == '/') return parseSwitch(argument);",
            "const auto at = text.find('/');",
            'const std::optional<core::Path> file = *folder / "setup.exe";',
            "const int half = total / 2;",
            'constexpr std::string_view kFolder = "\\\\FILES\\\\";',
            "const size_t start = at + kFolder.size();",
            "constexpr char kSwitchMark = '/';",
            "if (argument.front() == kSwitchMark) return argument.find(kSwitchMark, 1);",
            'const std::string text{"\\\\"};',

            'if (lower(a) < lower(b)) return true;',
            "// a comment may say folder + \"\\\\\" + name",
            "/* or folder + '\\\\' */",
        ]
        self.assertEqual(self.faults(*clean), [])

    def test_a_marker_exempts_the_expression_it_names_on_its_line_or_below_it(self):
        self.assertEqual(self.faults("if (key.back() == '\\\\') {  // not a path join: `key.back() == '\\\\'` a key"), [])
        self.assertEqual(self.faults("// not a path join: `key + \"\\\\\" + name` a registry key",
                                     'return key + "\\\\" + name;'), [])

    def test_a_marker_that_names_no_expression_of_its_line_fails(self):
        cases = {
            "no expression": ["if (key.back() == '\\\\') {  // not a path join: a registry key"],
            "not on the line": ["// not a path join: `other + \"\\\\\"` a key", 'return key + "\\\\" + name;'],
            "joins nothing": ["// not a path join: `key.size()` a key", "return key.size();"],
        }
        for case, lines in cases.items():
            with self.subTest(case=case):
                self.assertTrue(self.faults(*lines))

    def test_a_marker_exempts_only_its_expression(self):
        line = 'return key + "\\\\" + name + folder.append("\\\\");  // not a path join: `key + "\\\\" + name` a key'
        found = self.faults(line)
        self.assertEqual(len(found), 1)
        self.assertIn("append", found[0])


class Includes(unittest.TestCase):
    def test_layering_faults(self):
        cases = [
            ({"core/a.cpp": ["installer/b.h"], "installer/b.h": []}, "is below"),
            ({"installer/a.cpp": ["uninstaller/b.h"], "uninstaller/b.h": []}, "another's"),
            ({"core/a.cpp": ["tests/support/x.h"], "tests/support/x.h": []}, "test support"),
            ({"sfx/a.cpp": ["core/services/path.h"], "core/services/path.h": [], "core/services/path.cpp": []},
             "self-extractor"),
            ({"installer/benchmark/a.cpp": ["uninstaller/b.h"], "uninstaller/b.h": []}, "benchmark"),
        ]
        for files, fault in cases:
            with self.subTest(files=files):
                found = includes.layering_faults(files)
                self.assertEqual(len(found), 1)
                self.assertIn(fault, found[0])

    def test_a_layered_tree_passes(self):
        files = {
            "installer/a.cpp": ["core/services/path.h", "wizardui/page.h"],
            "wizardui/page.h": ["forms/form.h"],
            "forms/form.h": ["core/services/path.h"],
            "core/services/path.h": [],
            "installer/tests/a_test.cpp": ["uninstaller/b.h", "tests/support/x.h"],
            "uninstaller/b.h": [],
            "tests/support/x.h": [],
        }
        self.assertEqual(includes.layering_faults(files), [])

    def test_an_include_loop_is_found(self):
        self.assertEqual(includes.cycles({"a.h": ["b.h"], "b.h": ["a.h"], "c.h": ["a.h"]}), [["a.h", "b.h", "a.h"]])
        self.assertEqual(includes.cycles({"a.h": ["b.h"], "b.h": []}), [])


if __name__ == "__main__":
    unittest.main()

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

# One planted line for each shape of the path-join check, in the order of its list.
PLANTED = [
    'std::string p = folder + "\\\\" + name;',
    'std::string p = base + (base.empty() ? "" : "\\\\") + name;',
    "std::string p = folder + '\\\\';",
    "std::string p = '\\\\' + name;",
    'folder += "\\\\";',
    "folder += '\\\\';",
    'folder.append("\\\\");',
    "folder.append(1, '\\\\');",
    "folder.push_back('\\\\');",
    "const auto cut = path.rfind('\\\\');",
    'const auto cut = path.find_last_of("\\\\/");',
    "const std::string name = folder.substr(packageRoot.size() + 1);",
    "if (path.back() == '\\\\') path.pop_back();",
    'if (path.ends_with("\\\\")) path.pop_back();',
    "const char* name = strrchr(path, '\\\\');",
    "if (_stricmp(a.c_str(), b.c_str()) == 0) return;",
    "if (lstrcmpiA(a.c_str(), b.c_str()) == 0) return;",
    "PathAppendA(buffer, name);",
    "PathRemoveFileSpecA(buffer);",
    "_splitpath(path, drive, folder, name, ext);",
]


class PathJoins(unittest.TestCase):
    def faults(self, *lines):
        return joins.faults_in("x.cpp", list(lines))

    def test_every_named_shape_is_planted_once(self):
        self.assertEqual(len(PLANTED), len(joins.FAULTS))
        for line, (pattern, _) in zip(PLANTED, joins.FAULTS):
            self.assertTrue(pattern.search(line), f"{pattern.pattern} misses its planted line {line}")

    def test_a_planted_instance_of_each_shape_fails(self):
        for line in PLANTED:
            with self.subTest(line=line):
                self.assertEqual(len(self.faults(line)), 1)

    def test_clean_code_passes(self):
        clean = [
            'const auto file = folder->join(entry);',
            'if (path.rfind("\\\\\\\\", 0) == 0) return;  // asks how the text starts',
            "text += 'x';",
            'std::string url = "https://" + host;',
            "// a comment may say folder + \"\\\\\" + name",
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

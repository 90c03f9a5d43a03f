#!/usr/bin/env python3
"""The unity batches of the test programs: sources that define one file-scope name from different files never
share a batch; a name from a header both include is one definition; batches keep their size and their program."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "unity-groups.py"


class UnityGroups(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="unity-groups-")
        self.tests = pathlib.Path(self.folder.name) / "tests"
        self.tests.mkdir()

    def tearDown(self):
        self.folder.cleanup()

    def groups(self, batch, sources):
        """sources: (program, name, text); answers {name: group}."""
        lines = []
        for program, name, text in sources:
            path = self.tests / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
            lines.append(f"{program}\t{path}")
        listing = self.tests / "in.txt"
        listing.write_text("\n".join(lines) + "\n")
        out = self.tests / "out.txt"
        subprocess.run([sys.executable, str(SCRIPT), str(batch), str(listing), str(out)], check=True)
        answer = {}
        for line in out.read_text().splitlines():
            path, group = line.split("\t")
            answer[pathlib.Path(path).relative_to(self.tests).as_posix()] = group
        return answer

    def test_a_name_defined_twice_parts_the_sources(self):
        cases = [
            ("constant", "constexpr double kTol = 1e-12;\n"),
            ("second of two constants", "constexpr int kWidth = 160, kHeight = 120;\n"),
            ("function", "Lineal2D kHeight(double x, double y)\n{\n}\n"),
            ("type", "class kHeight : public MLine {\n};\n"),
            ("alias", "using kHeight = std::vector<int>;\n"),
        ]
        for what, text in cases:
            with self.subTest(what):
                found = self.groups(8, [("p", "a/A.cpp", "namespace {\n" + text.replace("kTol", "kHeight") + "}\n"),
                                        ("p", "b/B.cpp", "namespace {\nconstexpr int kHeight = 1;\n}\n")])
                self.assertNotEqual(found["a/A.cpp"], found["b/B.cpp"], found)

    def test_names_from_a_header_both_include_are_one_definition(self):
        header = ("p", "support/Shared.h", "#pragma once\nconstexpr double kTol = 1e-12;\n")
        found = self.groups(8, [header,
                                ("p", "a/A.cpp", '#include "tests/support/Shared.h"\nvoid Use();\n'),
                                ("p", "b/B.cpp", '#include "tests/support/Shared.h"\n')])
        self.assertEqual(found["a/A.cpp"], found["b/B.cpp"])
        # A name of its own that a header of the other defines parts them.
        found = self.groups(8, [header,
                                ("p", "a/A.cpp", "constexpr double kTol = 1e-9;\n"),
                                ("p", "b/B.cpp", '#include "tests/support/Shared.h"\n')])
        self.assertNotEqual(found["a/A.cpp"], found["b/B.cpp"])

    def test_a_using_directive_or_a_wrapper_header_keeps_a_source_on_its_own(self):
        wrapper = self.tests.parent / "geometry2d" / "scene" / "PointArray2dOI.h"
        wrapper.parent.mkdir(parents=True)
        wrapper.write_text("#pragma once\n")
        found = self.groups(8, [("p", "support/Fakes.h", '#pragma once\n#include "geometry2d/scene/PointArray2dOI.h"\n'),
                                ("p", "a/A.cpp", '#include "tests/support/Fakes.h"\n'),
                                ("p", "d/D.cpp", "using namespace ZQ;\n"),
                                ("p", "b/B.cpp", ""), ("p", "c/C.cpp", "")])
        self.assertNotIn("a/A.cpp", found)
        self.assertNotIn("d/D.cpp", found)
        self.assertEqual(found["b/B.cpp"], found["c/C.cpp"])

    def test_batches_keep_their_size_and_their_program(self):
        sources = [("p", f"p/S{i}.cpp", f"int Helper{i}();\n") for i in range(5)]
        sources += [("q", f"q/S{i}.cpp", "") for i in range(2)]
        found = self.groups(2, sources)
        self.assertEqual([found[f"p/S{i}.cpp"] for i in range(5)], ["p_0", "p_0", "p_1", "p_1", "p_2"])
        self.assertEqual([found[f"q/S{i}.cpp"] for i in range(2)], ["q_0", "q_0"])


if __name__ == "__main__":
    unittest.main()

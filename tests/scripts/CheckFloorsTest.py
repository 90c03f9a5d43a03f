#!/usr/bin/env python3
"""The floor check itself: it passes on the source tree as it stands and fails on an include planted upward.

Each case works on a copy of the deliverables that have floors, in a temporary folder."""
import importlib.util
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE_ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = SOURCE_ROOT / "scripts" / "check-floors.py"


def floor_table():
    spec = importlib.util.spec_from_file_location("check_floors", CHECK)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.FLOORS


class CheckFloors(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="check-floors-")
        self.root = pathlib.Path(self.folder.name)
        for deliverable in floor_table():
            shutil.copytree(SOURCE_ROOT / deliverable, self.root / deliverable)

    def tearDown(self):
        self.folder.cleanup()

    def run_check(self):
        return subprocess.run([sys.executable, str(CHECK), str(self.root)], capture_output=True, text=True)

    def plant(self, rel, line):
        source = self.root / rel
        source.parent.mkdir(parents=True, exist_ok=True)
        text = source.read_text() if source.exists() else "#pragma once\n"
        source.write_text(text + line + "\n")
        return text.count("\n") + 1

    def test_tree_as_it_stands_passes(self):
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "")

    def test_include_from_a_floor_above_fails_and_names_the_line(self):
        line = self.plant("geometry2d/base/RangeR12D.h", '#include "geometry2d/strips/MLineStrip.h"')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn(f"geometry2d/base/RangeR12D.h:{line}: includes geometry2d/strips/MLineStrip.h from a floor "
                      "above (base < strips)", result.stdout)
        self.assertEqual(len(result.stdout.splitlines()), 1)

    def test_each_upward_include_is_reported_however_it_is_spaced(self):
        self.plant("geometry2d/primitives/MLine.cpp", '  #  include "geometry2d/regions/Set1D.h"')
        self.plant("geometry2d/module/Plexim.cpp", '#include\t"geometry2d/primitives/Point2D.h"')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertEqual(len(result.stdout.splitlines()), 2, result.stdout)

    def test_includes_down_across_and_outside_the_deliverable_pass(self):
        self.plant("geometry2d/regions/Set1D.cpp", '#include "geometry2d/base/QVPair.h"')
        self.plant("geometry2d/regions/Set1D.cpp", '#include "geometry2d/regions/Place.h"')
        self.plant("geometry2d/base/QVPair.h", '#include "platform/afx/CObject.h"')
        self.plant("geometry2d/base/QVPair.h", '// #include "geometry2d/strips/MLineStrip.h" (a comment)')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_source_outside_every_floor_fails(self):
        self.plant("geometry2d/misc/Stray.h", "")
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("geometry2d/misc/Stray.h: not in a floor of geometry2d", result.stdout)


if __name__ == "__main__":
    unittest.main()

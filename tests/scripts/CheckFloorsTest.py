#!/usr/bin/env python3
"""The floor check itself: it passes on the source tree as it stands and fails on an include planted upward,
between the tree's units and between the floors inside a deliverable.

The cases share one copy of the tree's sources in a temporary folder; each gives back what it planted."""
import importlib.util
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE_ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = SOURCE_ROOT / "scripts" / "check-floors.py"


def load_check():
    spec = importlib.util.spec_from_file_location("check_floors", CHECK)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class CheckFloors(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="check-floors-")
        cls.root = pathlib.Path(cls.folder.name)
        for rel, source in load_check().sources(SOURCE_ROOT):
            (cls.root / rel).parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(source, cls.root / rel)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def setUp(self):
        self.check = load_check()
        self.planted = {}

    def tearDown(self):
        for source, text in self.planted.items():
            if text is None:
                source.unlink()
            else:
                source.write_text(text)

    def run_check(self):
        return subprocess.run([sys.executable, str(CHECK), str(self.root)], capture_output=True, text=True)

    def plant(self, rel, line):
        source = self.root / rel
        source.parent.mkdir(parents=True, exist_ok=True)
        text = source.read_text() if source.exists() else None
        self.planted.setdefault(source, text)
        text = text if text is not None else "#pragma once\n"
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
        self.plant("extras/Stray.cpp", "")
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("geometry2d/misc/Stray.h: not in a floor of geometry2d", result.stdout)
        self.assertIn("extras/Stray.cpp: not in a floor of the tree", result.stdout)
        self.assertEqual(len(result.stdout.splitlines()), 2, result.stdout)

    def test_include_from_a_unit_above_fails_and_names_the_line(self):
        line = self.plant("siblings/wqcore32/Dictionary.h", '#include "mesher/base/MeshEdge.h"')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn(f"siblings/wqcore32/Dictionary.h:{line}: includes mesher/base/MeshEdge.h from a floor above "
                      "(siblings/wqcore32 < mesher)", result.stdout)
        self.assertEqual(len(result.stdout.splitlines()), 1, result.stdout)

    def test_units_are_told_apart_by_their_longest_folder(self):
        # Upward: the platform's bottom library names a generated header of the type library (present only in a
        # build folder), and the type library the control above it; beside: two model modules on one floor.
        self.plant("platform/win/Registry.cpp", '#include "control/typelib/SolvixLib.h"')
        self.plant("control/typelib/TypeLibInfo.h", '#include "control/core/Control.h"')
        self.plant("siblings/wqsolid32/Stray.h", '#include "siblings/wqxchg32/Stray.h"')
        self.plant("siblings/StartRecord.h", '#include "siblings/wqmodel32/Stray.h"')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("(platform/win < control/typelib)", result.stdout)
        self.assertIn("(control/typelib < control)", result.stdout)
        self.assertIn("(siblings/wqsolid32 and siblings/wqxchg32 share a floor)", result.stdout)
        self.assertIn("(siblings < siblings/wqmodel32)", result.stdout)
        self.assertEqual(len(result.stdout.splitlines()), 4, result.stdout)

    def test_units_include_the_floors_below_and_tests_include_everything(self):
        self.plant("mesher/base/MeshEdge.h", '#include "siblings/wqmodel32/Stray.h"')
        self.plant("control/core/Control.h", '#include "control/typelib/SolvixLib.h"')
        self.plant("tests/mesher/Stray.cpp", '#include "converter/ModelConverter.h"')
        self.plant("bench/Stray.cpp", '#include "tests/support/Loops2D.h"')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_deliverable_floor_can_hold_the_sources_of_its_own_folder(self):
        # A deliverable of its own floor in the tree, whose ground is its folder itself.
        self.check.TREE_FLOOR["kit"] = self.check.TREE_FLOOR["mesher"]
        self.check.FLOORS["kit"] = [".", "kinds", "top"]
        self.plant("kit/Cell.h", '#include "geometry2d/primitives/Point2D.h"')
        self.plant("kit/kinds/Sweep.h", '#include "kit/Cell.h"')
        self.plant("kit/top/Manager.h", '#include "kit/kinds/Sweep.h"\n#include "kit/Cell.h"')
        self.plant("kit/kinds/Stray.h", '#include "kit/top/Manager.h"')
        self.plant("kit/Stray.h", '#include "kit/kinds/Sweep.h"')
        found = [f for f in self.check.violations(self.root) if f.startswith("kit/")]
        self.assertEqual(found, ["kit/Stray.h:2: includes kit/kinds/Sweep.h from a floor above (. < kinds)",
                                 "kit/kinds/Stray.h:2: includes kit/top/Manager.h from a floor above (kinds < top)"])


if __name__ == "__main__":
    unittest.main()

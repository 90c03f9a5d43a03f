#!/usr/bin/env python3
"""`make install-check` refuses a sanitizer preset at once, naming the presets to use, and builds nothing; any
other preset goes on to the build. The Makefile runs in a folder of its own, where a build would fail at its
first step, so that a check that let the preset through could not start the real build."""
import os
import pathlib
import shutil
import subprocess
import tempfile
import unittest

MAKEFILE = pathlib.Path(__file__).resolve().parents[2] / "Makefile"
# Run under `make test PRESET=dev`, the outer make hands its command-line variables down through the environment;
# the make under test must see only the arguments each case gives it.
MAKE_ENVIRONMENT = {name: value for name, value in os.environ.items()
                    if name not in ("MAKEFLAGS", "MFLAGS", "MAKEOVERRIDES", "MAKELEVEL", "PRESET", "JOBS")}


class InstallCheck(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="install-check-")
        shutil.copy(MAKEFILE, pathlib.Path(self.folder.name) / "Makefile")

    def tearDown(self):
        self.folder.cleanup()

    def make(self, *arguments):
        return subprocess.run(["make", "--no-print-directory", "install-check", *arguments], cwd=self.folder.name,
                              env=MAKE_ENVIRONMENT, capture_output=True, text=True)

    def test_the_sanitizer_preset_is_refused_before_any_build(self):
        for arguments in ((), ("PRESET=ci",)):
            with self.subTest(arguments=arguments):
                run = self.make(*arguments)
                self.assertEqual(run.returncode, 2)
                self.assertEqual(run.stdout, "")
                self.assertEqual(run.stderr.splitlines()[0],
                                 "make install-check: the preset ci builds with the sanitizer, which a program of "
                                 "another project does not link; use PRESET=dev or PRESET=release")
                self.assertNotIn("install-deps", run.stderr)

    def test_other_presets_go_on_to_the_build(self):
        for preset in ("dev", "release"):
            with self.subTest(preset=preset):
                run = self.make(f"PRESET={preset}")
                self.assertNotEqual(run.returncode, 0)
                self.assertNotIn("builds with the sanitizer", run.stderr)
                self.assertIn("scripts/install-deps.sh", run.stdout + run.stderr)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""The search path check itself: which entries it allows, and that it finds them in programs and libraries of
both kinds of search path (RPATH and RUNPATH), made here with the compiler the build uses ($CXX)."""
import importlib.util
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-runpaths.py"


def load_check():
    spec = importlib.util.spec_from_file_location("check_runpaths", CHECK)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class RunPaths(unittest.TestCase):
    def test_entries(self):
        check = load_check()
        library_folders = {"/b/dev/bin"}
        cases = [
            ("$ORIGIN", True),
            ("${ORIGIN}", True),
            ("$ORIGIN/../lib", True),
            ("/b/dev/bin", True),
            ("/b/dev/bin/", True),
            ("", False),
            (".", False),
            ("lib", False),
            ("./bin", False),
            ("$ORIGINAL", False),
            ("$LIB", False),
            ("/usr/local/lib", False),
            ("/b/dev", False),
        ]
        for entry, allowed in cases:
            with self.subTest(entry=entry):
                self.assertEqual(check.entry_fault(entry, library_folders) is None, allowed)

    def test_programs_and_libraries_with_a_bad_entry_are_named(self):
        with tempfile.TemporaryDirectory(prefix="check-runpaths-") as folder:
            root = pathlib.Path(folder)
            source = root / "f.cpp"
            source.write_text("int f() { return 1; }\n")
            (root / "main.cpp").write_text("int main() { return 0; }\n")
            (root / "notes.txt").write_text("no program\n")
            compiler = os.environ.get("CXX", "c++")

            def build(name, rpath, *options):
                subprocess.run([compiler, *options, "-o", str(root / name), f"-Wl,-rpath,{rpath}"], check=True)

            build("libgood.so", "$ORIGIN:$ORIGIN/../lib", "-shared", "-fPIC", str(source))
            build("libpadded.so", "/b/dev/bin:", "-shared", "-fPIC", str(source))
            build("program", "lib", "-Wl,--disable-new-dtags", str(root / "main.cpp"))
            subprocess.run([compiler, "-c", "-fPIC", "-o", str(root / "f.o"), str(source)], check=True)
            (root / "libgood.so.1").symlink_to("libpadded.so")

            run = subprocess.run([sys.executable, str(CHECK), folder, "--library-folder", "/b/dev/bin"],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 1, run.stderr)
            self.assertEqual(run.stdout.splitlines(), [
                f"{root}/libpadded.so: RUNPATH [/b/dev/bin:] holds an empty entry (the current folder)",
                f"{root}/program: RPATH [lib] holds the relative entry 'lib'",
            ])

            (root / "libpadded.so").unlink()
            (root / "program").unlink()
            run = subprocess.run([sys.executable, str(CHECK), folder], capture_output=True, text=True)
            self.assertEqual((run.returncode, run.stdout), (0, ""), run.stderr)

    def test_a_folder_without_programs_fails(self):
        with tempfile.TemporaryDirectory(prefix="check-runpaths-") as folder:
            run = subprocess.run([sys.executable, str(CHECK), folder], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertEqual(run.stdout, f"{folder}: holds no program or shared library to check\n")


if __name__ == "__main__":
    unittest.main()

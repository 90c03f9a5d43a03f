#!/usr/bin/env python3
"""Fails when a program or library below a folder would look for libraries in the folder it is run in.

Every entry of a search path (RPATH or RUNPATH) must be $ORIGIN-relative (`$ORIGIN`, `$ORIGIN/../lib`), or one of
the folders given with --library-folder (the build tree's own library folder). An empty entry is the current
folder to the loader and a relative one lies below it, and both are searched before the system's folders: a file
named like a library the program needs (`libpugixml.so.1`) in a folder of models received from someone else would
be loaded and run. Any other absolute folder is refused too, as it is no folder of the build's.

    scripts/check-runpaths.py build/dev --library-folder build/dev/bin
    scripts/check-runpaths.py <install prefix>

Every file below the folder that is an ELF program or shared library is read with `readelf -d`; a file that
holds none is a failure too, so that a check pointed at the wrong folder does not pass."""
import argparse
import os
import pathlib
import re
import stat
import subprocess
import sys

ELF_MAGIC = b"\x7fELF"
# e_type of an executable and of a shared object (a position-independent program is one too).
ELF_LINKED_TYPES = (2, 3)
ORIGIN_ENTRY = re.compile(r"\$(ORIGIN|\{ORIGIN\})(/.*)?")
SEARCH_PATH_LINE = re.compile(r"\((RPATH|RUNPATH)\)\s+Library (?:rpath|runpath): \[(.*)\]")


def entry_fault(entry, library_folders):
    """Why a search path entry is refused, or None when it is allowed."""
    if ORIGIN_ENTRY.fullmatch(entry):
        return None
    if entry == "":
        return "an empty entry (the current folder)"
    if not os.path.isabs(entry):
        return f"the relative entry '{entry}'"
    if os.path.normpath(entry) in library_folders:
        return None
    return f"'{entry}', no library folder of the build"


def is_linked_elf(path):
    """Whether the file is an ELF program or shared library (not an object file or anything else)."""
    try:
        with open(path, "rb") as file:
            header = file.read(18)
    except OSError:
        return False
    if len(header) < 18 or not header.startswith(ELF_MAGIC):
        return False
    byteorder = "little" if header[5] == 1 else "big"
    return int.from_bytes(header[16:18], byteorder) in ELF_LINKED_TYPES


def search_paths(path):
    """The (kind, value) of each RPATH and RUNPATH of the file."""
    dynamic = subprocess.run(["readelf", "-d", "-W", str(path)], capture_output=True, text=True, check=True)
    return SEARCH_PATH_LINE.findall(dynamic.stdout)


def linked_files(folder):
    """The ELF programs and shared libraries below the folder. Only regular files are read: a link is counted
    where it leads, and opening a pipe would wait for a writer."""
    for root, _, names in os.walk(folder):
        for name in sorted(names):
            path = pathlib.Path(root) / name
            if stat.S_ISREG(path.lstat().st_mode) and is_linked_elf(path):
                yield path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", help="the build folder or install prefix whose programs and libraries to check")
    parser.add_argument("--library-folder", action="append", default=[],
                        help="an absolute folder a search path may name (the build tree's own library folder)")
    args = parser.parse_args()
    library_folders = {os.path.normpath(os.path.abspath(folder)) for folder in args.library_folder}

    checked = 0
    faults = []
    for path in linked_files(args.folder):
        checked += 1
        for kind, value in search_paths(path):
            # One report per kind of fault: a padded path holds the same empty entry many times.
            for fault in dict.fromkeys(entry_fault(entry, library_folders) for entry in value.split(":")):
                if fault:
                    faults.append(f"{path}: {kind} [{value}] holds {fault}")
    for fault in faults:
        print(fault)
    if checked == 0:
        print(f"{args.folder}: holds no program or shared library to check")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

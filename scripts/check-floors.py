#!/usr/bin/env python3
"""Fails when a source includes a header from a floor above its own, or from another unit on its own floor.

Two tables, each written once, here; docs/layout-and-floors.md repeats them in words.

TREE is the floor order of the whole tree, bottom first. Its units are the top folders, and, where a top folder
holds several libraries, its library folders (`platform/win`, `siblings/wqcore32`, `control/typelib`, and the
window layer's `platform/afx/wnd`, `platform/afx/dlg` and `platform/afx/ole`, which draw through `platform/gdi`);
a source belongs to the unit with the longest matching folder, so `siblings` is the helpers at the siblings' root
and `control` the control above its type library. A unit includes its own headers and those of units on floors below
it; units that share a floor know nothing of each other. Generated headers count where their path puts them
(`control/typelib/SolvixLib.h` is the type library's, though it is written into the build folder).

FLOORS is the floor order inside a deliverable, bottom first: a source in one of its folders includes only its own
floor and the floors below. "." names the floor of the sources directly in the deliverable's folder."""
import pathlib
import re
import sys

TREE = [
    ["platform/win"],
    ["platform/afx", "platform/com", "platform/xml"],
    ["platform/gdi"],
    ["platform/afx/wnd"],
    ["platform/afx/dlg"],
    ["platform/afx/ole"],
    ["generation", "control/typelib"],
    ["siblings/wqcore32"],
    ["siblings", "shared", "dialogs"],
    ["geometry2d"],
    ["geometry2d_legacy", "siblings/wqalgebra32"],
    ["siblings/wqorb32"],
    ["siblings/wqmeshlib32", "siblings/wqshapes32"],
    ["siblings/wqmodel32"],
    ["siblings/wqmodelx32", "siblings/wqscene32", "siblings/wqsolid32", "siblings/wqxchg32"],
    ["siblings/wqrender32"],
    ["siblings/wqhost32"],
    ["mesher"],
    ["converter", "samples"],
    ["control"],
    ["tests"],
    ["bench", "fuzz"],
]

FLOORS = {
    "geometry2d": ["base", "module", "primitives", "strips", "regions", "networks", "scene"],
    "mesher": ["base", "sweep", "revolve", "pipe", "curves", "brep", "manager"],
    "control": ["resources", "typelib", "base", "view2d", "objects", "print", "pages", "core"],
    "dialogs": [".", "files", "base", "edit", "slider", "bars", "pages"],
}

SOURCE_SUFFIXES = (".h", ".hpp", ".hxx", ".cpp", ".cc")
# Top folders that hold no sources of the tree: build folders and what tools leave behind.
NOT_SOURCES = ("build", "out")

TREE_FLOOR = {unit: floor for floor, units in enumerate(TREE) for unit in units}

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]+"([^"]+)"', re.MULTILINE)


def unit_of(path):
    """The tree unit of a path spelled from the source root, or None outside every unit."""
    parts = pathlib.PurePosixPath(path).parts
    for depth in (3, 2, 1):
        if len(parts) > depth:
            unit = "/".join(parts[:depth])
            if unit in TREE_FLOOR:
                return unit
    return None


def inside(path, deliverable):
    parts = pathlib.PurePosixPath(path).parts
    prefix = pathlib.PurePosixPath(deliverable).parts
    return len(parts) > len(prefix) and parts[:len(prefix)] == prefix


def floor_in(path, deliverable):
    """The index of a path's floor inside a deliverable of FLOORS, or None outside its floors."""
    if not inside(path, deliverable):
        return None
    parts = pathlib.PurePosixPath(path).parts
    depth = len(pathlib.PurePosixPath(deliverable).parts)
    folder = "." if len(parts) == depth + 1 else parts[depth]
    floors = FLOORS[deliverable]
    return floors.index(folder) if folder in floors else None


def deliverable_of(path):
    return next((deliverable for deliverable in FLOORS if inside(path, deliverable)), None)


def sources(root):
    for top in sorted(root.iterdir()):
        if not top.is_dir() or top.name.startswith(".") or top.name in NOT_SOURCES:
            continue
        for source in sorted(top.rglob("*")):
            if source.suffix in SOURCE_SUFFIXES and source.is_file():
                yield source.relative_to(root).as_posix(), source


def violations(root):
    root = pathlib.Path(root)
    found = []
    for rel, source in sources(root):
        unit = unit_of(rel)
        if unit is None:
            found.append(f"{rel}: not in a floor of the tree (scripts/check-floors.py, TREE)")
            continue
        deliverable = deliverable_of(rel)
        own_floor = floor_in(rel, deliverable) if deliverable else None
        if deliverable and own_floor is None:
            found.append(f"{rel}: not in a floor of {deliverable} ({', '.join(FLOORS[deliverable])})")
            continue
        text = source.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            line = text.count("\n", 0, match.start()) + 1
            target_unit = unit_of(target)
            if target_unit is None:
                continue
            if target_unit != unit:
                if TREE_FLOOR[target_unit] > TREE_FLOOR[unit]:
                    found.append(f"{rel}:{line}: includes {target} from a floor above ({unit} < {target_unit})")
                elif TREE_FLOOR[target_unit] == TREE_FLOOR[unit]:
                    found.append(f"{rel}:{line}: includes {target} from beside it ({unit} and {target_unit} "
                                 "share a floor)")
                continue
            if deliverable:
                target_floor = floor_in(target, deliverable)
                if target_floor is not None and target_floor > own_floor:
                    floors = FLOORS[deliverable]
                    found.append(f"{rel}:{line}: includes {target} from a floor above "
                                 f"({floors[own_floor]} < {floors[target_floor]})")
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    found = violations(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} floor fault(s); the floor order is in scripts/check-floors.py", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

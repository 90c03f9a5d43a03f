#!/usr/bin/env python3
"""Fails when a source folder includes a folder above it on its deliverable's floor order.

The floor order of each deliverable is written once, here; the README repeats it in words."""
import pathlib
import re
import sys

FLOORS = {
    "geometry2d": ["base", "module", "primitives", "strips", "regions", "networks", "scene"],
    "mesher": ["base", "sweep", "revolve", "pipe", "curves", "brep", "manager"],
}

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]+"([^"]+)"', re.MULTILINE)


def floor_of(path, deliverable):
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) < 3 or parts[0] != deliverable:
        return None
    floors = FLOORS[deliverable]
    return floors.index(parts[1]) if parts[1] in floors else None


def violations(root):
    root = pathlib.Path(root)
    found = []
    for deliverable, floors in FLOORS.items():
        for source in sorted((root / deliverable).rglob("*")):
            if source.suffix not in (".h", ".cpp") or not source.is_file():
                continue
            rel = source.relative_to(root).as_posix()
            own = floor_of(rel, deliverable)
            if own is None:
                found.append(f"{rel}: not in a floor of {deliverable} ({', '.join(floors)})")
                continue
            text = source.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                target = floor_of(match.group(1), deliverable)
                if target is not None and target > own:
                    line = text.count("\n", 0, match.start()) + 1
                    found.append(f"{rel}:{line}: includes {match.group(1)} from a floor above "
                                 f"({floors[own]} < {floors[target]})")
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    found = violations(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} upward include(s); the floor order is in scripts/check-floors.py", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Puts the sources of the test programs into unity batches whose sources can share one translation unit.

A test source keeps its helpers in an anonymous namespace (`kTol`, `Ray`, `OwnedSegment`), and test-local headers
name theirs freely: apart, two sources may each define `kTol`; in one batch the second is a redefinition. So
sources that define a name at file scope that another source (or a header it includes from the tests) also
defines, from another file, go into different batches; a header included by both is one definition, no clash.

    unity-groups.py <batch size> <input> <output>

The input has one line per source, "program<TAB>absolute path"; the output one line per source in a batch,
"absolute path<TAB>group" (a source left out builds on its own). The names are found by their shape at the start
of a line (file scope in this code base's layout, which does not indent namespaces): constants, types, aliases and
functions. Finding a name that is none only parts two sources that could have shared a batch.

Two kinds of source stay on their own. One with a file-scope `using namespace`: it reaches every source after it
in the batch (the type library's global `ZQ2D` and the 2D library's `ZQ::ZQ2D` become ambiguous). One that reaches
a COM wrapper's header (`...OI.h`) at any depth: those headers spell the type library's `ZQ2D` unqualified inside
namespace ZQ, where the 2D library's own `ZQ2D`, declared by a source before it in the batch, would take its
place."""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]+"([^"]+)"', re.MULTILINE)
CONSTANT = re.compile(r'^(?:static\s+|inline\s+)*(?:constexpr|const)\s[^;(]*', re.MULTILINE)
CONSTANT_NAME = re.compile(r'(\w+)\s*(?:=|\{|\[)')
TYPE = re.compile(r'^(?:template\s*<[^>]*>\s*)?(?:class|struct|union|enum(?:\s+class)?)\s+(\w+)\s*(?:final\s*)?[:{]',
                  re.MULTILINE)
ALIAS = re.compile(r'^(?:using\s+(\w+)\s*=|typedef\s[^;]*?(\w+)\s*;)', re.MULTILINE)
FUNCTION = re.compile(r'^(?!return\b|else\b|namespace\b|using\b)(?:[\w:<>,*&]+\s+)+[*&]?(\w+)\s*\(', re.MULTILINE)
USING_NAMESPACE = re.compile(r'^using\s+namespace\s+([\w:]+)\s*;', re.MULTILINE)


def names_of(text):
    names = set()
    for match in CONSTANT.finditer(text):
        names.update(CONSTANT_NAME.findall(match.group(0)))
    for pattern in (TYPE, ALIAS, FUNCTION):
        for match in pattern.finditer(text):
            names.update(name for name in match.groups() if name)
    return names


def test_root(source):
    for parent in source.parents:
        if parent.name == "tests":
            return parent
    return source.parent


def definitions(source, cache):
    """(name, file) pairs that a source defines itself or through the headers of the tests it includes."""
    found = set()
    seen = set()
    pending = [source]
    root = test_root(source)
    while pending:
        path = pending.pop()
        if path in seen or not path.is_file():
            continue
        seen.add(path)
        if path not in cache:
            cache[path] = path.read_text(encoding="utf-8", errors="replace")
        text = cache[path]
        found.update((name, path) for name in names_of(text))
        for include in INCLUDE.findall(text):
            for candidate in (path.parent / include, root.parent / include):
                if candidate.is_file() and root in candidate.resolve().parents:
                    pending.append(candidate.resolve())
                    break
    return found


ORDER_SENSITIVE = re.compile(r"OI\.h$")


def stays_alone(source, cache):
    """Whether a source has a file-scope using-directive or includes, at any depth, a header that only compiles
    where it comes first."""
    root = test_root(source).parent
    seen = set()
    pending = [source]
    while pending:
        path = pending.pop()
        if path in seen:
            continue
        seen.add(path)
        if ORDER_SENSITIVE.search(path.name):
            return True
        if path not in cache:
            cache[path] = path.read_text(encoding="utf-8", errors="replace")
        if path == source and USING_NAMESPACE.search(cache[path]):
            return True
        for include in INCLUDE.findall(cache[path]):
            for candidate in (path.parent / include, root / include):
                if candidate.is_file():
                    pending.append(candidate.resolve())
                    break
    return False


def clash(a, b):
    names_a = {}
    for name, path in a:
        names_a.setdefault(name, set()).add(path)
    return any(name in names_a and path not in names_a[name] for name, path in b)


def main():
    batch = int(sys.argv[1])
    programs = {}
    for line in pathlib.Path(sys.argv[2]).read_text().splitlines():
        program, source = line.split("\t")
        programs.setdefault(program, []).append(pathlib.Path(source))
    cache = {}
    out = []
    for program, sources in programs.items():
        groups = []
        for source in sources:
            if stays_alone(source, cache):
                continue
            defined = definitions(source, cache)
            for index, group in enumerate(groups):
                if len(group) < batch and not any(clash(defined, other) for other in group):
                    group.append(defined)
                    break
            else:
                index = len(groups)
                groups.append([defined])
            out.append(f"{source}\t{program}_{index}")
    pathlib.Path(sys.argv[3]).write_text("\n".join(out) + "\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Checks the library layering of a source tree (docs/architecture.md, "Layers").

Reads every library's dependency list from the CMakeLists.txt files under
src/ (glz_library(NAME ... DEPS ...)) and every #include "..." of the sources
and headers in src/, then fails when

  * a library includes a header of another library that it does not depend
    on, directly or through the libraries it depends on (a dependency brings
    its own dependencies along: they are linked PUBLIC), or
  * the libraries' dependencies form a cycle.

A header belongs to the library of the nearest folder above it that holds a
CMakeLists.txt with a glz_library call. Includes of headers outside src/
(system and third-party headers, generated files) are not looked at.

Known back-edges that are still being taken apart are listed one per line,
"glz_from -> glz_to  # why", in tools/layer_exceptions.txt: such an include is
allowed and the dependency is left out of the cycle search. The list is meant
to become empty.

Usage: check_layers.py [ROOT] [--exceptions FILE] [--graph]
Exit status 0 when the tree is sound, 1 when it is not (each fault on one
line), 2 on bad usage.
"""
import argparse
import os
import re
import sys

LIBRARY_CALL = re.compile(r"glz_library\(\s*(\w+)(.*?)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc", ".inl")


def read_libraries(src):
    """Folder (relative to src) -> (library name, [glz_ dependencies])."""
    libraries = {}
    for folder, _, files in os.walk(src):
        if "CMakeLists.txt" not in files:
            continue
        with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
        match = LIBRARY_CALL.search(text)
        if not match:
            continue
        words = match.group(2).split()
        deps = []
        if "DEPS" in words:
            for word in words[words.index("DEPS") + 1:]:
                if word == "EXCLUDE":
                    break
                if word.startswith("glz_"):
                    deps.append(word)
        libraries[os.path.relpath(folder, src)] = (match.group(1), deps)
    return libraries


def read_plain_libraries(src):
    """Libraries made with a plain add_library(glz_...) call (a part of a folder
    that stands alone, such as the pot record): name -> [glz_ dependencies]."""
    plain = {}
    for folder, _, files in os.walk(src):
        if "CMakeLists.txt" not in files:
            continue
        with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
        for name in re.findall(r"add_library\(\s*(glz_\w+)", text):
            deps = []
            for body in re.findall(r"target_link_libraries\(\s*" + name + r"\b(.*?)\)", text, re.S):
                deps += [w for w in body.split() if w.startswith("glz_")]
            plain[name] = deps
    return plain


def library_of(path, libraries):
    """The library a path (relative to src) belongs to, or None."""
    folder = os.path.dirname(path)
    while folder:
        if folder in libraries:
            return libraries[folder][0]
        folder = os.path.dirname(folder)
    return libraries[""][0] if "" in libraries else None


def read_exceptions(path):
    edges = set()
    if not path or not os.path.exists(path):
        return edges
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = [p.strip() for p in line.split("->")]
            if len(parts) != 2 or not all(parts):
                raise SystemExit(f"{path}:{number}: expected 'glz_from -> glz_to'")
            edges.add((parts[0], parts[1]))
    return edges


def closure(name, deps):
    seen, todo = set(), list(deps.get(name, ()))
    while todo:
        d = todo.pop()
        if d not in seen:
            seen.add(d)
            todo.extend(deps.get(d, ()))
    return seen


def find_cycles(deps):
    """The strongly connected components with more than one library (or a self-loop)."""
    index, low, stack, on_stack, result = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        # Iterative Tarjan: a library graph is small, but keep the recursion out anyway.
        work = [(v, iter(sorted(deps.get(v, ()))))]
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        while work:
            node, children = work[-1]
            advanced = False
            for w in children:
                if w not in index:
                    index[w] = low[w] = counter[0]
                    counter[0] += 1
                    stack.append(w)
                    on_stack.add(w)
                    work.append((w, iter(sorted(deps.get(w, ())))))
                    advanced = True
                    break
                if w in on_stack:
                    low[node] = min(low[node], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    w = stack.pop()
                    on_stack.discard(w)
                    component.append(w)
                    if w == node:
                        break
                if len(component) > 1 or node in deps.get(node, ()):
                    result.append(sorted(component))

    for v in sorted(deps):
        if v not in index:
            visit(v)
    return result


def check(root, exceptions_path=None, show_graph=False, out=sys.stdout):
    src = os.path.join(root, "src")
    libraries = read_libraries(src)
    plain = read_plain_libraries(src)
    known = {name for name, _ in libraries.values()} | set(plain)
    exceptions = read_exceptions(exceptions_path)
    deps = {name: [d for d in ds if d in known] for name, ds in libraries.values()}
    for name, ds in plain.items():
        deps.setdefault(name, [d for d in ds if d in known])
    faults = []

    for name, ds in sorted(libraries.values()):
        for d in ds:
            if d.startswith("glz_") and d not in known:
                faults.append(f"{name}: depends on {d}, which no folder of src/ builds")

    reach = {name: closure(name, deps) for name in deps}
    for folder, _, files in sorted(os.walk(src)):
        for file in sorted(files):
            if not file.endswith(SOURCE_EXTENSIONS):
                continue
            path = os.path.relpath(os.path.join(folder, file), src)
            owner = library_of(path, libraries)
            if owner is None:
                continue
            with open(os.path.join(src, path), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    header = os.path.normpath(match.group(1))
                    if not os.path.exists(os.path.join(src, header)):
                        continue  # not a header of src/ (generated or third-party)
                    target = library_of(header, libraries)
                    if target is None or target == owner or target in reach[owner]:
                        continue
                    if (owner, target) in exceptions:
                        continue
                    faults.append(f"src/{path}:{number}: {owner} includes {header} of {target}, "
                                  f"which it does not depend on")

    acyclic = {name: [d for d in ds if (name, d) not in exceptions] for name, ds in deps.items()}
    for component in find_cycles(acyclic):
        faults.append("dependency cycle: " + " <-> ".join(component))

    for edge in sorted(exceptions):
        if edge[0] not in known or edge[1] not in deps.get(edge[0], ()):
            print(f"note: exception {edge[0]} -> {edge[1]} is no longer needed", file=out)

    if show_graph:
        for name in sorted(deps):
            print(f"{name} -> {' '.join(sorted(deps[name]))}", file=out)
    for fault in faults:
        print(fault, file=out)
    return 1 if faults else 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--exceptions", default=None,
                        help="known back-edges (default: tools/layer_exceptions.txt of ROOT)")
    parser.add_argument("--graph", action="store_true", help="also print every library's dependencies")
    args = parser.parse_args(argv)
    exceptions = args.exceptions
    if exceptions is None:
        exceptions = os.path.join(args.root, "tools", "layer_exceptions.txt")
    status = check(args.root, exceptions, args.graph)
    if status == 0:
        print("layers: no undeclared includes, no dependency cycles")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

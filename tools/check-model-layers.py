#!/usr/bin/env python3
"""Fails when a file of a lower model layer includes a header of a higher one.

The layers are the vc_add_model_layer(FOLDER DEPENDS ...) calls of
model/CMakeLists.txt, the one table that also decides what each folder's
library links. A file of model/FOLDER may include headers of its own folder
and of the folders FOLDER depends on, directly or through them. Includes are
read as the compiler finds them: "folder/File.h" relative to model/, a bare
"File.h" beside the including file or in ids/ or interfaces/ (the folders on
the include path). Other includes (host, system) are not model headers.

Usage: check-model-layers.py [MODEL_DIR]    (default: model beside tools/)
Exit 0 when every include goes down or sideways, 1 with one line per upward
include (and per folder missing from the table), 2 on a table it cannot read.
"""
import os
import re
import sys

INCLUDE_PATH_FOLDERS = ("ids", "interfaces")


def read_layers(cmake_file):
    text = open(cmake_file, encoding="utf-8").read()
    text = re.sub(r"#[^\n]*", "", text)
    layers = {}
    for match in re.finditer(r"\bvc_add_model_layer\s*\(([^)]*)\)", text):
        words = match.group(1).split()
        if not words:
            continue
        folder, depends, section = words[0], [], None
        for word in words[1:]:
            if word in ("DEPENDS", "LIBS"):
                section = word
            elif section == "DEPENDS":
                depends.append(word)
        layers[folder] = depends
    return layers


def below(layers):
    """folder -> every folder it may include (itself, its dependencies, theirs)."""
    allowed = {}

    def visit(folder, trail):
        if folder in allowed:
            return allowed[folder]
        if folder in trail:
            raise ValueError("the layer table has a cycle: " + " -> ".join(trail + [folder]))
        reach = {folder}
        for dependency in layers.get(folder, []):
            if dependency not in layers:
                raise ValueError(f"layer {folder} depends on {dependency}, which is no layer")
            reach |= visit(dependency, trail + [folder])
        allowed[folder] = reach
        return reach

    for folder in layers:
        visit(folder, [])
    return allowed


def included_folder(model, source, name):
    """The model folder whose header `name` (as written in `source`) is, or None."""
    if "/" in name:
        folder = name.split("/", 1)[0]
        return folder if os.path.isfile(os.path.join(model, name)) else None
    if os.path.isfile(os.path.join(os.path.dirname(source), name)):
        return os.path.relpath(os.path.dirname(source), model).split(os.sep)[0]
    for folder in INCLUDE_PATH_FOLDERS:
        if os.path.isfile(os.path.join(model, folder, name)):
            return folder
    return None


def main():
    model = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                            os.path.join(os.path.dirname(__file__), "..", "model"))
    try:
        layers = read_layers(os.path.join(model, "CMakeLists.txt"))
        if not layers:
            raise ValueError("no vc_add_model_layer call in model/CMakeLists.txt")
        allowed = below(layers)
    except (OSError, ValueError) as error:
        print(f"check-model-layers: {error}", file=sys.stderr)
        return 2

    faults = []
    checked = 0
    for folder in sorted(os.listdir(model)):
        if not os.path.isdir(os.path.join(model, folder)):
            continue
        if folder not in layers:
            faults.append(f"model/{folder}: a folder that is no layer of model/CMakeLists.txt")
            continue
        for root, _, files in os.walk(os.path.join(model, folder)):
            for file in sorted(files):
                if not file.endswith((".h", ".cpp")):
                    continue
                source = os.path.join(root, file)
                checked += 1
                with open(source, encoding="utf-8", errors="replace") as lines:
                    for number, line in enumerate(lines, 1):
                        match = re.match(r'\s*#\s*include\s*"([^"]+)"', line)
                        if not match:
                            continue
                        target = included_folder(model, source, match.group(1))
                        if target is not None and target not in allowed[folder]:
                            where = os.path.relpath(source, os.path.dirname(model))
                            faults.append(f"{where}:{number}: layer {folder} includes \"{match.group(1)}\" "
                                          f"of layer {target}, which is not below it")
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-model-layers: {len(faults)} include(s) against the layer order", file=sys.stderr)
        return 1
    print(f"check-model-layers: {checked} files of {len(layers)} layers include only downward")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Holds the includes of src/ to the order of layers of src/README.md.

Each folder of src/ may include its own headers, those of its subfolders
and those of the folders the table below names for it; a subfolder without
a row of its own follows its parent's. Portable folders include no Win32
header, and no folder holds more than MAX_SOURCES source files. Prints
every include out of place and exits 1 when there is one.

usage: check-includes.py [SRC]   (default: the src/ beside this script)
"""
import pathlib
import re
import sys

PORTABLE = ("base", "image", "ui", "system", "help", "hot_keys", "desktop", "compose", "collection", "thumbnails",
            "picture_list", "about", "more_folders", "screen_shape", "app")

# folder: the folders it may include besides itself.
ALLOWED = {
    "base": (),
    "image": ("base",),
    "image/jpeg": ("base", "image"),
    "image/webp": ("base", "image"),
    "ui": ("base", "image"),
    "system": ("base", "ui"),
    "help": ("base",),
    "hot_keys": ("base",),
    "desktop": ("base", "image", "ui", "system"),
    "compose": ("base", "image", "desktop"),
    "compose/rescaler": ("base", "image"),
    "collection": ("base", "image", "system"),
    "thumbnails": ("base", "image"),
    "picture_list": ("base", "image", "system", "collection"),
    "about": ("base", "ui", "system"),
    "more_folders": ("base", "system", "collection"),
    "screen_shape": ("base", "image", "collection"),
    "app": PORTABLE,
    "tools": ("base", "image", "desktop", "compose", "win32/base"),
    "win32": PORTABLE + ("win32",),
    "win32/base": ("base", "win32/base"),
}

# The headers of the Windows SDK a portable folder must not know.
WIN32_HEADERS = re.compile(
    r"^(windows|winuser|winbase|winreg|wingdi|shellapi|shlobj|shobjidl|shlwapi|objbase|ole2|oleauto|"
    r"commctrl|commdlg|wtsapi32|powrprof|powerbase|htmlhelp|mmsystem|versionhelpers|dwmapi|wincodec|"
    r"propvarutil|knownfolders|winnls|winver|processthreadsapi|synchapi|fileapi)\.h$",
    re.IGNORECASE)

MAX_SOURCES = 25
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def rule_of(folder):
    """The row of the table a folder follows: its own or its nearest parent's."""
    parts = folder.split("/")
    for length in range(len(parts), 0, -1):
        key = "/".join(parts[:length])
        if key in ALLOWED:
            return key
    return None


def within(folder, room):
    return folder == room or folder.startswith(room + "/")


def may_include(folder, target):
    rule = rule_of(folder)
    if within(target, folder) or within(target, rule):
        return True
    return any(within(target, room) for room in ALLOWED[rule])


def check(src):
    faults = []
    counts = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        relative = path.relative_to(src)
        folder = relative.parent.as_posix()
        counts[folder] = counts.get(folder, 0) + 1
        if rule_of(folder) is None:
            faults.append(f"{relative}: the folder {folder}/ has no row in the table of {sys.argv[0]}")
            continue
        portable = folder.split("/")[0] in PORTABLE
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, name = match.groups()
            if kind == "<":
                if portable and WIN32_HEADERS.match(pathlib.PurePosixPath(name).name):
                    faults.append(f"{relative}:{number}: portable code includes <{name}>")
                continue
            target = pathlib.PurePosixPath(name).parent.as_posix()
            if target == ".":
                faults.append(f"{relative}:{number}: \"{name}\" is not named from src/")
            elif not (src / name).is_file():
                faults.append(f"{relative}:{number}: \"{name}\" is not a file of src/")
            elif not may_include(folder, target):
                faults.append(f"{relative}:{number}: {folder}/ may not include \"{name}\"")
    for folder, count in sorted(counts.items()):
        if count > MAX_SOURCES:
            faults.append(f"{folder}/: {count} source files, more than {MAX_SOURCES}")
    return faults


def main():
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src"
    faults = check(src)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) or folder(s) out of place", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

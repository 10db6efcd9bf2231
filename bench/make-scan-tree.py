#!/usr/bin/env python3
"""Writes a picture folder tree for the scan benchmark and prints how many
pictures the scan must find in it.

  make-scan-tree.py DIR FILES FOLDERS

FILES empty files spread over FOLDERS folders (ten top folders, the rest
below them), named with ";", leading dots, accented and non-Latin letters
and mixed-case extensions, some not pictures; in every tenth folder a link
back to an ancestor, one link to the folder itself, and a subfolder whose
permissions forbid listing it (which only counts when not run as root).
"""
import os
import sys

NAMES = [
    ("IMG_{n:06d}.jpg", True),
    ("Photo {n}.JPG", True),
    ("scan;{n}.jpeg", True),
    ("Été_{n}.Jpg", True),
    ("写真{n}.BMP", True),
    ("drawing{n}.bmp", True),
    (".hidden{n}.jpg", False),
    ("notes{n}.txt", False),
    ("picture{n}.png", True),
    ("archive{n}.jpg.bak", False),
]


def main(root, files, folders):
    os.makedirs(root, exist_ok=True)
    top = min(10, folders)
    paths = [os.path.join(root, f"Top {t:02d}") for t in range(top)]
    for i in range(folders - top):
        paths.append(os.path.join(paths[i % top], f"sub{i:05d}"))
    expected = 0
    n = 0
    for index, folder in enumerate(paths):
        os.makedirs(folder, exist_ok=True)
        count = files // folders + (1 if index < files % folders else 0)
        for _ in range(count):
            pattern, picture = NAMES[n % len(NAMES)]
            open(os.path.join(folder, pattern.format(n=n)), "wb").close()
            expected += picture
            n += 1
        if index % 10 == 0:
            depth = folder[len(root):].count(os.sep)
            os.symlink(os.path.join(*[".."] * depth), os.path.join(folder, "Back to the top"))
    os.symlink(".", os.path.join(paths[0], "Itself"))
    locked = os.path.join(paths[-1], "Locked")
    os.makedirs(locked)
    open(os.path.join(locked, "unseen.jpg"), "wb").close()
    expected += 1 if os.geteuid() == 0 else 0
    os.chmod(locked, 0)
    print(expected)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]))

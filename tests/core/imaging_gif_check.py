#!/usr/bin/python3
"""Reads the GIF files that imaging_gif_test wrote, with Pillow: one frame, the size of the
source, at most 256 colours, and pixels close to the opaque source (a picture of few
colours within 8 levels everywhere, since Wine's palette builder rounds colours a little;
one of many colours within 8 levels on average). Prints the figures.
Usage: imaging_gif_check.py FOLDER"""
import glob
import os
import sys

from PIL import Image

folder = sys.argv[1]
failures = []
checked = 0
for sidecar in sorted(glob.glob(os.path.join(folder, "*.txt"))):
    stem = sidecar[:-4]
    width, height, kind = open(sidecar).read().split()
    width, height = int(width), int(height)
    source = Image.frombytes("RGBA", (width, height), open(stem + ".rgba", "rb").read()).convert("RGB")
    gif = Image.open(stem + ".gif")
    name = os.path.basename(stem)
    colours = gif.getcolors(256)
    problems = []
    if gif.format != "GIF":
        problems.append("format %s" % gif.format)
    if getattr(gif, "n_frames", 1) != 1:
        problems.append("%d frames" % gif.n_frames)
    if gif.size != (width, height):
        problems.append("size %s" % (gif.size,))
    if gif.mode != "P" or colours is None:
        problems.append("not a palette of at most 256 colours (mode %s)" % gif.mode)
    if not problems:
        decoded = gif.convert("RGB")
        a, b = decoded.tobytes(), source.tobytes()
        differences = [abs(x - y) for x, y in zip(a, b)]
        mean = sum(differences) / len(differences)
        print("%s: %dx%d, %d colours used, mean difference %.2f, largest %d" %
              (name, width, height, len(colours), mean, max(differences)))
        if kind == "few" and max(differences) > 8:
            problems.append("largest difference %d above 8" % max(differences))
        if kind == "many" and mean > 8:
            problems.append("mean difference %.2f above 8" % mean)
    if problems:
        failures.append("%s: %s" % (name, "; ".join(problems)))
    checked += 1

if checked == 0:
    failures.append("no GIF output found in " + folder)
for failure in failures:
    print("FAIL " + failure)
sys.exit(1 if failures else 0)

#!/usr/bin/python3
"""Reads a JPEG or AVIF file with readers that share no code with Kestrove.

probe_picture.py jpeg|avif INPUT RGBA_OUTPUT
Prints one "key value" line per fact and writes the decoded pixels as raw RGBA.
JPEG goes through Pillow; AVIF through avifdec (dav1d), whose PNG Pillow then reads.
"""
import subprocess
import sys
import tempfile
import os

from PIL import Image, JpegImagePlugin


def jpeg(path):
    with Image.open(path) as im:
        print("size", im.width, im.height)
        print("mode", im.mode)
        print("progressive", 1 if im.info.get("progressive") or im.info.get("progression") else 0)
        print("sampling", JpegImagePlugin.get_sampling(im))
        print("quant0", im.quantization[0][0])
        print("jfif_unit", im.info.get("jfif_unit", -1))
        density = im.info.get("jfif_density", (-1, -1))
        print("jfif_density", density[0], density[1])
        print("icc", len(im.info.get("icc_profile") or b""))
        return im.convert("RGBA").tobytes()


def avif(path):
    info = subprocess.run(["avifdec", "--info", path], capture_output=True, text=True, check=True).stdout
    for line in info.splitlines():
        line = line.strip(" *")
        if ":" not in line:
            continue
        key, value = (part.strip() for part in line.split(":", 1))
        print(key.lower().replace(" ", "_").replace(".", ""), value)
    with tempfile.TemporaryDirectory() as folder:
        png = os.path.join(folder, "decoded.png")
        # The profile was reported above; libpng would refuse a test profile without tags.
        subprocess.run(["avifdec", "--ignore-icc", path, png], capture_output=True, check=True)
        with Image.open(png) as im:
            print("size", im.width, im.height)
            print("mode", im.mode)
            return im.convert("RGBA").tobytes()


def main():
    kind, source, output = sys.argv[1:4]
    pixels = jpeg(source) if kind == "jpeg" else avif(source)
    with open(output, "wb") as out:
        out.write(pixels)


if __name__ == "__main__":
    main()

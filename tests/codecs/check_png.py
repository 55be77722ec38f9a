"""Checks the PNG writer with independent readers: Pillow decodes every sample to exactly
the pixels written, pngcheck finds the file sound, and the profile and the resolution
come back byte for byte. Usage: check_png.py PNG_SAMPLES_EXECUTABLE"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

from PIL import Image


def chunks(data):
    at = 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        yield data[at + 4:at + 8].decode("ascii"), data[at + 8:at + 8 + length]
        at += 12 + length


def ppm(dpi):
    # Halves away from zero, as the writer rounds.
    return int(math.floor(dpi / 0.0254 + 0.5))


def check(folder, name):
    base = os.path.join(folder, name)
    with open(base + ".txt") as f:
        width, height, alpha, dpi_x, dpi_y = f.read().split()
    width, height, alpha = int(width), int(height), alpha == "1"
    dpi_x, dpi_y = float(dpi_x), float(dpi_y)
    rgba = open(base + ".rgba", "rb").read()
    icc = open(base + ".icc", "rb").read()
    png = open(base + ".png", "rb").read()
    errors = []

    result = subprocess.run(["pngcheck", "-q", base + ".png"], capture_output=True, text=True)
    if result.returncode != 0:
        errors.append("pngcheck: " + result.stdout.strip() + result.stderr.strip())

    with Image.open(base + ".png") as image:
        image.load()
        expected_mode = "RGBA" if alpha else "RGB"
        if image.mode != expected_mode or image.size != (width, height):
            errors.append(f"mode {image.mode} size {image.size}, expected {expected_mode} {(width, height)}")
        else:
            pixels = image.tobytes()
            expected = rgba if alpha else b"".join(rgba[i:i + 3] for i in range(0, len(rgba), 4))
            if pixels != expected:
                errors.append("decoded pixels differ from the pixels written")
        if icc and image.info.get("icc_profile") != icc:
            errors.append("profile does not come back")
        if not icc and "icc_profile" in image.info:
            errors.append("a profile that was not written")

    found = dict((t, d) for t, d in chunks(png))
    if dpi_x > 0 and dpi_y > 0:
        expected = struct.pack(">IIB", ppm(dpi_x), ppm(dpi_y), 1)
        if found.get("pHYs") != expected:
            errors.append(f"pHYs {found.get('pHYs')!r}, expected {expected!r}")
    elif "pHYs" in found:
        errors.append("a pHYs that was not asked for")
    if icc and found.get("iCCP", b"")[:13] != b"ICC profile\0\0":
        errors.append("iCCP does not start with its name and method")
    if icc and zlib.decompress(found["iCCP"][13:]) != icc:
        errors.append("iCCP profile bytes differ")
    return errors


def main():
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.argv[1], folder], check=True)
        names = sorted(n[:-4] for n in os.listdir(folder) if n.endswith(".png"))
        failed = 0
        for name in names:
            errors = check(folder, name)
            print(name + ": " + ("ok" if not errors else "; ".join(errors)))
            failed += bool(errors)
        if not names:
            print("no samples written")
            return 1
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Converts AVIF and WebP files with kestrove-convert and reads the results with
independent readers (Pillow for JPEG, avifdec for AVIF), so the whole road from the
decoder through the encoder choices to the saved file is checked.

    check_picture_targets.py --tool TOOL --work DIR [--emulator WINE_RUN]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys

from PIL import Image, ImageDraw

failures = []


def check(case, condition, message):
    if not condition:
        failures.append(f"{case}: {message}")


def letter_f():
    """A red F on blue with a transparent top-left corner."""
    image = Image.new("RGBA", (120, 80), (20, 60, 200, 255))
    draw = ImageDraw.Draw(image)
    draw.rectangle([30, 10, 45, 70], fill=(220, 30, 40, 255))
    draw.rectangle([30, 10, 90, 22], fill=(220, 30, 40, 255))
    draw.rectangle([30, 36, 75, 46], fill=(220, 30, 40, 255))
    draw.rectangle([0, 0, 9, 9], fill=(0, 0, 0, 0))
    return image


def near(a, b, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class Converter:
    def __init__(self, tool, emulator):
        self.command = ([emulator] if emulator else []) + [tool]
        self.windows = bool(emulator)

    def __call__(self, source, *arguments):
        path = "Z:" + source.replace("/", "\\") if self.windows else source
        lines = self._run(path, arguments)
        if not lines:
            # Seen once under Wine with the machine fully loaded: the process printed
            # nothing. Say so, and try once more before calling it a failure.
            print(f"WARNING: {source} {arguments}: no result on the first attempt", flush=True)
            lines = self._run(path, arguments)
        result = json.loads(lines[-1])
        saved = result["savedPath"]
        if self.windows and saved:
            saved = saved[2:].replace("\\", "/")
        result["saved"] = saved
        return result

    def _run(self, path, arguments):
        run = subprocess.run(self.command + [path, *arguments], capture_output=True, text=True)
        lines = run.stdout.strip().splitlines()
        if not lines:
            print(f"  exit code {run.returncode}, error output: {run.stderr.strip()[-600:]!r}", flush=True)
        return lines


def avif_info(path):
    out = subprocess.run(["avifdec", "--info", path], capture_output=True, text=True, check=True).stdout
    info = {}
    for line in out.splitlines():
        line = line.strip(" *")
        if ":" in line:
            key, value = (part.strip() for part in line.split(":", 1))
            info[key] = value
    return info


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--emulator")
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    convert = Converter(args.tool, args.emulator)

    png = os.path.join(args.work, "source.png")
    letter_f().save(png)
    avif = os.path.join(args.work, "photo.avif")
    subprocess.run(["avifenc", "-s", "8", png, avif], capture_output=True, check=True)
    lossy_webp = os.path.join(args.work, "lossy.webp")
    subprocess.run(["cwebp", "-q", "80", png, "-o", lossy_webp], capture_output=True, check=True)
    lossless_webp = os.path.join(args.work, "drawing.webp")
    subprocess.run(["cwebp", "-lossless", png, "-o", lossless_webp], capture_output=True, check=True)

    # JPG and the smaller JPG: white where the picture was transparent, quality by the
    # first luma quantiser (16 scaled to 3 at quality 92, to 10 at quality 70).
    for case, extra, name, progressive, quantiser in (
        ("jpg", [], "photo.jpg", 0, 3),
        ("smaller jpg", ["--smaller-jpg"], "photo compressed.jpg", 1, 10),
    ):
        result = convert(avif, "jpg", *extra)
        check(case, result["ok"], result["error"])
        if not result["ok"]:
            continue
        check(case, os.path.basename(result["saved"]) == name, result["saved"])
        check(case, result["notes"].startswith("Transparency filled with white."), result["notes"])
        with Image.open(result["saved"]) as image:
            check(case, image.size == (120, 80), image.size)
            check(case, bool(image.info.get("progressive")) == bool(progressive), image.info)
            check(case, image.quantization[0][0] == quantiser, image.quantization[0][0])
            rgb = image.convert("RGB")
            check(case, near(rgb.getpixel((3, 3)), (255, 255, 255), 12), rgb.getpixel((3, 3)))
            check(case, near(rgb.getpixel((37, 50)), (220, 30, 40), 24), rgb.getpixel((37, 50)))
            check(case, near(rgb.getpixel((100, 60)), (20, 60, 200), 24), rgb.getpixel((100, 60)))

    # AVIF: lossy sources get 4:2:0, lossless ones 4:4:4; transparency stays.
    for case, source, chroma in (("avif from avif", avif, "YUV420"), ("avif from lossless webp", lossless_webp,
                                                                       "YUV444"), ("avif from lossy webp",
                                                                                   lossy_webp, "YUV420")):
        result = convert(source, "avif")
        check(case, result["ok"], result["error"])
        if not result["ok"]:
            continue
        check(case, result["notes"] == "", result["notes"])
        info = avif_info(result["saved"])
        check(case, info.get("Format") == chroma, info.get("Format"))
        check(case, info.get("Alpha") != "Absent", info.get("Alpha"))
        check(case, (info.get("Color Primaries"), info.get("Transfer Char."), info.get("Matrix Coeffs.")) ==
              ("1", "13", "6"), info)
        decoded = os.path.join(args.work, case.replace(" ", "-") + ".png")
        subprocess.run(["avifdec", result["saved"], decoded], capture_output=True, check=True)
        with Image.open(decoded) as image:
            rgba = image.convert("RGBA")
            check(case, rgba.size == (120, 80), rgba.size)
            check(case, rgba.getpixel((3, 3))[3] == 0, rgba.getpixel((3, 3)))
            check(case, near(rgba.getpixel((37, 50)), (220, 30, 40, 255), 24), rgba.getpixel((37, 50)))

    # WebP keeps the kind of compression the source had.
    for case, source, chunk in (("webp from lossy webp", lossy_webp, b"VP8 "),
                                ("webp from lossless webp", lossless_webp, b"VP8L"),
                                ("webp from avif", avif, b"VP8 ")):
        result = convert(source, "webp")
        check(case, result["ok"], result["error"])
        if result["ok"]:
            with open(result["saved"], "rb") as file:
                check(case, chunk in file.read(), "no " + chunk.decode() + " chunk")

    if failures:
        print("\n".join(failures))
        sys.exit(1)
    shutil.rmtree(args.work, ignore_errors=True)
    print("picture targets checked")


if __name__ == "__main__":
    main()

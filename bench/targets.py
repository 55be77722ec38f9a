#!/usr/bin/python3
"""Times every picture target of kestrove-convert.exe (under Wine) on a 24-megapixel
photo-like JPEG beside the same conversion by ImageMagick's convert, and prints one row
per target: wall seconds (median of several runs) and the output sizes of both.

Usage: bench/targets.py [--runs N] [--only TARGET ...] [--no-build]

A benchmark, not a test: nothing checks the figures. It builds what it needs itself
(set-up, dependency cache, the Windows build of kestrove-convert.exe)."""
import argparse
import json
import os
import random
import statistics
import subprocess
import sys
import time
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter

ROOT = Path(__file__).resolve().parent.parent
BUILD = ROOT / "build" / "windows"
TOOL = BUILD / "dist" / "kestrove-convert.exe"
WORK = ROOT / "build" / "bench-targets"
MAGICK = "/usr/bin/convert"  # Debian's ImageMagick, whatever else is first on PATH

# name, kestrove-convert arguments, ImageMagick options, output extension.
# ImageMagick gets the settings the program uses for a JPG source: JPG 92 with 4:4:4,
# the smaller JPG 70 progressive with 4:2:0, WebP lossy 90 at method 4, AVIF 80 at
# speed 6, TIFF Deflate with the horizontal predictor, PNG at zlib level 6 with
# adaptive filters, an icon with the standard sizes up to 256.
TARGETS = [
    ("png", ["png"], ["-quality", "65"], "png"),
    ("jpg", ["jpg"], ["-quality", "92", "-sampling-factor", "4:4:4"], "jpg"),
    ("jpg --smaller-jpg", ["jpg", "--smaller-jpg"],
     ["-quality", "70", "-sampling-factor", "4:2:0", "-interlace", "JPEG"], "jpg"),
    ("webp", ["webp"], ["-quality", "90", "-define", "webp:method=4", "-define", "webp:lossless=false"], "webp"),
    ("avif", ["avif"], ["-quality", "80", "-define", "heic:speed=6"], "avif"),
    ("tiff", ["tiff"], ["-compress", "zip", "-define", "tiff:predictor=2"], "tiff"),
    ("bmp", ["bmp"], [], "bmp"),
    ("gif", ["gif"], [], "gif"),
    ("ico", ["ico"], ["-define", "icon:auto-resize=256,128,64,48,32,24,16"], "ico"),
    ("pdf", ["pdf"], [], "pdf"),
    ("png --resize 50", ["png", "--resize", "50"], ["-resize", "50%", "-quality", "65"], "png"),
    ("png --resize 25", ["png", "--resize", "25"], ["-resize", "25%", "-quality", "65"], "png"),
]


def run(command, **kwargs):
    return subprocess.run(command, check=True, cwd=ROOT, **kwargs)


def build():
    run(["scripts/setup.sh"], stdout=subprocess.DEVNULL)
    deps = run(["scripts/deps.sh"], stdout=subprocess.PIPE, text=True).stdout.strip()
    ffmpeg = run(["scripts/ffmpeg.sh"], stdout=subprocess.PIPE, text=True).stdout.strip()
    env = dict(os.environ, KESTROVE_DEPS=deps, KESTROVE_FFMPEG=ffmpeg)
    run(["cmake", "--preset", "windows", "--log-level=WARNING"], env=env, stdout=subprocess.DEVNULL)
    run(["cmake", "--build", "--preset", "windows", "--target", "kestrove-convert"], env=env,
        stdout=subprocess.DEVNULL)


def photo(path, width=6000, height=4000):
    """Smooth colour fields, soft shapes, fine grain: what a camera JPEG looks like to an
    encoder, rather than flat colour or pure noise."""
    small = (width // 8, height // 8)
    red = Image.linear_gradient("L").resize(small).rotate(30, expand=False, fillcolor=90)
    green = Image.radial_gradient("L").resize(small)
    blue = Image.linear_gradient("L").transpose(Image.Transpose.ROTATE_90).resize(small)
    picture = Image.merge("RGB", (red, green, blue))
    draw = ImageDraw.Draw(picture)
    rng = random.Random(2024)
    for _ in range(60):
        x, y = rng.randrange(small[0]), rng.randrange(small[1])
        r = rng.randrange(10, 120)
        colour = tuple(rng.randrange(256) for _ in range(3))
        draw.ellipse((x - r, y - r, x + r, y + r), fill=colour)
    picture = picture.filter(ImageFilter.GaussianBlur(6)).resize((width, height), Image.Resampling.BICUBIC)
    # A few sharp edges at full size, as in real scenes.
    draw = ImageDraw.Draw(picture)
    for _ in range(40):
        x, y = rng.randrange(width), rng.randrange(height)
        draw.rectangle((x, y, x + rng.randrange(50, 600), y + rng.randrange(20, 300)),
                       outline=tuple(rng.randrange(256) for _ in range(3)), width=rng.randrange(2, 12))
    grain = Image.merge("RGB", [Image.effect_noise((width, height), 10) for _ in range(3)])
    picture = ImageChops.add(picture, grain, scale=1.0, offset=-128)
    picture.save(path, quality=92)


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def wine(*args, **kwargs):
    return subprocess.run(["scripts/wine.sh", *args], cwd=ROOT, **kwargs)


def kestrove_once(source, arguments):
    """Wall seconds and output size of one conversion; the output is removed again."""
    start = time.perf_counter()
    done = wine("run", str(BUILD), str(TOOL), windows_path(source), *arguments, stdout=subprocess.PIPE, text=True)
    seconds = time.perf_counter() - start
    try:
        result = json.loads(done.stdout.strip().splitlines()[-1])
    except (ValueError, IndexError):
        raise RuntimeError(f"no result from kestrove-convert: {done.stdout!r}")
    if not result["ok"]:
        raise RuntimeError(result["error"])
    saved = Path(result["savedPath"][2:].replace("\\", "/"))
    saved.unlink(missing_ok=True)
    return seconds, result["newSize"]


def magick_once(source, options, output):
    start = time.perf_counter()
    done = subprocess.run([MAGICK, str(source), *options, str(output)], stderr=subprocess.PIPE, text=True)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        if "security policy" in done.stderr:
            raise RuntimeError("refused by this machine's ImageMagick security policy (policy.xml)")
        last = done.stderr.strip().splitlines()[-1] if done.stderr.strip() else f"exit code {done.returncode}"
        raise RuntimeError(last)
    size = output.stat().st_size
    output.unlink()
    return seconds, size


def median_of(runs, once):
    """Median seconds and the last output size, or the first error's sentence."""
    times, size = [], 0
    for _ in range(runs):
        seconds, size = once()
        times.append(seconds)
    return statistics.median(times), size


def cell(runs, once):
    try:
        return median_of(runs, once), None
    except RuntimeError as error:
        return None, str(error)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=3, help="runs per figure, median printed (default 3)")
    parser.add_argument("--only", nargs="+", metavar="TARGET", help="only these targets (first word: png, jpg...)")
    parser.add_argument("--no-build", action="store_true", help="use the kestrove-convert.exe already built")
    args = parser.parse_args()
    runs = max(1, args.runs)

    if not args.no_build:
        build()
    WORK.mkdir(parents=True, exist_ok=True)
    for old in WORK.iterdir():
        old.unlink()
    source = WORK / "photo.jpg"
    photo(source)
    tiny = WORK / "tiny.png"
    Image.new("RGB", (1, 1), (200, 100, 50)).save(tiny)

    load = os.getloadavg()
    print(f"source: {source.name} 6000x4000 (24 MP), {source.stat().st_size / 1e6:.1f} MB; "
          f"median of {runs} runs; {os.cpu_count()} CPUs, load average {load[0]:.1f} {load[1]:.1f} {load[2]:.1f}")
    wine("up", str(BUILD), check=True)
    try:
        start_cost, _ = median_of(runs, lambda: kestrove_once(tiny, ["png"]))
        print(f"Wine start cost (1x1 PNG to png through kestrove-convert.exe): {start_cost:.2f} s")
        print("Kestrove figures include it; 'net' subtracts it.")
        print()
        header = f"{'target':<18} {'Kestrove s':>10} {'net s':>7} {'ImageMagick s':>13} {'Kestrove MB':>11} {'IM MB':>9}"
        print(header)
        print("-" * len(header))
        for name, arguments, options, extension in TARGETS:
            if args.only and name.split()[0] not in args.only and name not in args.only:
                continue
            ours, our_error = cell(runs, lambda: kestrove_once(source, arguments))
            theirs, their_error = cell(runs, lambda: magick_once(source, options, WORK / f"magick.{extension}"))
            row = f"{name:<18} "
            row += f"{ours[0]:>10.2f} {ours[0] - start_cost:>7.2f} " if ours else f"{'failed':>10} {'':>7} "
            row += f"{theirs[0]:>13.2f} " if theirs else f"{'failed':>13} "
            row += f"{ours[1] / 1e6:>11.2f} " if ours else f"{'':>11} "
            row += f"{theirs[1] / 1e6:>9.2f}" if theirs else f"{'':>9}"
            print(row, flush=True)
            for who, error in (("Kestrove", our_error), ("ImageMagick", their_error)):
                if error:
                    print(f"  {who}: {error}")
    finally:
        wine("down", str(BUILD))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Checks the program's BMP, TIFF, ICO and PDF files with independent readers.

Pillow, libtiff's tiffinfo and tiffdump and poppler's pdfinfo, pdftoppm and pdfimages
read what writer_sample (built from the program's writers) wrote, and the pixels,
resolution, profile and structure they see are compared with the pictures given.

    check_writers.py --tool TOOL --work DIR [--emulator WINE_RUN]
"""
import argparse
import io
import math
import os
import shutil
import subprocess
import sys

from PIL import Image, ImageCms

failures = []


def fail(case, message):
    failures.append(f"{case}: {message}")


def patterned(width, height, transparent):
    """Every channel a different function of x and y, so flips and swaps show."""
    data = bytearray()
    for y in range(height):
        for x in range(width):
            a = 255
            if transparent:
                t = x * 29 + y * 7
                a = 0 if t % 4 == 0 else (t + 1) % 256
            data += bytes(((x * 37 + y * 11 + 5) % 256, (x * 5 + y * 71 + 100) % 256,
                           ((x ^ y) * 13 + 200) % 256, a))
    return Image.frombytes("RGBA", (width, height), bytes(data))


def gradient(width, height):
    """A smooth, asymmetric picture: JPEG decoders agree closely on it."""
    data = bytearray()
    for y in range(height):
        for x in range(width):
            data += bytes((x * 255 // max(1, width - 1), y * 255 // max(1, height - 1), min(255, 64 + x * 2 + y * 3)))
    return Image.frombytes("RGB", (width, height), bytes(data))


def flattened(image):
    """Composited onto white, as a viewer shows a transparent picture."""
    white = Image.new("RGBA", image.size, (255, 255, 255, 255))
    return Image.alpha_composite(white, image).convert("RGB")


def max_difference(a, b):
    worst = 0
    for p, q in zip(a.getdata(), b.getdata()):
        worst = max(worst, max(abs(u - v) for u, v in zip(p, q)))
    return worst


def run(args, cwd=None):
    result = subprocess.run(args, cwd=cwd, capture_output=True, text=True)
    return result.returncode, result.stdout, result.stderr


def page_size(width, height, dpi_x, dpi_y):
    """The page in points as the program's PDF writer computes it."""
    res_x = dpi_x if dpi_x >= 10 else 96
    res_y = dpi_y if dpi_y >= 10 else 96
    w, h = width * 72 / res_x, height * 72 / res_y
    larger = w if w >= h else h
    if larger > 14400:
        w, h = w * 14400 / larger, h * 14400 / larger
    width_smaller = w <= h
    smaller, other = (w, h) if width_smaller else (h, w)
    if smaller < 3:
        if other * 3 / smaller <= 14400:
            w, h = w * 3 / smaller, h * 3 / smaller
        elif width_smaller:
            w = 3
        else:
            h = 3
        w, h = max(w, 3), max(h, 3)
    return w, h


class Job:
    def __init__(self, name, kind, picture=None, dpi=(0, 0), icc=b"", jpeg=None):
        self.name, self.kind, self.picture, self.dpi, self.icc, self.jpeg = name, kind, picture, dpi, icc, jpeg
        self.out = name + "." + ("pdf" if kind == "jpeg" else kind)


def check_bmp(job, path):
    image = Image.open(path)
    if image.format != "BMP" or image.mode != "RGB" or image.size != job.picture.size:
        return fail(job.name, f"Pillow sees {image.format} {image.mode} {image.size}")
    expected = job.picture.convert("RGB")  # the writer stores colour and drops alpha
    if list(image.getdata()) != list(expected.getdata()):
        fail(job.name, "pixels differ")
    dpi = image.info.get("dpi")
    want = tuple(d if d > 0 else 96 for d in job.dpi)
    if not dpi or any(abs(a - b) > 0.02 for a, b in zip(dpi, want)):
        fail(job.name, f"resolution {dpi}, expected {want}")


def check_tiff(job, path):
    transparent = job.picture.getextrema()[3][0] < 255
    code, out, err = run(["tiffinfo", path])
    if code != 0 or err.strip():
        return fail(job.name, f"tiffinfo: {code} {err.strip()}")
    want_lines = ["Compression Scheme: AdobeDeflate", "Photometric Interpretation: RGB color",
                  f"Samples/Pixel: {4 if transparent else 3}", "Bits/Sample: 8",
                  "Planar Configuration: single image plane", "Predictor: horizontal differencing 2 (0x2)"]
    if transparent:
        want_lines.append("Extra Samples: 1<unassoc-alpha>")
    if job.icc:
        want_lines.append(f"ICC Profile: <present>, {len(job.icc)} bytes")
    for line in want_lines:
        if line not in out:
            fail(job.name, f"tiffinfo lacks '{line}':\n{out}")
    if ("ICC Profile" in out) != bool(job.icc):
        fail(job.name, "tiffinfo and the profile disagree")
    code, dump, err = run(["tiffdump", path])
    if code != 0 or ("ICC Profile (34675) UNDEFINED (7) %d<" % len(job.icc) in dump) != bool(job.icc):
        fail(job.name, f"tiffdump: {code} {err.strip()}")

    image = Image.open(path)
    mode = "RGBA" if transparent else "RGB"
    if image.mode != mode or image.size != job.picture.size:
        return fail(job.name, f"Pillow sees {image.mode} {image.size}")
    if list(image.getdata()) != list(job.picture.convert(mode).getdata()):
        fail(job.name, "pixels differ")
    if image.info.get("compression") != "tiff_adobe_deflate":
        fail(job.name, f"compression {image.info.get('compression')}")
    if image.info.get("icc_profile", b"") != job.icc:
        fail(job.name, "the profile is not stored byte for byte")
    dpi = image.info.get("dpi")
    want = tuple(d if d > 0 else 96 for d in job.dpi)
    if not dpi or any(abs(float(a) - b) > 0.001 for a, b in zip(dpi, want)):
        fail(job.name, f"resolution {dpi}, expected {want}")


def pdf_structure(job, path, width, height):
    code, out, err = run(["pdfinfo", path])
    if code != 0 or err.strip():
        return fail(job.name, f"pdfinfo: {code} {err.strip()}")
    info = dict(line.split(":", 1) for line in out.splitlines() if ":" in line)
    if info.get("Pages", "").strip() != "1" or info.get("PDF version", "").strip() != "1.7":
        fail(job.name, f"pdfinfo: {out}")
    words = info.get("Page size", "").split()
    want = page_size(width, height, *job.dpi)
    got = (float(words[0]), float(words[2])) if len(words) >= 3 else (0, 0)
    if any(abs(a - b) > 0.0015 for a, b in zip(got, want)):
        fail(job.name, f"page {got}, expected {want}")
    code, listing, err = run(["pdfimages", "-list", path])
    rows = [line.split() for line in listing.splitlines()[2:]]
    return rows


def render(job, path, width, height):
    """The page rendered with one image pixel per output pixel.

    Poppler smooths images drawn at less than four times their size, so the page is
    rendered five times larger, where each image pixel is a plain 5 x 5 block, and the
    centre of each block is read."""
    prefix = path + ".render"
    code, out, err = run(["pdftoppm", "-png", "-singlefile", "-scale-to-x", str(5 * width), "-scale-to-y",
                          str(5 * height), path, prefix])
    if code != 0 or err.strip():
        fail(job.name, f"pdftoppm: {code} {err.strip()}")
        return None
    large = Image.open(prefix + ".png").convert("RGB")
    if large.size != (5 * width, 5 * height):
        fail(job.name, f"pdftoppm rendered {large.size}")
        return None
    page = Image.new("RGB", (width, height))
    for y in range(height):
        for x in range(width):
            page.putpixel((x, y), large.getpixel((5 * x + 2, 5 * y + 2)))
    return page


def check_pdf(job, path):
    width, height = job.picture.size
    transparent = job.picture.getextrema()[3][0] < 255
    rows = pdf_structure(job, path, width, height)
    if rows is None:
        return
    kinds = [row[2] for row in rows]
    if kinds != (["image", "smask"] if transparent else ["image"]):
        fail(job.name, f"pdfimages lists {kinds}")
    if rows and rows[0][5] != ("icc" if job.icc else "rgb"):
        fail(job.name, f"colour space {rows[0][5]}")
    if rows and (int(rows[0][3]), int(rows[0][4])) != (width, height):
        fail(job.name, f"image size {rows[0][3]} x {rows[0][4]}")
    page = render(job, path, width, height)
    if page is not None:
        worst = max_difference(page, flattened(job.picture))
        if worst > 3:
            fail(job.name, f"rendered page differs by up to {worst}")


def check_jpeg_pdf(job, path):
    source = Image.open(io.BytesIO(job.jpeg))
    width, height = source.size
    rows = pdf_structure(job, path, width, height)
    if rows is None:
        return
    grey = source.mode == "L"
    if [row[2] for row in rows] != ["image"] or rows[0][8] != "jpeg":
        fail(job.name, f"pdfimages lists {rows}")
    if rows and rows[0][5] != ("gray" if grey else "icc" if job.icc else "rgb"):
        fail(job.name, f"colour space {rows[0][5]}")
    prefix = path + ".extract"
    code, out, err = run(["pdfimages", "-j", path, prefix])
    extracted = prefix + "-000.jpg"
    if code != 0 or not os.path.exists(extracted):
        return fail(job.name, f"pdfimages -j: {code} {err.strip()}")
    with open(extracted, "rb") as f:
        if f.read() != job.jpeg:
            fail(job.name, "the extracted JPEG differs from the source file")
    page = render(job, path, width, height)
    if page is not None:
        worst = max_difference(page, source.convert("RGB"))
        if worst > 6:
            fail(job.name, f"rendered page differs by up to {worst}")


def half_up(x):
    return math.floor(x + 0.5)


def area_average(image, width, height):
    """The picture resized by averaging the covered areas, colour weighted by alpha,
    as the program's icon entries are made."""
    src_w, src_h = image.size
    pixels = image.load()
    sx, sy = src_w / width, src_h / height
    out = Image.new("RGBA", (width, height))
    for i in range(height):
        y0, y1 = i * sy, min((i + 1) * sy, src_h)
        for j in range(width):
            x0, x1 = j * sx, min((j + 1) * sx, src_w)
            area = weight = r = g = b = 0.0
            for row in range(int(y0), min(src_h, math.ceil(y1))):
                v = min(row + 1, y1) - max(row, y0)
                for col in range(int(x0), min(src_w, math.ceil(x1))):
                    u = min(col + 1, x1) - max(col, x0)
                    p = pixels[col, row]
                    w = p[3] * u * v
                    area += u * v
                    weight += w
                    r, g, b = r + p[0] * w, g + p[1] * w, b + p[2] * w
            colour = tuple(half_up(c / weight) for c in (r, g, b)) if weight > 0 else (0, 0, 0)
            out.putpixel((j, i), colour + (half_up(weight / area) if area > 0 else 0,))
    return out


def ico_expected_sides(width, height):
    longer = max(width, height)
    sides = [s for s in (16, 24, 32, 48, 64, 128, 256) if s <= longer]
    return sides or [16]


def check_ico(job, path):
    width, height = job.picture.size
    image = Image.open(path)
    sides = ico_expected_sides(width, height)
    if image.format != "ICO" or sorted(image.info.get("sizes", ())) != [(s, s) for s in sides]:
        return fail(job.name, f"Pillow sees {image.format} sizes {sorted(image.info.get('sizes', ()))}")
    longer = max(width, height)
    for side in sides:
        entry = image.ico.getimage((side, side)).convert("RGBA")
        if entry.size != (side, side):
            fail(job.name, f"entry {side} is {entry.size}")
            continue
        dw = max(1, math.floor(width * side / longer + 0.5))
        dh = max(1, math.floor(height * side / longer + 0.5))
        left, top = (side - dw) // 2, (side - dh) // 2
        box = (left, top, left + dw, top + dh)
        for y in range(side):
            for x in range(side):
                inside = box[0] <= x < box[2] and box[1] <= y < box[3]
                if not inside and entry.getpixel((x, y)) != (0, 0, 0, 0):
                    return fail(job.name, f"entry {side}: margin pixel {x}, {y} is {entry.getpixel((x, y))}")
        block = entry.crop(box)
        expected = area_average(job.picture, dw, dh)
        worst = max_difference(block, expected)
        if worst > 1:
            fail(job.name, f"entry {side}: differs from the area average by up to {worst}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--emulator")
    options = parser.parse_args()

    shutil.rmtree(options.work, ignore_errors=True)
    os.makedirs(options.work)
    srgb = ImageCms.ImageCmsProfile(ImageCms.createProfile("sRGB")).tobytes()

    jobs = []
    sizes = [(1, 1), (1, 7), (7, 1), (5, 3), (33, 17), (64, 48)]
    for width, height in sizes:
        for transparent in (False, True):
            picture = patterned(width, height, transparent)
            tag = f"{width}x{height}{'a' if transparent else ''}"
            for kind in ("bmp", "tiff", "pdf", "ico"):
                jobs.append(Job(f"{kind}-{tag}", kind, picture))
    for kind in ("bmp", "tiff", "pdf"):
        picture = patterned(9, 5, kind == "tiff")
        jobs.append(Job(f"{kind}-dpi-300x150", kind, picture, (300, 150)))
        jobs.append(Job(f"{kind}-dpi-72", kind, picture, (72, 72)))
        jobs.append(Job(f"{kind}-dpi-9.9x0", kind, picture, (9.9, 0)))
    for kind in ("tiff", "pdf"):
        for transparent in (False, True):
            jobs.append(Job(f"{kind}-icc{'a' if transparent else ''}", kind, patterned(11, 6, transparent),
                            (144, 144), srgb))
    jobs.append(Job("pdf-large", "pdf", patterned(300, 200, True), (150, 150)))
    for width, height in ((300, 200), (40, 70), (1000, 7), (20, 260)):
        jobs.append(Job(f"ico-{width}x{height}", "ico", patterned(width, height, False)))
    jobs.append(Job("ico-16x16a", "ico", patterned(16, 16, True)))
    jobs.append(Job("ico-256x256a", "ico", patterned(256, 256, True)))

    base = gradient(37, 23)
    for name, image, save, icc in (
            ("baseline", base, {"quality": 90}, b""),
            ("progressive", base, {"quality": 85, "progressive": True}, b""),
            ("grey", base.convert("L"), {"quality": 90}, srgb),
            ("icc", base, {"quality": 90, "icc_profile": srgb}, srgb),
            ("subsampled-odd", gradient(17, 9), {"quality": 75, "subsampling": 2}, b"")):
        data = io.BytesIO()
        image.save(data, "JPEG", **save)
        jobs.append(Job(f"jpeg-{name}", "jpeg", dpi=(72, 72) if name == "baseline" else (0, 0), icc=icc,
                        jpeg=data.getvalue()))

    lines = []
    for job in jobs:
        icc_name = "-"
        if job.icc:
            icc_name = job.name + ".icc"
            with open(os.path.join(options.work, icc_name), "wb") as f:
                f.write(job.icc)
        if job.kind == "jpeg":
            source = Image.open(io.BytesIO(job.jpeg))
            with open(os.path.join(options.work, job.name + ".jpg"), "wb") as f:
                f.write(job.jpeg)
            components = 1 if source.mode == "L" else 3
            lines.append(f"jpeg {source.width} {source.height} {components} {job.dpi[0]} {job.dpi[1]} "
                         f"{job.name}.jpg {icc_name} {job.out}")
        else:
            with open(os.path.join(options.work, job.name + ".rgba"), "wb") as f:
                f.write(job.picture.tobytes())
            lines.append(f"pixels {job.kind} {job.picture.width} {job.picture.height} {job.dpi[0]} {job.dpi[1]} "
                         f"{job.name}.rgba {icc_name} {job.out}")
    with open(os.path.join(options.work, "jobs.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")

    command = ([options.emulator] if options.emulator else []) + [os.path.abspath(options.tool), "jobs.txt"]
    code, out, err = run(command, cwd=options.work)
    if code != 0:
        fail("writer_sample", f"exit code {code}\n{out}{err}")

    checks = {"bmp": check_bmp, "tiff": check_tiff, "pdf": check_pdf, "ico": check_ico, "jpeg": check_jpeg_pdf}
    for job in jobs:
        path = os.path.join(options.work, job.out)
        if not os.path.exists(path):
            fail(job.name, "not written")
            continue
        try:
            checks[job.kind](job, path)
        except Exception as error:  # a reader refusing the file is a finding, not a crash
            fail(job.name, f"{type(error).__name__}: {error}")

    for failure in failures:
        print(failure)
    print(f"{len(jobs)} files checked, {len(failures)} findings")
    if not failures:
        shutil.rmtree(options.work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Converts every kind of picture source to every picture target with kestrove-convert and
reads each output back with readers that share no code with the program: the name beside
the source, the sizes and notes of the answer, the pixels against the upright source, and
the colour profile and resolution wherever the target can hold them.

    picture_matrix.py --tool TOOL --work DIR [--emulator WINE_RUN] [--measure]

--measure prints the pixel difference of every cell instead of judging it.
"""
import argparse
import os
import shutil
import sys
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True  # nothing of the test's own lands in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "codecs"))
from check_picture_targets import Converter  # noqa: E402
import matrix_readers as read  # noqa: E402
from matrix_sources import make_sources  # noqa: E402
from matrix_expectations import TARGETS, EXTRA_CELLS, REFUSAL_TARGETS, expected_name, expected_notes, \
    resized_size, tolerance, icon_sides, icon_entry, page_size, area_resample  # noqa: E402


# Mean channel difference allowed between the page poppler draws and the picture.
PAGE_DRIFT = 12


class Cell:
    def __init__(self, source, target):
        self.source, self.target = source, target
        self.failures = []
        self.measured = None

    def check(self, condition, message):
        if not condition:
            self.failures.append(message)

    @property
    def label(self):
        return f"{self.source.name} -> {self.target.label}"


def run_cell(convert, cell):
    source, target = cell.source, cell.target
    try:
        result = convert(source.path, target.token, *target.arguments)
    except Exception as error:  # a crash or an unreadable answer
        cell.check(False, f"no answer: {error!r}")
        return cell
    passed = "Z:" + source.path.replace("/", "\\") if convert.windows else source.path
    cell.check(result["sourcePath"] == passed, f"sourcePath {result['sourcePath']}")
    cell.check(result["originalSize"] == os.path.getsize(source.path), f"originalSize {result['originalSize']}")
    if source.refusal:
        cell.check(not result["ok"] and result["error"] == source.refusal, f"answer {result}")
        cell.check(result["savedPath"] == "" and result["newSize"] == 0, f"answer {result}")
        return cell
    if not result["ok"]:
        cell.check(False, f"refused: {result['error']}")
        return cell
    saved = result["saved"]
    cell.check(os.path.dirname(saved) == os.path.dirname(source.path), f"saved in {saved}")
    cell.check(os.path.basename(saved) == expected_name(source, target), f"named {os.path.basename(saved)!r}")
    cell.check(result["newSize"] == os.path.getsize(saved), f"newSize {result['newSize']}")
    cell.check(result["notes"] == expected_notes(source, target, result), f"notes {result['notes']!r}")
    try:
        check_output(cell, saved)
    except Exception as error:  # a reader that can't read the output
        cell.check(False, f"reader failed: {error!r}")
    return cell


def expected_pixels(source, target):
    return area_resample(source.reference, resized_size(source.reference.size, target.resize))


def compare(cell, output, reference, keep_alpha, what="pixels"):
    if output.size != reference.size:
        cell.check(False, f"{what}: size {output.size}, not {reference.size}")
        return
    mean, largest = read.difference(output, reference, keep_alpha)
    cell.measured = max(cell.measured or (0, 0), (round(mean, 2), largest))
    allowed_mean, allowed_largest = tolerance(cell.source, cell.target)
    cell.check(mean <= allowed_mean and largest <= allowed_largest,
               f"{what}: mean difference {mean:.2f}, largest {largest} (allowed {allowed_mean}, {allowed_largest})")


def check_dpi(cell, found, expected):
    if expected is None:
        cell.check(found is None, f"resolution {found}, expected none")
    else:
        cell.check(found is not None and tuple(round(v) for v in found) == tuple(expected),
                   f"resolution {found}, expected {expected}")


def check_output(cell, saved):
    source, target = cell.source, cell.target
    reference = expected_pixels(source, target)
    kind = target.token
    if kind in ("png", "jpg", "webp", "bmp", "gif", "tiff"):
        image, facts = read.pillow(saved)
        compare(cell, image, reference, keep_alpha=kind in ("png", "webp", "tiff"))
        if kind == "png":
            cell.check(facts["icc"] == source.icc, f"profile of {len(facts['icc'])} bytes")
            check_dpi(cell, facts["dpi"], source.dpi)
            cell.check(facts["mode"] == ("RGBA" if source.alpha else "RGB"), f"mode {facts['mode']}")
        elif kind == "jpg":
            cell.check(facts["icc"] == source.icc, f"profile of {len(facts['icc'])} bytes")
            cell.check(facts["progressive"] == target.smaller, f"progressive {facts['progressive']}")
            cell.check(facts["quant0"] == (10 if target.smaller else 3), f"first quantiser {facts['quant0']}")
            if source.dpi:
                cell.check(facts["jfif_unit"] == 1 and facts["jfif_density"] == source.dpi,
                           f"density {facts['jfif_unit']} {facts['jfif_density']}")
            else:
                cell.check(facts["jfif_unit"] == 0, f"density unit {facts['jfif_unit']}")
        elif kind == "webp":
            cell.check(facts["icc"] == source.icc, f"profile of {len(facts['icc'])} bytes")
            with open(saved, "rb") as file:
                chunk = b"VP8 " if source.lossy else b"VP8L"
                cell.check(chunk in file.read(), f"no {chunk.decode()} chunk")
        elif kind == "bmp":
            check_dpi(cell, facts["dpi"], source.dpi or (96, 96))
        elif kind == "tiff":
            info = read.tiffinfo(saved)
            cell.check(info["pages"] == 1 and info["compression"] == "AdobeDeflate" and
                       info["predictor"] == "horizontal differencing", f"tiffinfo {info}")
            cell.check(info["icc_size"] == len(source.icc), f"profile of {info['icc_size']} bytes")
            check_dpi(cell, info["dpi"], source.dpi or (96, 96))
            cell.check(facts["icc"] == source.icc, "profile bytes differ")
    elif kind == "avif":
        image, facts = read.avif(saved)
        compare(cell, image, reference, keep_alpha=True)
        chroma = "YUV420" if source.lossy else "YUV444"
        cell.check(facts.get("Format") == chroma, f"chroma {facts.get('Format')}")
        profile = f"Present ({len(source.icc)} bytes)" if source.icc else "Absent"
        cell.check(facts.get("ICC Profile") == profile, f"profile {facts.get('ICC Profile')}")
        cell.check((facts.get("Alpha") != "Absent") == source.alpha, f"alpha {facts.get('Alpha')}")
    elif kind == "ico":
        entries, sizes = read.ico(saved)
        sides = icon_sides(reference.size)
        cell.check(sizes == [(s, s) for s in sides], f"icon sizes {sizes}")
        for side in sides:
            if side in entries:
                compare(cell, entries[side], icon_entry(reference, side), keep_alpha=True, what=f"icon {side}")
    elif kind == "pdf":
        facts = read.pdf(saved, *reference.size)
        cell.check(facts["pages"] == 1, f"{facts['pages']} pages")
        expected = page_size(reference.size, source.dpi)
        cell.check(all(abs(a - b) < 0.006 for a, b in zip(facts["page"], expected)),
                   f"page {facts['page']}, expected {expected}")
        kinds = [row[2] for row in facts["images"]]
        cell.check(kinds == (["image", "smask"] if source.alpha else ["image"]), f"images {kinds}")
        through = target.passes_jpeg(source)
        encoding, colours = (facts["images"][0][8], facts["images"][0][5]) if facts["images"] else ("", "")
        cell.check(encoding == ("jpeg" if through else "image"), f"image stream {encoding}")
        cell.check(colours == ("icc" if source.icc else "rgb"), f"colour space {colours}")
        if through:
            with open(source.path, "rb") as file:
                cell.check(facts["jpeg"] == file.read(), "the JPEG inside the PDF isn't the source file")
        else:
            compare(cell, facts["image"], reference, keep_alpha=source.alpha)
        # The page as drawn: poppler smooths the picture's edges a little.
        mean, _ = read.difference(facts["page_image"], reference, keep_alpha=False)
        cell.check(mean <= PAGE_DRIFT + cell.source.drift[0], f"page drawn {mean:.2f} away from the picture")


def print_grid(cells):
    """One line per source: each target's cell as ok, refused or FAIL."""
    labels = [target.label for target in TARGETS]
    print(f"{'':16}" + " ".join(f"{label:>11}" for label in labels))
    for name in dict.fromkeys(cell.source.name for cell in cells):
        row = {cell.target.label: cell for cell in cells if cell.source.name == name}
        marks = []
        for label in labels:
            cell = row.get(label)
            mark = "" if cell is None else "FAIL" if cell.failures else "refused" if cell.source.refusal else "ok"
            marks.append(f"{mark:>11}")
        print(f"{name:16}" + " ".join(marks))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--emulator")
    parser.add_argument("--measure", action="store_true")
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    sources = make_sources(args.work)
    convert = Converter(args.tool, args.emulator)

    cells = []
    for source in sources.values():
        targets = REFUSAL_TARGETS if source.refusal else TARGETS
        cells += [Cell(source, target) for target in targets]
    cells += [Cell(sources[name], target) for name, target in EXTRA_CELLS]
    with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        done = list(pool.map(lambda cell: run_cell(convert, cell), cells))

    # Refused sources leave nothing beside them.
    for cell in done:
        if cell.source.refusal:
            left = [name for name in os.listdir(args.work)
                    if name.startswith(cell.source.stem) and name != cell.source.name]
            cell.check(not left, f"left {left}")

    failed = [cell for cell in done if cell.failures]
    for cell in done:
        if args.measure:
            print(f"{cell.label:45} {cell.measured}")
        for failure in cell.failures:
            print(f"FAIL {cell.label}: {failure}")
    print_grid(done)
    print(f"{len(done) - len(failed)} of {len(done)} cells pass")
    if failed:
        sys.exit(1)
    shutil.rmtree(args.work, ignore_errors=True)


if __name__ == "__main__":
    main()

"""Readers of the matrix outputs that share no code with the program: Pillow, avifdec,
tiffinfo and poppler's pdfinfo, pdftoppm and pdfimages. Each returns the decoded pixels
(RGBA) and the facts the checks compare."""
import io
import os
import re
import subprocess
import tempfile

from PIL import Image, ImageChops, ImageStat


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout


def on_white(image):
    return Image.alpha_composite(Image.new("RGBA", image.size, (255, 255, 255, 255)), image.convert("RGBA"))


def difference(output, reference, keep_alpha):
    """Mean and largest channel difference, colours compared on white (what a transparent
    pixel holds doesn't matter), alpha compared when the output keeps it."""
    a, b = on_white(output).convert("RGB"), on_white(reference).convert("RGB")
    diff = ImageChops.difference(a, b)
    means = ImageStat.Stat(diff).mean
    largest = max(high for _, high in diff.getextrema())
    if keep_alpha:
        alpha = ImageChops.difference(output.convert("RGBA").getchannel("A"), reference.getchannel("A"))
        means.append(ImageStat.Stat(alpha).mean[0])
        largest = max(largest, alpha.getextrema()[1])
    return max(means), largest


def opened(path):
    """The picture from the file's bytes in memory. Given a file, Pillow's libtiff path closes
    a duplicate of its descriptor twice, and with the matrix's threads the second close can
    hit a file another thread has just opened."""
    with open(path, "rb") as file:
        return Image.open(io.BytesIO(file.read()))


def pillow(path):
    with opened(path) as image:
        facts = {"format": image.format, "mode": image.mode, "size": image.size,
                 "icc": image.info.get("icc_profile") or b"", "dpi": image.info.get("dpi"),
                 "progressive": bool(image.info.get("progressive") or image.info.get("progression"))}
        if image.format == "JPEG":
            facts["quant0"] = image.quantization[0][0]
            facts["jfif_unit"] = image.info.get("jfif_unit")
            facts["jfif_density"] = image.info.get("jfif_density")
        return image.convert("RGBA"), facts


def ico(path):
    """Every entry the icon holds, by side, as RGBA."""
    with opened(path) as image:
        sizes = sorted(image.info["sizes"])
        return {size[0]: image.ico.getimage(size).convert("RGBA") for size in sizes}, sizes


def avif(path):
    facts = {}
    for line in run("avifdec", "--info", path).splitlines():
        line = line.strip(" *")
        if ":" in line:
            key, value = (part.strip() for part in line.split(":", 1))
            facts[key] = value
    with tempfile.TemporaryDirectory() as folder:
        png = os.path.join(folder, "decoded.png")
        run("avifdec", "--ignore-icc", path, png)
        with Image.open(png) as image:
            return image.convert("RGBA"), facts


def tiffinfo(path):
    text = run("tiffinfo", path)
    facts = {"pages": text.count("TIFF Directory at offset")}
    found = re.search(r"Resolution: ([\d.]+), ([\d.]+) pixels/inch", text)
    facts["dpi"] = (float(found.group(1)), float(found.group(2))) if found else None
    found = re.search(r"ICC Profile: <present>, (\d+) bytes", text)
    facts["icc_size"] = int(found.group(1)) if found else 0
    found = re.search(r"Compression Scheme: (\S+)", text)
    facts["compression"] = found.group(1) if found else ""
    found = re.search(r"Predictor: (.+?) \d", text)
    facts["predictor"] = found.group(1) if found else ""
    return facts


def pdf(path, width, height):
    """The page size in points, the image list, the image as poppler decodes it from the
    file (with its soft mask as alpha; a JPEG stream is taken out as it is) and the page
    rendered at width x height."""
    text = run("pdfinfo", path)
    found = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", text)
    facts = {"pages": int(re.search(r"Pages:\s+(\d+)", text).group(1)),
             "page": (float(found.group(1)), float(found.group(2)))}
    rows = run("pdfimages", "-list", path).splitlines()[2:]
    facts["images"] = [row.split() for row in rows]
    with tempfile.TemporaryDirectory() as folder:
        prefix = os.path.join(folder, "image")
        run("pdftoppm", "-png", "-singlefile", "-scale-to-x", str(width), "-scale-to-y", str(height), path,
            os.path.join(folder, "page"))
        with Image.open(os.path.join(folder, "page.png")) as image:
            facts["page_image"] = image.convert("RGBA")
        os.remove(os.path.join(folder, "page.png"))
        run("pdfimages", "-j", "-png", path, prefix)
        names = sorted(os.listdir(folder))
        facts["jpeg"] = b""
        facts["image"] = None
        if names and names[0].endswith(".jpg"):
            with open(os.path.join(folder, names[0]), "rb") as file:
                facts["jpeg"] = file.read()
        elif names:
            with Image.open(os.path.join(folder, names[0])) as image:
                facts["image"] = image.convert("RGBA")
            if len(names) > 1:
                with Image.open(os.path.join(folder, names[1])) as mask:
                    facts["image"].putalpha(mask.convert("L"))
    return facts

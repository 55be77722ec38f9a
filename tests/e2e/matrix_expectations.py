"""What each cell of the picture matrix must give: the targets, the output names, the notes,
the sizes after a resize, the icon entries, the PDF page and how far the pixels may drift."""
import math
from dataclasses import dataclass

from PIL import Image


@dataclass(frozen=True)
class Target:
    label: str
    token: str
    arguments: tuple = ()
    extension: str = ""
    suffix: str = ""
    resize: int = 0
    smaller: bool = False

    def passes_jpeg(self, source):
        """An upright JPEG that keeps its size goes into the PDF unchanged."""
        return self.token == "pdf" and source.pass_through and self.resize == 0


TARGETS = [
    Target("png", "png", (), ".png"),
    Target("jpg", "jpg", (), ".jpg"),
    Target("smaller jpg", "jpg", ("--smaller-jpg",), ".jpg", " compressed", smaller=True),
    Target("webp", "webp", (), ".webp"),
    Target("avif", "avif", (), ".avif"),
    Target("tiff", "tiff", (), ".tiff"),
    Target("bmp", "bmp", (), ".bmp"),
    Target("gif", "gif", (), ".gif"),
    Target("ico", "ico", (), ".ico"),
    Target("pdf", "pdf", (), ".pdf"),
    Target("png 50%", "png", ("--resize", "50"), ".png", " 50%", resize=50),
    Target("png 25%", "png", ("--resize", "25"), ".png", " 25%", resize=25),
]

# A resized JPEG no longer fits the PDF as it is: its pixels go in instead.
EXTRA_CELLS = [("baseline.jpg", Target("pdf 50%", "pdf", ("--resize", "50"), ".pdf", " 50%", resize=50))]

# Refused sources are tried on the two roads of the picture branch: the encoder dispatcher
# and the GIF encoder of the imaging service.
REFUSAL_TARGETS = [TARGETS[0], TARGETS[7]]

FILL = "Transparency filled with white."
NOT_SMALLER = "Not smaller: the original was already compressed this much."


def expected_name(source, target):
    """Beside the source; a name that is taken (here only the source itself) gets " (2)"."""
    name = source.stem + target.suffix + target.extension
    if name == source.name:
        name = source.stem + target.suffix + " (2)" + target.extension
    return name


def expected_notes(source, target, result):
    notes = []
    kind = target.token
    if kind in ("jpg", "bmp", "gif") and source.alpha:
        notes.append(FILL)
    if kind == "bmp" and source.icc:
        notes.append("BMP: colour profile not kept.")
    if kind == "ico" and source.icc:
        notes.append("ICO: colour profile not kept.")
    if target.smaller and result["newSize"] >= result["originalSize"]:
        notes.append(NOT_SMALLER)
    return " ".join(notes)


def half_up(value):
    return math.floor(value + 0.5)


def resized_size(size, percent):
    if not percent:
        return size
    return tuple(max(1, half_up(percent * side / 100)) for side in size)


def area_resample(picture, size):
    """Area average: each new pixel covers its share of the old ones, colour weighted by
    alpha (clear pixels lend no colour), alpha by area."""
    if size == picture.size:
        return picture
    src_w, src_h = picture.size
    dst_w, dst_h = size
    data = picture.tobytes()
    sx, sy = src_w / dst_w, src_h / dst_h
    out = bytearray(dst_w * dst_h * 4)

    def spans(start, end, limit):
        first = int(start)
        return [(c, min(c + 1, end) - max(c, start)) for c in range(first, min(limit, math.ceil(end)))]

    columns = [spans(j * sx, min((j + 1) * sx, src_w), src_w) for j in range(dst_w)]
    for i in range(dst_h):
        rows = spans(i * sy, min((i + 1) * sy, src_h), src_h)
        for j in range(dst_w):
            area = weight = red = green = blue = 0.0
            for r, v in rows:
                for c, u in columns[j]:
                    at = (r * src_w + c) * 4
                    w = data[at + 3] * u * v
                    area += u * v
                    weight += w
                    red += data[at] * w
                    green += data[at + 1] * w
                    blue += data[at + 2] * w
            at = (i * dst_w + j) * 4
            if weight > 0:
                out[at:at + 3] = bytes(half_up(x / weight) for x in (red, green, blue))
            out[at + 3] = half_up(weight / area) if area > 0 else 0
    return Image.frombytes("RGBA", size, bytes(out))


def icon_sides(size):
    longer = max(size)
    return [side for side in (16, 24, 32, 48, 64, 128, 256) if side <= longer] or [16]


def icon_entry(picture, side):
    """The picture scaled so its longer side fills the square, centred on clear pixels."""
    width, height = picture.size
    longer = max(width, height)
    scaled_size = (max(1, half_up(width * side / longer)), max(1, half_up(height * side / longer)))
    scaled = area_resample(picture, scaled_size)
    canvas = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    canvas.paste(scaled, ((side - scaled_size[0]) // 2, (side - scaled_size[1]) // 2))
    return canvas


def page_size(size, dpi):
    """Points of the page: the picture at its resolution, 96 dpi when it has none."""
    x, y = dpi if dpi else (96, 96)
    return (size[0] * 72 / (x if x >= 10 else 96), size[1] * 72 / (y if y >= 10 else 96))


# Largest allowed (mean, largest) channel difference of each target against the upright
# source. The lossy targets with half-resolution chroma (smaller JPG, lossy WebP, AVIF of
# lossy sources) blur the red letter into the blue at every edge: on these small pictures an
# independent encoder at the same settings loses as much (Pillow at quality 70, 4:2:0: mean
# 13.2), while the letter mirrored or turned over differs by a mean of 57 or more. The GIF palette of Wine's imaging service moves colours by up to 4.
def tolerance(source, target):
    kind = target.label
    if kind in ("webp", "avif") and source.lossy:
        allowed = (14, 255)
    elif kind == "avif":
        allowed = (0.5, 4)
    else:
        allowed = {"jpg": (3, 40), "smaller jpg": (21, 255), "gif": (5, 6), "bmp": (0, 1)}.get(kind, (0, 0))
    return allowed[0] + source.drift[0], allowed[1] + source.drift[1]

"""The source pictures of the picture matrix, written at test time by Pillow and the webp
and avif tools. Each source knows what an independent reader sees in it once it is upright
(`reference`, RGBA), whether that reading is exact, its colour profile and resolution as the
conversion should carry them, and, for files the program refuses, the sentence it gives."""
import io
import os
import struct
import subprocess
import zlib
from dataclasses import dataclass, field

from PIL import Image, ImageCms, ImageDraw, ImageOps

SRGB = ImageCms.ImageCmsProfile(ImageCms.createProfile("sRGB")).tobytes()

# Wine's imaging service reports 96 dpi for a PNG, BMP, GIF or ICO that stores no resolution
# (Windows' own decoders may report none, and then the outputs would carry no resolution).
WIC_DEFAULT_DPI = (96, 96)


@dataclass
class Source:
    name: str
    reference: Image.Image = None  # upright RGBA as an independent reader decodes it
    drift: tuple = (0, 0)  # (mean, largest) channel difference between two decoders of it
    lossy: bool = False  # the program treats it as lossy (JPG, AVIF, lossy WebP)
    icc: bytes = b""  # the RGB profile the outputs should carry
    dpi: tuple = None  # resolution the outputs should carry, None for none
    refusal: str = ""  # sentence of a file the program refuses
    pass_through: bool = False  # an upright JPEG the PDF may carry unchanged
    path: str = ""
    extras: dict = field(default_factory=dict)

    @property
    def alpha(self):
        return self.reference is not None and self.reference.getchannel("A").getextrema()[0] < 255

    @property
    def stem(self):
        return os.path.splitext(self.name)[0]


def letter_f(width, height, alpha=False):
    """A red F on blue, asymmetric both ways; with alpha a clear top-left corner and a
    half-transparent band along the bottom."""
    image = Image.new("RGBA", (width, height), (20, 60, 200, 255))
    draw = ImageDraw.Draw(image)
    x0, x1 = width * 2 // 10, width * 3 // 10
    draw.rectangle([x0, height // 8, x1, height * 7 // 8], fill=(220, 30, 40, 255))
    draw.rectangle([x0, height // 8, width * 8 // 10, height * 2 // 8], fill=(220, 30, 40, 255))
    draw.rectangle([x0, height * 4 // 8, width * 6 // 10, height * 5 // 8], fill=(220, 30, 40, 255))
    draw.rectangle([width * 7 // 10, height * 6 // 8, width - 1, height - 1], fill=(250, 200, 30, 255))
    if alpha:
        draw.rectangle([0, 0, width // 6, height // 4], fill=(0, 0, 0, 0))
        draw.rectangle([0, height - 2, width - 1, height - 1], fill=(30, 160, 60, 128))
    return image


def encoded(image, fmt, **options):
    buffer = io.BytesIO()
    image.save(buffer, fmt, **options)
    return buffer.getvalue()


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png16(image, profile):
    """16-bit RGB PNG with an iCCP chunk; samples v * 257 reduce to v exactly."""
    width, height = image.size
    rgb = image.convert("RGB")
    raw = b"".join(b"\0" + b"".join(struct.pack(">HHH", *(v * 257 for v in rgb.getpixel((x, y))))
                                    for x in range(width)) for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 16, 2, 0, 0, 0)) +
            png_chunk(b"iCCP", b"sRGB\0\0" + zlib.compress(profile)) + png_chunk(b"IDAT", zlib.compress(raw)) +
            png_chunk(b"IEND", b""))


def decoded(path):
    with Image.open(path) as image:
        return ImageOps.exif_transpose(image).convert("RGBA")


def avif_decoded(path, folder):
    png = os.path.join(folder, ".reference-" + os.path.basename(path) + ".png")
    subprocess.run(["avifdec", "--ignore-icc", path, png], capture_output=True, check=True)
    image = decoded(png)
    os.remove(png)
    return image


def make_sources(folder):
    """Writes every source into folder and returns them by name."""
    os.makedirs(folder, exist_ok=True)
    sources = []

    def add(source, data):
        source.path = os.path.join(folder, source.name)
        with open(source.path, "wb") as file:
            file.write(data)
        sources.append(source)
        return source

    opaque = letter_f(97, 61)
    clear = letter_f(97, 61, alpha=True)
    tall = letter_f(61, 97)

    # PNG: opaque with a profile and 300 x 150 dpi; with transparency; 16 bits per sample.
    # pHYs holds pixels per metre (11811 and 5906), which the decoder rounds back to whole dpi.
    add(Source("drawing.png", opaque, icc=SRGB, dpi=(300, 150)),
        encoded(opaque.convert("RGB"), "PNG", icc_profile=SRGB, dpi=(300, 150)))
    add(Source("sticker.png", clear, dpi=WIC_DEFAULT_DPI), encoded(clear, "PNG"))
    add(Source("deep.png", opaque, icc=SRGB, dpi=WIC_DEFAULT_DPI), png16(opaque, SRGB))

    # JPEG sources keep full-resolution chroma: decoders differ most in how they enlarge it.
    # JPG: EXIF orientation 6 (turned a quarter clockwise on display), a profile, 300 dpi.
    exif = Image.Exif()
    exif[0x0112] = 6
    photo = add(Source("photo.jpg", drift=(0.1, 1), lossy=True, icc=SRGB, dpi=(300, 300)),
                encoded(tall.convert("RGB"), "JPEG", quality=95, subsampling=0, exif=exif.tobytes(), icc_profile=SRGB,
                        dpi=(300, 300)))
    photo.reference = decoded(photo.path)
    # Upright baseline and progressive JPEGs: the PDF carries them unchanged. JFIF density 1:1
    # without a unit gives no resolution; Wine's decoder then reports 96.
    # The progressive one carries a profile, which the PDF names as the image's colour space.
    for name, progressive, icc in (("baseline.jpg", False, b""), ("progressive.jpg", True, SRGB)):
        source = add(Source(name, drift=(0.1, 1), lossy=True, icc=icc, dpi=WIC_DEFAULT_DPI, pass_through=True),
                     encoded(opaque.convert("RGB"), "JPEG", quality=90, subsampling=0, progressive=progressive,
                             icc_profile=icc or None))
        source.reference = decoded(source.path)
    # Wine's imaging service gives a CMYK JPEG no colour context, so it is refused; Windows
    # converts it to sRGB with the note "Converted from CMYK to sRGB.".
    add(Source("press.jpg", refusal="This CMYK image couldn't be colour-managed. Export it as RGB, then try again."),
        encoded(opaque.convert("CMYK"), "JPEG"))

    # WebP: lossy from cwebp; lossless with transparency and a profile.
    rgb_png = os.path.join(folder, ".opaque.png")
    opaque.convert("RGB").save(rgb_png)
    lossy = os.path.join(folder, "lossy.webp")
    subprocess.run(["cwebp", "-quiet", "-q", "80", rgb_png, "-o", lossy], check=True)
    with open(lossy, "rb") as file:
        source = add(Source("lossy.webp", lossy=True), file.read())
    source.reference = decoded(source.path)
    add(Source("clear.webp", clear, icc=SRGB), encoded(clear, "WEBP", lossless=True, exact=True, icc_profile=SRGB))

    # AVIF with the profile avifenc takes over from the PNG.
    icc_png = os.path.join(folder, ".profile.png")
    opaque.convert("RGB").save(icc_png, icc_profile=SRGB)
    avif = os.path.join(folder, "still.avif")
    subprocess.run(["avifenc", "-s", "8", icc_png, avif], capture_output=True, check=True)
    with open(avif, "rb") as file:
        source = add(Source("still.avif", drift=(1, 1), lossy=True, icc=SRGB), file.read())
    source.reference = avif_decoded(source.path, folder)
    for helper in (rgb_png, icc_png):
        os.remove(helper)

    # TIFF with profile and resolution; a two-page TIFF is refused.
    add(Source("scan.tif", opaque, icc=SRGB, dpi=(200, 100)),
        encoded(opaque.convert("RGB"), "TIFF", compression="tiff_lzw", icc_profile=SRGB, dpi=(200, 100)))
    add(Source("pages.tif", refusal="Multi-page TIFF isn't supported yet: only one page would survive."),
        encoded(opaque.convert("RGB"), "TIFF", save_all=True, append_images=[tall.convert("RGB")]))

    # BMP big enough for every icon size (its longer side is above 256).
    big = letter_f(261, 173)
    add(Source("poster.bmp", big, dpi=WIC_DEFAULT_DPI), encoded(big.convert("RGB"), "BMP"))

    # ICO: one 48 x 48 entry with transparency, stored as a bitmap.
    icon = letter_f(48, 48, alpha=True)
    add(Source("badge.ico", icon, dpi=WIC_DEFAULT_DPI), encoded(icon, "ICO", sizes=[(48, 48)], bitmap_format="bmp"))

    # GIF: one frame with few colours decodes exactly; two frames are refused.
    paletted = opaque.convert("RGB").convert("P", palette=Image.ADAPTIVE, colors=8)
    gif = add(Source("flag.gif", dpi=WIC_DEFAULT_DPI), encoded(paletted, "GIF"))
    gif.reference = decoded(gif.path)
    add(Source("moving.gif", refusal="Animated GIF isn't supported: only one frame would survive."),
        encoded(paletted, "GIF", save_all=True, append_images=[paletted.rotate(180)]))

    # HEIC: a HEIF head is enough, as Wine has no HEIF decoder (like Windows without the
    # HEIF Image Extensions).
    add(Source("camera.heic", refusal="Windows can't read HEIC yet. Install \"HEIF Image Extensions\" from "
                                      "the Microsoft Store, then try again."),
        b"\0\0\0\x18ftypheic\0\0\0\0mif1heic" + b"\0" * 64)
    return {source.name: source for source in sources}

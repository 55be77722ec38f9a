#!/usr/bin/python3
"""Writes the picture files the imaging tests decode, each beside the RGBA bytes it must
decode to (NAME.rgba). Made with Pillow where it can write the case, by hand where it can't
(16-bit samples, ICO entries of chosen depths). Usage: imaging_fixtures.py OUTPUT_FOLDER"""
import io
import os
import struct
import sys
import zlib

from PIL import Image, ImageCms

out = sys.argv[1]
os.makedirs(out, exist_ok=True)


def save(name, data):
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)


def pattern(width, height, alpha=True):
    """An asymmetric picture: every pixel different, so flips, turns and swapped
    channels all show."""
    img = Image.new("RGBA", (width, height))
    for y in range(height):
        for x in range(width):
            a = 255 if not alpha else (255 - 40 * ((x + y) % 5))
            img.putpixel((x, y), ((37 * x + 11) % 256, (53 * y + 29) % 256, (x * y * 17 + 90) % 256, a))
    return img


def pillow(img, fmt, **options):
    buffer = io.BytesIO()
    img.save(buffer, fmt, **options)
    return buffer.getvalue()


def with_expected(name, data, rgba):
    save(name, data)
    save(os.path.splitext(name)[0] + ".rgba", rgba.tobytes())


srgb_profile = ImageCms.ImageCmsProfile(ImageCms.createProfile("sRGB")).tobytes()
save("srgb.icc", srgb_profile)

# PNG: straight alpha, resolution 300 x 150 (stored per metre, so not whole numbers).
rgba = pattern(7, 5)
with_expected("rgba.png", pillow(rgba, "PNG", dpi=(300, 150)), rgba)


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png16(img, profile):
    """16-bit RGBA PNG with an iCCP chunk. Samples are v * 257, which every sensible
    reduction to 8 bits turns back into v."""
    width, height = img.size
    raw = b""
    for y in range(height):
        raw += b"\0" + b"".join(struct.pack(">HHHH", *(v * 257 for v in img.getpixel((x, y)))) for x in range(width))
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 16, 6, 0, 0, 0)) +
            png_chunk(b"iCCP", b"sRGB\0\0" + zlib.compress(profile)) + png_chunk(b"IDAT", zlib.compress(raw)) +
            png_chunk(b"IEND", b""))


rgba16 = pattern(6, 4)
with_expected("rgba16.png", png16(rgba16, srgb_profile), rgba16)

# JPEG with EXIF orientation 6 and 300 DPI; lossy, so the expectation is Pillow's decode.
photo = pattern(16, 8, alpha=False).convert("RGB")
exif = Image.Exif()
exif[0x0112] = 6
# Full-resolution chroma: decoders differ most in how they upsample it.
jpeg = pillow(photo, "JPEG", quality=95, subsampling=0, dpi=(300, 300), exif=exif.tobytes())
with_expected("photo.jpg", jpeg, Image.open(io.BytesIO(jpeg)).convert("RGBA"))

save("cmyk.jpg", pillow(pattern(8, 8, alpha=False).convert("CMYK"), "JPEG"))
save("cmyk.tif", pillow(pattern(8, 8, alpha=False).convert("CMYK"), "TIFF"))

# TIFF: 8-bit RGB through Pillow, 16-bit RGB by hand, and two pages.
rgb = pattern(5, 3, alpha=False)
with_expected("rgb8.tif", pillow(rgb.convert("RGB"), "TIFF"), rgb)


def tiff48(img):
    """Uncompressed little-endian TIFF, 3 samples of 16 bits (v * 257)."""
    width, height = img.size
    data = b"".join(struct.pack("<HHH", *(v * 257 for v in img.getpixel((x, y))[:3]))
                    for y in range(height) for x in range(width))
    entries = [(256, 3, 1, width), (257, 3, 1, height), (258, 3, 3, 0), (259, 3, 1, 1), (262, 3, 1, 2),
               (273, 4, 1, 0), (277, 3, 1, 3), (278, 3, 1, height), (279, 4, 1, len(data))]
    ifd_size = 2 + 12 * len(entries) + 4
    bits_at = 8 + ifd_size
    data_at = bits_at + 6
    ifd = struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        if tag == 258:
            value = bits_at
        if tag == 273:
            value = data_at
        ifd += struct.pack("<HHII", tag, kind, count, value) if kind == 4 or tag == 258 else \
            struct.pack("<HHIHH", tag, kind, count, value, 0)
    return b"II*\0" + struct.pack("<I", 8) + ifd + b"\0\0\0\0" + struct.pack("<HHH", 16, 16, 16) + data


rgb16 = pattern(5, 4, alpha=False)
with_expected("rgb16.tif", tiff48(rgb16), rgb16)
save("pages.tif", pillow(rgb.convert("RGB"), "TIFF", save_all=True, append_images=[rgb.convert("RGB")]))

# BMP: 24 bits, and 32 bits without an alpha mask (the fourth byte is not alpha there).
bmp_source = pattern(5, 3)
opaque = bmp_source.copy()
opaque.putalpha(255)
with_expected("rgb24.bmp", pillow(bmp_source.convert("RGB"), "BMP"), opaque)
with_expected("rgb32.bmp", pillow(bmp_source, "BMP"), opaque)

# GIF: one frame decodes exactly to its palette colours; two frames are refused.
few = Image.new("RGB", (5, 3))
for y in range(3):
    for x in range(5):
        few.putpixel((x, y), [(200, 10, 10), (10, 200, 10), (10, 10, 200), (250, 250, 0)][(x + 2 * y) % 4])
indexed = few.convert("P", palette=Image.ADAPTIVE, colors=4)
gif = pillow(indexed, "GIF")
with_expected("single.gif", gif, Image.open(io.BytesIO(gif)).convert("RGBA"))
save("animated.gif", pillow(indexed, "GIF", save_all=True, append_images=[indexed.rotate(180)]))


def ico_entry_32(img):
    width, height = img.size
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b"".join(bytes(img.getpixel((x, y))[i] for x in range(width) for i in (2, 1, 0, 3))
                    for y in reversed(range(height)))
    mask = b"\0" * (((width + 31) // 32) * 4 * height)
    return header + rows + mask


def ico_entry_8(img):
    """Palette entry: the picture must use at most 256 colours."""
    width, height = img.size
    colours = sorted({img.getpixel((x, y))[:3] for y in range(height) for x in range(width)})
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 8, 0, 0, 0, 0, 256, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in colours) + b"\0" * 4 * (256 - len(colours))
    stride = (width + 3) // 4 * 4
    rows = b"".join(bytes(colours.index(img.getpixel((x, y))[:3]) for x in range(width)) + b"\0" * (stride - width)
                    for y in reversed(range(height)))
    mask = b"\0" * (((width + 31) // 32) * 4 * height)
    return header + palette + rows + mask


def ico(entries):
    """entries: (picture, bits). Returns the file."""
    blobs = [ico_entry_32(img) if bits == 32 else ico_entry_8(img) for img, bits in entries]
    directory = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for (img, bits), blob in zip(entries, blobs):
        width, height = img.size
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, bits, len(blob), offset)
        offset += len(blob)
    return directory + b"".join(blobs)


def flat(width, height, colour):
    return Image.new("RGBA", (width, height), colour)


big = pattern(48, 48)
save("largest.ico", ico([(flat(16, 16, (255, 0, 0, 255)), 32), (big, 32), (flat(32, 32, (0, 0, 255, 255)), 32)]))
save("largest.rgba", big.tobytes())
eight = flat(32, 32, (0, 128, 0, 255))
deep = flat(32, 32, (128, 0, 128, 255))
save("deeper.ico", ico([(flat(16, 16, (255, 0, 0, 255)), 32), (eight, 8), (deep, 32)]))
save("deeper-32.rgba", deep.tobytes())
save("deeper-8.rgba", eight.tobytes())
first = flat(48, 48, (10, 20, 30, 255))
save("tie.ico", ico([(first, 32), (flat(48, 48, (200, 100, 50, 255)), 32)]))
save("tie.rgba", first.tobytes())



def ico_shared(entries):
    """entries: (width, height, blob); equal blobs are stored once."""
    directory = struct.pack("<HHH", 0, 1, len(entries))
    data, offsets = b"", {}
    start = 6 + 16 * len(entries)
    for width, height, blob in entries:
        if blob not in offsets:
            offsets[blob] = start + len(data)
            data += blob
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(blob), offsets[blob])
    return directory + data


# 256 entries of 1 x 1, then a 16 x 16 one that must not be looked at.
tiny = flat(1, 1, (1, 2, 3, 255))
save("many.ico", ico_shared([(1, 1, ico_entry_32(tiny))] * 256 + [(16, 16, ico_entry_32(flat(16, 16, (9, 9, 9, 255))))]))
save("many.rgba", tiny.tobytes())

# Big enough to be copied in two bands (998 rows of 8,400 bytes, then 102). The test
# knows the pattern: R = x mod 256, G = y mod 256, B = x / 256 + 16 * (y / 256).
width, height = 2100, 1100
rows = []
for y in range(height):
    rows.append(b"".join(bytes((x % 256, y % 256, (x // 256 + 16 * (y // 256)) % 256)) for x in range(width)))
save("bands.png", pillow(Image.frombytes("RGB", (width, height), b"".join(rows)), "PNG", compress_level=1))

# Damaged files.
whole = pillow(rgba, "PNG")
save("truncated.png", whole[: len(whole) * 2 // 3])

# A HEIF container head: enough for the program to call it HEIC, nothing a decoder could use.
save("fake.heic", b"\0\0\0\x18ftypheic\0\0\0\0mif1heic" + b"\0" * 64)

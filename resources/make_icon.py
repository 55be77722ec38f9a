#!/usr/bin/env python3
"""Packs square RGBA PNG renderings into one Windows icon file.

Usage: make_icon.py OUTPUT.ico SIZE.png...

Sizes below 256 are stored as 32-bit bitmaps (with the AND mask that older readers
expect), 256 as the PNG itself, which is how Windows keeps the large size small.
"""
import struct
import sys

from PIL import Image


def bitmap_entry(image):
    """A 32-bit DIB: header with doubled height, BGRA rows bottom-up, then the AND mask."""
    width, height = image.size
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    pixels = image.tobytes("raw", "BGRA")
    stride = width * 4
    for y in reversed(range(height)):
        rows.append(pixels[y * stride:(y + 1) * stride])
    # The mask marks fully transparent pixels; rows are padded to 32 bits.
    mask_stride = ((width + 31) // 32) * 4
    alpha = image.getchannel("A").tobytes()
    mask_rows = []
    for y in reversed(range(height)):
        row = bytearray(mask_stride)
        for x in range(width):
            if alpha[y * width + x] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask_rows.append(bytes(row))
    return header + b"".join(rows) + b"".join(mask_rows)


def main():
    output, sources = sys.argv[1], sys.argv[2:]
    entries = []
    for path in sources:
        image = Image.open(path)
        image.load()
        if image.mode != "RGBA" or image.width != image.height:
            sys.exit(f"make_icon: {path} is not a square RGBA picture")
        if image.width >= 256:
            with open(path, "rb") as f:
                data = f.read()
        else:
            data = bitmap_entry(image)
        entries.append((image.width, data))
    entries.sort(key=lambda entry: entry[0])

    offset = 6 + 16 * len(entries)
    directory = struct.pack("<HHH", 0, 1, len(entries))
    for size, data in entries:
        stored = 0 if size >= 256 else size  # 0 stands for 256
        directory += struct.pack("<BBBBHHII", stored, stored, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(output, "wb") as f:
        f.write(directory)
        for _, data in entries:
            f.write(data)


if __name__ == "__main__":
    main()

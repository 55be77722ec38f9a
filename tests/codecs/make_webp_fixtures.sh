#!/usr/bin/env bash
# Makes the WebP files the WebP tests read, with the webp command-line tools and Pillow,
# so the fixtures come from encoders other than Kestrove's own.
#   make_webp_fixtures.sh OUTDIR
set -euo pipefail
out=$1
rm -rf "$out"
mkdir -p "$out"
cd "$out"

/usr/bin/python3 - <<'PY'
from PIL import Image, ImageCms

# An asymmetric 7 x 5 picture: every pixel differs, some are fully transparent but keep
# a colour, some are half transparent.
src = Image.new("RGBA", (7, 5))
for y in range(5):
    for x in range(7):
        alpha = 0 if (x + y) % 5 == 0 else (128 if x == 3 else 255)
        src.putpixel((x, y), (x * 36, y * 60, (x * 7 + y * 11) % 256, alpha))
src.save("src.png")
open("src.rgba", "wb").write(src.tobytes())

opaque = Image.new("RGBA", (9, 6))
for y in range(6):
    for x in range(9):
        opaque.putpixel((x, y), (255 - x * 20, y * 40, 128, 255))
opaque.convert("RGB").save("opaque.png")

second = Image.new("RGBA", (7, 5), (0, 0, 255, 255))
second.save("frame2.png")

rgb = ImageCms.ImageCmsProfile(ImageCms.createProfile("sRGB")).tobytes()
open("rgb.icc", "wb").write(rgb)
# The same profile announcing other colour spaces (data colour space at byte 16).
open("gray.icc", "wb").write(rgb[:16] + b"GRAY" + rgb[20:])
open("cmyk.icc", "wb").write(rgb[:16] + b"CMYK" + rgb[20:])

# Minimal TIFF-structured EXIF blocks with IFD0 holding only the orientation (a SHORT),
# little-endian with the "Exif" prefix for even values, big-endian without it for odd ones.
for o in range(2, 9):
    if o % 2 == 0:
        block = b"Exif\0\0" + b"II*\0" + (8).to_bytes(4, "little") + (1).to_bytes(2, "little") \
            + (274).to_bytes(2, "little") + (3).to_bytes(2, "little") + (1).to_bytes(4, "little") \
            + o.to_bytes(2, "little") + b"\0\0" + b"\0\0\0\0"
    else:
        block = b"MM\0*" + (8).to_bytes(4, "big") + (1).to_bytes(2, "big") \
            + (274).to_bytes(2, "big") + (3).to_bytes(2, "big") + (1).to_bytes(4, "big") \
            + o.to_bytes(2, "big") + b"\0\0" + b"\0\0\0\0"
    open(f"exif{o}.bin", "wb").write(block)

# Pillow writes its own EXIF chunk.
exif = Image.Exif()
exif[274] = 6
src.save("pillow_exif6.webp", lossless=True, exact=True, exif=exif.tobytes())
PY

cwebp -quiet -lossless -exact src.png -o lossless.webp
cwebp -quiet -q 90 opaque.png -o lossy.webp
cwebp -quiet -q 90 -alpha_q 100 src.png -o lossy_alpha.webp
for space in rgb gray cmyk; do
  webpmux -set icc "$space.icc" lossless.webp -o "icc_$space.webp" >/dev/null 2>&1
done
for o in 2 3 4 5 6 7 8; do
  webpmux -set exif "exif$o.bin" lossless.webp -o "exif$o.webp" >/dev/null 2>&1
done
img2webp -lossless -loop 0 src.png frame2.png -o animated.webp >/dev/null 2>&1

# The pixels an independent decoder makes of the lossy files, as raw RGBA.
for name in lossy lossy_alpha; do
  dwebp -quiet "$name.webp" -pam -o "$name.pam"
  /usr/bin/python3 -c "
import sys
data = open(sys.argv[1], 'rb').read()
open(sys.argv[2], 'wb').write(data[data.index(b'ENDHDR\n') + 7:])" "$name.pam" "$name.rgba"
done

#!/usr/bin/python3
"""Writes icons whose images are PNG data into the first directory given, as seeds for
fuzz_ico: Pillow's default icon (every frame PNG) and single frames of each PNG colour type;
the bare PNG images go into the second directory, if given, as seeds for fuzz_png_ico."""
import io
import os
import struct
import sys

from PIL import Image

out = sys.argv[1]
bare = sys.argv[2] if len(sys.argv) > 2 else None


def picture(mode, size):
    im = Image.new("RGBA", (size, size))
    px = im.load()
    for y in range(size):
        for x in range(size):
            px[x, y] = (x * 16 % 256, y * 16 % 256, (x * y) % 256, 0 if (x + y) % 5 == 0 else 255)
    if mode == "I;16":
        return im.convert("L").convert("I").point(lambda v: v * 257).convert("I;16")
    return im.convert(mode) if mode != "RGBA" else im


def icon_of(png, size):
    """One directory record (0 for 256) around raw PNG bytes."""
    side = 0 if size == 256 else size
    return struct.pack("<HHHBBBBHHII", 0, 1, 1, side, side, 0, 0, 1, 32, len(png), 22) + png


picture("RGBA", 32).save(os.path.join(out, "pillow.ico"), sizes=[(16, 16), (24, 24), (32, 32)])
for name, mode, extra in (("grey", "L", {}), ("palette", "P", {"transparency": 0}), ("rgb", "RGB", {}),
                          ("greyalpha", "LA", {}), ("rgba", "RGBA", {}),
                          ("grey16", "I;16", {})):
    buf = io.BytesIO()
    picture(mode, 16).save(buf, "PNG", **extra)
    with open(os.path.join(out, "png-%s.ico" % name), "wb") as f:
        f.write(icon_of(buf.getvalue(), 16))
    if bare:
        with open(os.path.join(bare, "%s.png" % name), "wb") as f:
            f.write(buf.getvalue())

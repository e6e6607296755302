#!/usr/bin/env python3
# The benchmarks' icons, written directly so that no tool under test makes its own input:
# 32-bit bitmap images of random pixels, the same in every run.
#   bench/make_icons.py DIR [NAME ...]   NAME: one, seven, hundred, many, lib (all when none)
import os
import random
import struct
import sys


def image(rnd, w, h):
    header = struct.pack('<IiiHHIIiiII', 40, w, 2 * h, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytes(rnd.getrandbits(8) for _ in range(w * 4 * h))
    mask = bytes(((w + 31) // 32) * 4 * h)
    return header + pixels + mask


def ico(path, sizes, seed=14):
    rnd = random.Random(seed)
    blobs = [image(rnd, w, h) for w, h in sizes]
    out = struct.pack('<HHH', 0, 1, len(blobs))
    offset = 6 + 16 * len(blobs)
    for (w, h), b in zip(sizes, blobs):
        out += struct.pack('<BBBBHHII', w & 255, h & 255, 0, 0, 1, 32, len(b), offset)
        offset += len(b)
    with open(path, 'wb') as f:
        f.write(out + b''.join(blobs))


def lib(folder):
    # A folder of 1,000 small icons of three sizes each, for the batches.
    os.makedirs(folder, exist_ok=True)
    for i in range(1000):
        ico(f'{folder}/i{i:04d}.ico', [(16, 16), (32, 32), (48, 48)], seed=i)


# Many small distinct formats, as an icon library would hold them.
MANY = [(16 + i % 33, 16 + (i // 33) % 33) for i in range(999)]
MAKERS = {
    'one': lambda d: ico(f'{d}/one.ico', [(32, 32)]),
    'seven': lambda d: ico(f'{d}/seven.ico', [(s, s) for s in (16, 24, 32, 48, 64, 128, 256)]),
    'hundred': lambda d: ico(f'{d}/hundred.ico', MANY[:100]),
    'many': lambda d: ico(f'{d}/many.ico', MANY),
    'lib': lambda d: lib(f'{d}/lib'),
}

if __name__ == '__main__':
    folder, names = sys.argv[1], sys.argv[2:] or list(MAKERS)
    for name in names:
        MAKERS[name](folder)

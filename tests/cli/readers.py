#!/usr/bin/python3
"""Every kind of file tarnek-cli writes, read by five readers nobody here wrote.

    readers.py TARNEK_CLI QT_ICO_DUMP

The files: new icons and cursors, copies under each PNG policy, imports at every depth with
and without PNG images, cursors, effects, mask fixes, a 24-bit format. The readers: icoutils
(icotool -x), ImageMagick, Pillow, gdk-pixbuf (GNOME's thumbnails) and Qt's own ico plug-in.
Each must show, for each image it decodes, the pixels `tarnek-cli export` shows, except where
KNOWN below says the reader itself is wrong. Readers that are not installed are left out;
exit 77 (skipped) when none is.
"""
import json
import os
import shutil
import sys
import subprocess
import tempfile

from checks import check, failures, rgba, run

try:
    from PIL import Image, IcoImagePlugin
except ImportError:  # Pillow reads the PNG files every reader here produces
    sys.exit(77)

CLI, QT_DUMP = sys.argv[1], sys.argv[2]

# What the readers get wrong, each in one place. A difference listed here is compared the
# reader's way; anything else a reader shows differently is our fault and fails.
KNOWN = {
    # Qt's ico plug-in hands out premultiplied images: a partly transparent pixel's colour comes
    # back rounded, so colours are compared premultiplied.
    "qt-premultiplied": lambda r, f: r == "qt" and f["bpp"] == 32,
    # Qt's ico plug-in applies the AND mask only to 1, 4, 8 and 32-bit images: a 24-bit image
    # comes out opaque everywhere, its masked pixels in the colour the bitmap holds there.
    "qt-mask-24": lambda r, f: r == "qt" and f["bpp"] in (16, 24),
    # gdk-pixbuf's ico loader refuses a file in which every image is PNG ("Compressed icons are
    # not supported"), and decodes a bitmap image whose data lies before PNG data from the wrong
    # place; ours writes PNG data first for that reason, so only the first case remains.
    "gdk-all-png": lambda r, doc: r == "gdkpixbuf" and all(f["png"] for f in doc["formats"]),
    # gdk-pixbuf draws 1-bit images black and white whatever their colour table says.
    "gdk-1bit-colours": lambda r, f: r == "gdkpixbuf" and f["bpp"] == 1,
    # Pillow's cursor plug-in decodes one image, as a bitmap without alpha or mask (mode RGB),
    # and fails on a PNG image, which it takes for a bitmap: colours compared where ours is
    # opaque, and a cursor that holds a PNG image may be refused.
    "pillow-cur": lambda r, doc: r == "pillow" and doc["type"] == 2,
    "pillow-cur-png": lambda r, f, doc: r == "pillow" and doc["type"] == 2 and f["png"],
    # icotool -x -i N (one image) goes wrong once a file holds PNG images, its own files too: it
    # refuses images after the PNG one ("incorrect total size of bitmap") or hands out the PNG
    # image again. Without -i it reads them all right, so only that is compared for such files.
    "icotool-one-image": lambda r, doc: r == "icotool" and any(f["png"] for f in doc["formats"]),
}


def premultiplied(c):
    return [round(v * c[3] / 255) for v in c[:3]]


def difference(ours, theirs, colour_only_where_opaque=False, alpha_only=False, premultiply=False):
    """None when equal (alpha everywhere, colour where visible), else the first differing pixel."""
    if ours.size != theirs.size:
        return "size %s, ours %s" % (theirs.size, ours.size)
    pa, pb = ours.load(), theirs.load()
    for y in range(ours.size[1]):
        for x in range(ours.size[0]):
            a, b = pa[x, y], pb[x, y]
            if colour_only_where_opaque:
                bad = a[3] == 255 and a[:3] != b[:3]
            elif alpha_only:
                bad = a[3] != b[3]
            elif premultiply:
                bad = a[3] != b[3] or any(abs(u - v) > 1 for u, v in zip(premultiplied(a), premultiplied(b)))
            else:
                bad = a[3] != b[3] or (a[3] > 0 and a[:3] != b[:3])
            if bad:
                return "pixel %d,%d is %s, ours %s" % (x, y, b, a)
    return None


# --- the files -------------------------------------------------------------------------------

def picture(d):
    im = Image.new("RGBA", (256, 256))
    px = im.load()
    for y in range(256):
        for x in range(256):
            px[x, y] = (x, y, (x * y) % 256, (x * 17 + y * 5) % 256)
    path = os.path.join(d, "soft.png")
    im.save(path)
    # Hard edges and few colours, so that reductions are exact and masks matter.
    flat = Image.new("RGBA", (64, 64))
    q = flat.load()
    for y in range(64):
        for x in range(64):
            k = (x // 5 + y // 3) % 6
            q[x, y] = ((k * 51) % 256, 255 - k * 40, (k * 97) % 256, 0 if (x * y) % 11 == 0 else 255)
    flat_path = os.path.join(d, "flat.png")
    flat.save(flat_path)
    return path, flat_path


def hand_made(d, name, bpp, colours=()):
    """A 16 x 16 icon of BPP bits with a mask, written by hand, for depths and colour tables
    that no command of ours makes (24 bits; a 1-bit image whose colours are not black and white)."""
    w = h = 16
    stride = ((w * bpp + 31) // 32) * 4
    xor = bytearray()
    for y in range(h):
        row = bytearray(stride)
        for x in range(w):
            if bpp == 24:
                row[3 * x:3 * x + 3] = bytes([(x * 16) % 256, (y * 16) % 256, 128])
            elif (x // 2 + y) % 2:  # 1 bit: a checkerboard of the two colours
                row[x // 8] |= 0x80 >> (x % 8)
        xor += row
    mask = bytearray()
    for y in range(h):
        bits = sum(0x8000 >> x for x in range(w) if (x + y) % 5 == 0)
        mask += bits.to_bytes(2, "big") + b"\0\0"
    table = b"".join(bytes([b, g, r, 0]) for r, g, b in colours)
    header = (40).to_bytes(4, "little") + w.to_bytes(4, "little") + (2 * h).to_bytes(4, "little") + \
        (1).to_bytes(2, "little") + bpp.to_bytes(2, "little") + bytes(24)
    image = header + table + xor + mask
    entry = bytes([w, h, len(colours), 0]) + (1).to_bytes(2, "little") + bpp.to_bytes(2, "little") + \
        len(image).to_bytes(4, "little") + (22).to_bytes(4, "little")
    path = os.path.join(d, name)
    open(path, "wb").write(bytes([0, 0, 1, 0, 1, 0]) + entry + image)
    return path


def corpus(d):
    soft, flat = picture(d)
    files = {}

    def make(name, *args):
        path = os.path.join(d, name)
        run(CLI, *[path if a == "OUT" else a for a in args])
        files[name] = path
        return path

    make("new.ico", "new", "OUT")
    make("new.cur", "new", "--cursor", "OUT")
    make("import-32.ico", "import", soft, "OUT", "--sizes", "16,24,32,48,256")
    make("import-8.ico", "import", flat, "OUT", "--sizes", "16,32,48", "--8bit")
    make("import-4.ico", "import", flat, "OUT", "--sizes", "16,32", "--4bit", "--diffuse")
    make("import-1.ico", "import", flat, "OUT", "--sizes", "16,32", "--1bit")
    make("import-8-png.ico", "import", soft, "OUT", "--sizes", "32,256", "--8bit")
    make("import.cur", "import", soft, "OUT", "--sizes", "32,48", "--hotspot", "3,4")
    make("import-png.cur", "import", soft, "OUT", "--sizes", "32,256", "--hotspot", "7,1")
    for policy in ("keep", "all", "none"):
        make("copy-%s.ico" % policy, "copy", files["import-32.ico"], "OUT", "--png", policy)
    make("copy-24.ico", "copy", hand_made(d, "hand24.ico", 24), "OUT")
    make("copy-1-red-blue.ico", "copy", hand_made(d, "hand1.ico", 1, [(255, 0, 0), (0, 0, 255)]), "OUT")
    make("copy-png.cur", "copy", files["import.cur"], "OUT", "--png", "all")
    make("effect.ico", "effect", files["import-8.ico"], "OUT", "--op", "flip-h", "--op", "grey")
    make("effect-32.ico", "effect", files["import-32.ico"], "OUT", "--op", "rotate-left", "--index", "2")
    make("fixmask.ico", "fixmask", files["import-4.ico"], "OUT")
    return files


# --- the readers: each gives [(format, image)] for the images it decodes --------------------

def ours(path, d, tag):
    doc = json.loads(run(CLI, "info", "--json", path).stdout)
    images = []
    for f in doc["formats"]:
        png = os.path.join(d, "%s-ours-%d.png" % (tag, f["index"]))
        run(CLI, "export", path, str(f["index"]), png)
        images.append(rgba(png))
    return doc, images


def read_icotool(path, doc, d, tag):
    out = os.path.join(d, tag + "-icotool")
    os.mkdir(out)
    run("icotool", "-x", "-o", out, path)
    # icotool numbers the images in the order of their data in the file, from 1.
    in_file_order = sorted(doc["formats"], key=lambda f: f["offset"])
    got = []
    for name in os.listdir(out):  # names end in _INDEX_WxHxBPP.png
        index = int(name.rsplit("_", 2)[1]) - 1
        got.append((in_file_order[index], rgba(os.path.join(out, name))))
    # One image at a time, as scripts ask for it.
    for f, im in got:
        if KNOWN["icotool-one-image"]("icotool", doc):
            break
        one = os.path.join(d, "%s-icotool-%d" % (tag, f["index"]))
        os.mkdir(one)
        number = in_file_order.index(f) + 1
        p = subprocess.run(["icotool", "-x", "-i", str(number), "-o", one, path], capture_output=True, text=True)
        names = os.listdir(one)
        check(p.returncode == 0 and len(names) == 1 and difference(im, rgba(os.path.join(one, names[0]))) is None,
              "%s: icotool -x -i %d differs from icotool -x: %s" % (tag, number, p.stderr.strip()))
    return got


def read_imagemagick(path, doc, d, tag):
    got = []
    for f in doc["formats"]:
        png = os.path.join(d, "%s-im-%d.png" % (tag, f["index"]))
        run("convert", "%s[%d]" % (path, f["index"]), "PNG32:" + png)
        got.append((f, rgba(png)))
    return got


def read_pillow(path, doc, d, tag):
    if doc["type"] == 2:  # one image of its choosing
        try:
            return [(None, Image.open(path).convert("RGBA"))]
        except OSError:
            return []
    ico = IcoImagePlugin.IcoFile(open(path, "rb"))
    by_offset = {f["offset"]: f for f in doc["formats"]}
    return [(by_offset[e["offset"]], ico.frame(i).convert("RGBA")) for i, e in enumerate(ico.entry)]


def read_gdkpixbuf(path, doc, d, tag):
    """gdk-pixbuf decodes one image, of its choosing: [(None, image)], or [] when it refuses."""
    from gi.repository import GdkPixbuf, GLib
    try:
        pb = GdkPixbuf.Pixbuf.new_from_file(path)
    except GLib.Error:
        return []
    mode = "RGBA" if pb.get_has_alpha() else "RGB"
    im = Image.frombytes(mode, (pb.get_width(), pb.get_height()), pb.get_pixels(), "raw", mode, pb.get_rowstride())
    return [(None, im.convert("RGBA"))]


def read_qt(path, doc, d, tag):
    out = os.path.join(d, tag + "-qt")
    os.mkdir(out)
    got = []
    for line in run(QT_DUMP, path, out).stdout.splitlines():
        index, what = line.split()
        check(what != "error", "%s: Qt could not decode image %s" % (tag, index))
        if what != "error":
            got.append((doc["formats"][int(index)], rgba(os.path.join(out, index + ".png"))))
    return got


def gdk_available():
    try:
        import gi
        gi.require_version("GdkPixbuf", "2.0")
        from gi.repository import GdkPixbuf  # noqa: F401
        return True
    except (ImportError, ValueError):
        return False


READERS = {
    "icotool": (read_icotool, lambda: shutil.which("icotool")),
    "imagemagick": (read_imagemagick, lambda: shutil.which("convert")),
    "pillow": (read_pillow, lambda: True),
    "gdkpixbuf": (read_gdkpixbuf, gdk_available),
    "qt": (read_qt, lambda: os.access(QT_DUMP, os.X_OK)),
}


def compare_picked(reader, where, doc, mine, got):
    """A reader that decodes one image of its choosing: it must equal one of ours of its size."""
    if not got:
        check(KNOWN["gdk-all-png"](reader, doc) or any(KNOWN["pillow-cur-png"](reader, f, doc) for f in doc["formats"]),
              where + ": refused")
        return
    for _, im in got:
        fits = [(f, m) for f, m in zip(doc["formats"], mine)
                if m.size == im.size and not KNOWN["pillow-cur-png"](reader, f, doc)]
        check(bool(fits), "%s: picked a size we do not hold: %s" % (where, im.size))
        diffs = [difference(m, im, alpha_only=KNOWN["gdk-1bit-colours"](reader, f),
                            colour_only_where_opaque=KNOWN["pillow-cur"](reader, doc)) for f, m in fits]
        check(None in diffs, "%s %dx%d: none of ours: %s" % ((where,) + im.size + (diffs,)))


def compare(reader, name, doc, mine, got):
    where = "%s reading %s" % (reader, name)
    if reader == "gdkpixbuf" or (reader == "pillow" and doc["type"] == 2):
        compare_picked(reader, where, doc, mine, got)
        return
    seen = set()
    for f, im in got:
        seen.add(f["index"])
        if KNOWN["pillow-cur-png"](reader, f, doc):
            continue
        diff = difference(mine[f["index"]], im, colour_only_where_opaque=KNOWN["qt-mask-24"](reader, f),
                          premultiply=KNOWN["qt-premultiplied"](reader, f))
        check(diff is None, "%s, image %d (%dx%d, %d bits%s): %s" % (
            where, f["index"], f["width"], f["height"], f["bpp"], ", PNG" if f["png"] else "", diff))
    check(seen == set(range(doc["count"])), "%s: decoded images %s of %d" % (where, sorted(seen), doc["count"]))


def main():
    readers = {r: fn for r, (fn, available) in READERS.items() if available()}
    if not readers:
        sys.exit(77)
    print("readers:", ", ".join(readers))
    with tempfile.TemporaryDirectory() as d:
        files = corpus(d)
        for name, path in files.items():
            tag = name.replace(".", "-")
            doc, mine = ours(path, d, tag)
            for reader, read in readers.items():
                compare(reader, name, doc, mine, read(path, doc, d, tag + "-" + reader))
    if failures:
        print("%d failure(s)" % len(failures))
        sys.exit(1)
    print("ok: %d files, %d readers" % (len(files), len(readers)))


main()

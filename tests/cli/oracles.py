#!/usr/bin/python3
"""Checks tarnek-cli against independent readers and writers of .ico/.cur files.

    oracles.py TARNEK_CLI icotool|imagemagick|imagemagick_png|pillow|gdkpixbuf|errors

Files the outside tool writes must load in ours with the same pixels; files we write must load
in the outside tool with the same pixels. Exit 77 (skipped) when the tool is not installed.
"""
import json
import os
import shutil
import sys
import tempfile

from checks import check, failures, rgba, run

try:
    from PIL import Image, IcoImagePlugin
except ImportError:  # Pillow is needed by every check here, to read pixels
    sys.exit(77)

CLI = sys.argv[1]


def info(path):
    return json.loads(run(CLI, "info", "--json", path).stdout)


def visibly_equal(a, b):
    """Alpha everywhere; colour only where the pixel is visible."""
    return a.size == b.size and all(ca[3] == cb[3] and (ca[3] == 0 or ca[:3] == cb[:3])
                                    for ca, cb in zip(a.getdata(), b.getdata()))


def same_pixels(a, b, what):
    """Alpha everywhere; colour only where the pixel is visible."""
    if a.size != b.size:
        check(False, "%s: size %s vs %s" % (what, a.size, b.size))
        return
    pa, pb = a.load(), b.load()
    for y in range(a.size[1]):
        for x in range(a.size[0]):
            ca, cb = pa[x, y], pb[x, y]
            if ca[3] != cb[3] or (ca[3] > 0 and ca[:3] != cb[:3]):
                check(False, "%s: pixel %d,%d is %s, expected %s" % (what, x, y, cb, ca))
                return


def make_pictures(d):
    """RGBA pictures with soft alpha, and ones that fit 256, 16 and 2 colours with hard alpha."""
    pics = {}
    for size in (16, 24, 32, 48, 64, 128, 256):
        im = Image.new("RGBA", (size, size))
        px = im.load()
        for y in range(size):
            for x in range(size):
                px[x, y] = ((x * 255) // size, (y * 255) // size, (x * y) % 256, (x * 17 + y * 5) % 256)
        pics[("soft", size)] = im
        if size > 48:
            continue
        # icotool counts transparent pixels as a colour of their own, so leave room for it.
        for colours, name in ((255, "c256"), (15, "c16"), (2, "c2")):
            p = Image.new("RGBA", (size, size))
            q = p.load()
            for y in range(size):
                for x in range(size):
                    k = (x // 3 + y // 2) % colours
                    grey = (k * 255) // max(colours - 1, 1)
                    hole = (x + y) % 7 == 0 and colours > 2
                    q[x, y] = (grey, 255 - grey, (k * 37) % 256, 0 if hole else 255)
            pics[(name, size)] = p
    paths = {}
    for key, im in pics.items():
        paths[key] = os.path.join(d, "%s-%d.png" % key)
        im.save(paths[key])
    return paths


def export_all(path, d, tag):
    """Every format as our decoder reads it: stored PNG data too is decoded and encoded anew."""
    doc = info(path)
    out = []
    for f in doc["formats"]:
        png = os.path.join(d, "%s-%d.png" % (tag, f["index"]))
        run(CLI, "export", path, str(f["index"]), png, "--encode")
        out.append((f, rgba(png)))
    return doc, out


def round_trip_ours(src, d, tag):
    """Our copy of src: save-load-save gives identical bytes."""
    ours = os.path.join(d, tag + "-ours" + os.path.splitext(src)[1])
    again = os.path.join(d, tag + "-again" + os.path.splitext(src)[1])
    run(CLI, "copy", src, ours)
    run(CLI, "copy", ours, again)
    check(open(ours, "rb").read() == open(again, "rb").read(), tag + ": save-load-save differs")
    return ours


def icotool_extract(path, d, tag):
    """icotool's own reading, as {(w, h, bpp): RGBA image}."""
    outdir = os.path.join(d, tag + "-x")
    os.mkdir(outdir)
    run("icotool", "-x", "-o", outdir, path)
    images = {}
    for name in os.listdir(outdir):
        # names end in _INDEX_WxHxBPP.png
        w, h, bpp = name.rsplit("_", 1)[1][:-4].split("x")
        images[(int(w), int(h), int(bpp))] = rgba(os.path.join(outdir, name))
    return images


def test_icotool(d, pics):
    if not shutil.which("icotool"):
        sys.exit(77)
    cases = [("soft", ["-b", "32"]), ("c256", ["-b", "8"]), ("c16", ["-b", "4"]), ("c2", ["-b", "1"])]
    depths = set()
    for kind, flags in cases:
        for cursor in (False, True):
            tag = "icotool-%s-%s" % (kind, "cur" if cursor else "ico")
            src = os.path.join(d, tag + (".cur" if cursor else ".ico"))
            extra = ["--cursor", "-X", "3", "-Y", "5"] if cursor else []
            run("icotool", "-c", *flags, *extra, "-o", src, *[pics[(kind, s)] for s in (16, 24, 32, 48)])
            doc, exported = export_all(src, d, tag)
            check(doc["type"] == (2 if cursor else 1), tag + ": type")
            check([f["width"] for f in doc["formats"]] == [16, 24, 32, 48], tag + ": sizes in key order")
            theirs = icotool_extract(src, d, tag + "-theirs")
            for f, im in exported:
                depths.add(f["bpp"])
                if cursor:
                    check((f["hotSpotX"], f["hotSpotY"]) == (3, 5), tag + ": hot spot")
                same_pixels(theirs[(f["width"], f["height"], f["bpp"])], im, "%s %d: ours reading theirs" % (tag, f["width"]))
            ours = round_trip_ours(src, d, tag)
            listing = run("icotool", "-l", ours).stdout
            check(listing.count("--width") == 4, tag + ": icotool lists our copy")
            back = icotool_extract(ours, d, tag + "-back")
            for key, im in theirs.items():
                check(key in back, "%s: icotool finds %s in our copy" % (tag, key))
                if key in back:
                    same_pixels(im, back[key], "%s %s: icotool reading ours" % (tag, key))
    check(depths == {1, 4, 8, 32}, "icotool: depths covered %s" % sorted(depths))
    # PNG images stored raw (-r), beside bitmaps; ours keeps them PNG and icotool reads them.
    src = os.path.join(d, "icotool-png.ico")
    run("icotool", "-c", "-o", src, pics[("soft", 32)], "-r", pics[("soft", 256)], "-r", pics[("soft", 64)])
    doc, exported = export_all(src, d, "icotool-png")
    check([(f["width"], f["png"]) for f in doc["formats"]] == [(32, False), (64, True), (256, True)],
          "icotool-png: formats and PNG flags %s" % [(f["width"], f["png"]) for f in doc["formats"]])
    for f, im in exported:
        same_pixels(rgba(pics[("soft", f["width"])]), im, "icotool-png %d: ours reading theirs" % f["width"])
    ours = round_trip_ours(src, d, "icotool-png")
    check(all(f["png"] == (f["width"] > 32) for f in info(ours)["formats"]), "icotool-png: PNG kept")
    check(run("icotool", "-l", ours).stdout.count("--width") == 3, "icotool-png: icotool lists our copy")
    back = icotool_extract(ours, d, "icotool-png-back")
    for f, im in exported:
        key = (f["width"], f["height"], 32)
        check(key in back, "icotool-png: icotool finds %s in our copy" % (key,))
        if key in back:
            same_pixels(im, back[key], "icotool-png %s: icotool reading ours" % (key,))


def test_imagemagick(d, pics):
    if not shutil.which("convert"):
        sys.exit(77)
    src = os.path.join(d, "im.ico")
    run("convert", *[pics[("soft", s)] for s in (16, 32, 48)], src)
    doc, exported = export_all(src, d, "im")
    check([(f["width"], f["bpp"]) for f in doc["formats"]] == [(16, 32), (32, 32), (48, 32)], "im: formats")
    for i, (f, im) in enumerate(exported):
        same_pixels(rgba(pics[("soft", f["width"])]), im, "im %d: ours reading theirs" % f["width"])
    ours = round_trip_ours(src, d, "im")
    for i, (f, im) in enumerate(exported):
        png = os.path.join(d, "im-back-%d.png" % i)
        run("convert", "%s[%d]" % (ours, i), "PNG32:" + png)
        same_pixels(im, rgba(png), "im %d: ImageMagick reading ours" % f["width"])
    ident = run("identify", ours).stdout.strip().splitlines()
    check(len(ident) == 3, "im: identify lists three images of our copy")
    # Paletted formats of ours, as ImageMagick reads them.
    mixed = os.path.join(d, "mixed.ico")
    run("icotool", "-c", "-b", "4", "-o", mixed, pics[("c16", 16)]) if shutil.which("icotool") else None
    if os.path.exists(mixed):
        ours4 = round_trip_ours(mixed, d, "im4")
        _, ex4 = export_all(ours4, d, "im4")
        png = os.path.join(d, "im4-back.png")
        run("convert", ours4 + "[0]", "PNG32:" + png)
        same_pixels(ex4[0][1], rgba(png), "im: ImageMagick reading our 4-bit format")


def test_imagemagick_png(d, pics):
    """ImageMagick's icons with 256 x 256 frames (stored as PNG), and ours read back by it."""
    src = os.path.join(d, "im256.ico")
    run("convert", pics[("soft", 256)], "-define", "icon:auto-resize=256,128,64,48,32,16", src)
    doc, exported = export_all(src, d, "im256")
    check([f["width"] for f in doc["formats"]] == [16, 32, 48, 64, 128, 256], "im256: sizes")
    check(any(f["png"] for f in doc["formats"]), "im256: ImageMagick wrote a PNG frame")
    theirs = {}
    for i in range(len(exported)):  # in the file's order, which is not ours
        png = os.path.join(d, "im256-theirs-%d.png" % i)
        run("convert", "%s[%d]" % (src, i), "PNG32:" + png)
        theirs[rgba(png).size[0]] = rgba(png)
    for f, im in exported:
        same_pixels(theirs[f["width"]], im, "im256 %d: ours reading theirs" % f["width"])
    ours = round_trip_ours(src, d, "im256")
    for name, policy in (("keep", None), ("all", "all"), ("none", "none")):
        out = ours if policy is None else os.path.join(d, "im256-%s.ico" % name)
        if policy:
            run(CLI, "copy", src, out, "--png", policy)
        flags = [f["png"] for f in info(out)["formats"]]
        want = {"keep": [f["png"] or f["width"] == 256 for f in doc["formats"]], "all": [True] * 6,
                "none": [False] * 6}[name]
        check(flags == want, "im256 --png %s: PNG flags %s" % (name, flags))
        for i, (f, im) in enumerate(exported):
            png = os.path.join(d, "im256-%s-back-%d.png" % (name, i))
            run("convert", "%s[%d]" % (out, i), "PNG32:" + png)
            same_pixels(im, rgba(png), "im256 --png %s %d: ImageMagick reading ours" % (name, f["width"]))
    # Unusual PNG images ImageMagick makes: interlaced, 16-bit grey, palette with transparency.
    for tag, args in (("interlaced", ["-interlace", "PNG"]), ("grey16", ["-colorspace", "Gray", "-depth", "16"]),
                      ("palette", ["PNG8:"])):
        png = os.path.join(d, "im-%s.png" % tag)
        if args == ["PNG8:"]:
            run("convert", pics[("soft", 64)], "PNG8:" + png)
        else:
            run("convert", pics[("soft", 64)], *args, png)
        ico = os.path.join(d, "im-%s.ico" % tag)
        data = open(png, "rb").read()
        header = bytes([0, 0, 1, 0, 1, 0, 64, 64, 0, 0, 1, 0, 32, 0]) + len(data).to_bytes(4, "little") + (22).to_bytes(4, "little")
        open(ico, "wb").write(header + data)
        _, ex = export_all(ico, d, "im-" + tag)
        theirs = os.path.join(d, "im-%s-theirs.png" % tag)
        run("convert", png, "PNG32:" + theirs)
        same_pixels(rgba(theirs), ex[0][1], "im %s: ours reading ImageMagick's PNG" % tag)
        # Without --encode the stored data goes out as it is, and ImageMagick reads it as we do.
        plain = os.path.join(d, "im-%s-plain.png" % tag)
        run(CLI, "export", ico, "0", plain)
        check(open(plain, "rb").read() == data, "im %s: export writes the stored PNG data unchanged" % tag)
        run("convert", plain, "PNG32:" + theirs)
        same_pixels(ex[0][1], rgba(theirs), "im %s: ImageMagick reading our export" % tag)


def pillow_frames(path):
    ico = IcoImagePlugin.IcoFile(open(path, "rb"))
    return {(e["width"], e["height"]): ico.getimage((e["width"], e["height"])).convert("RGBA") for e in ico.entry}


def test_pillow(d, pics):
    src = os.path.join(d, "pil.ico")
    base = pics[("soft", 48)]
    Image.open(base).save(src, sizes=[(16, 16), (32, 32), (48, 48)], bitmap_format="bmp")
    doc, exported = export_all(src, d, "pil")
    theirs = pillow_frames(src)
    check(len(exported) == 3, "pil: three formats")
    for f, im in exported:
        same_pixels(theirs[(f["width"], f["height"])], im, "pil %d: ours reading theirs" % f["width"])
    ours = round_trip_ours(src, d, "pil")
    back = pillow_frames(ours)
    for key, im in theirs.items():
        same_pixels(im, back[key], "pil %s: Pillow reading ours" % (key,))
    # Pillow's default: every frame PNG, up to 256 x 256.
    png_ico = os.path.join(d, "pil-png.ico")
    sizes = [(16, 16), (24, 24), (32, 32), (48, 48), (64, 64), (128, 128), (256, 256)]
    Image.open(pics[("soft", 256)]).save(png_ico, sizes=sizes)
    doc, exported = export_all(png_ico, d, "pil-png")
    check([(f["width"], f["bpp"], f["png"]) for f in doc["formats"]] == [(w, 32, True) for w, _ in sizes],
          "pil-png: seven PNG formats")
    theirs = pillow_frames(png_ico)
    for f, im in exported:
        same_pixels(theirs[(f["width"], f["height"])], im, "pil-png %d: ours reading theirs" % f["width"])
    ours = round_trip_ours(png_ico, d, "pil-png")
    check(all(f["png"] for f in info(ours)["formats"]), "pil-png: PNG kept")
    back = pillow_frames(ours)
    for key, im in theirs.items():
        same_pixels(im, back[key], "pil-png %s: Pillow reading ours" % (key,))
    # Our PNG images are plain 8-bit RGBA, as Pillow sees them.
    raw = open(ours, "rb").read()
    first = int.from_bytes(raw[18:22], "little")
    check(raw[first:first + 8] == b"\x89PNG\r\n\x1a\n" and raw[first + 24:first + 26] == bytes([8, 6]),
          "pil-png: our PNG is 8-bit RGBA")
    table = run(CLI, "info", ours).stdout.splitlines()
    check(table[1].split()[4] == "png" and table[2].split()[4] == "yes", "pil-png: the table shows png")
    # A cursor with PNG images keeps its hot spot.
    cur = os.path.join(d, "pil-png.cur")
    Image.open(pics[("soft", 256)]).save(cur, format="CUR", sizes=[(32, 32)], hotspots=[(5, 9)]) if \
        "CUR" in Image.SAVE else None
    if os.path.exists(cur):
        f = info(round_trip_ours(cur, d, "pil-png-cur"))["formats"][0]
        check((f["hotSpotX"], f["hotSpotY"], f["png"]) == (5, 9, True), "pil-png cur: hot spot and PNG")
    # Unusual but valid PNG images, as Pillow writes them, each inside an icon.
    for tag, im in (("grey", rgba(pics[("soft", 32)]).convert("L")),
                    ("palette-trns", rgba(pics[("c16", 32)]).convert("P")),
                    ("greyalpha", rgba(pics[("soft", 32)]).convert("LA"))):
        buf = os.path.join(d, "pil-%s.png" % tag)
        extra = {"transparency": 0} if tag == "palette-trns" else {}
        im.save(buf, **extra)
        data = open(buf, "rb").read()
        ico = os.path.join(d, "pil-%s.ico" % tag)
        header = bytes([0, 0, 1, 0, 1, 0, 32, 32, 0, 0, 1, 0, 32, 0]) + len(data).to_bytes(4, "little") + (22).to_bytes(4, "little")
        open(ico, "wb").write(header + data)
        _, ex = export_all(ico, d, "pil-" + tag)
        same_pixels(rgba(buf), ex[0][1], "pil %s: ours reading Pillow's PNG" % tag)


def test_errors(d, pics):
    good = os.path.join(d, "good.ico")
    run(CLI, "new", good)
    data = open(good, "rb").read()
    hostile = {
        "empty": b"",
        "truncated": data[:-1],
        "type3": data[:2] + b"\x03\x00" + data[4:],
        "count0": data[:4] + b"\x00\x00" + data[6:],
        "offset": data[:18] + b"\xff\xff\xff\x7f" + data[22:],
    }
    for name, blob in hostile.items():
        path = os.path.join(d, name + ".ico")
        open(path, "wb").write(blob)
        for args in (["info", path], ["info", "--json", path], ["copy", path, path + ".out"], ["export", path, "0", path + ".png"]):
            p = run(CLI, *args, expect=1)
            check(p.stderr.startswith("tarnek-cli: ") and p.stderr.count("\n") == 1, "%s %s: one-line error" % (name, args[0]))
            check(p.stdout == "", "%s %s: nothing on stdout" % (name, args[0]))
        check(not os.path.exists(path + ".out"), name + ": no output written")
    run(CLI, "export", good, "1", os.path.join(d, "x.png"), expect=1)
    # A command line that cannot run is a usage error (2); a file that cannot be used a failure (1).
    run(CLI, "export", good, "zero", os.path.join(d, "x.png"), expect=2)
    run(CLI, "info", os.path.join(d, "missing.ico"), expect=1)
    run(CLI, "frobnicate", expect=2)
    run(CLI, "info", expect=2)
    run(CLI, "copy", good, os.path.join(d, "no-such-dir", "x.ico"), expect=1)
    for bad in (["--png", "some"], ["--png"]):
        p = run(CLI, "copy", good, os.path.join(d, "png.ico"), *bad, expect=2)
        check(p.stderr.count("\n") == 1 and not os.path.exists(os.path.join(d, "png.ico")), "copy %s refused" % bad)
    # The new documents, as the editor's File, New makes them.
    doc = info(good)
    check(doc == {"file": good, "type": 1, "count": 1, "formats": [{"index": 0, "width": 32, "height": 32, "bpp": 8,
              "png": False, "bytesInResource": 2216, "offset": 22, "hotSpotX": 1, "hotSpotY": 8}]}, "new icon info")
    check(os.path.getsize(good) == 2238, "new icon size")
    cur = os.path.join(d, "new.cur")
    run(CLI, "new", "--cursor", cur)
    check(info(cur)["formats"][0]["bytesInResource"] == 304, "new cursor image size")
    _, ex = export_all(cur, d, "cur")
    check(all(p == (0, 0, 0, 0) for p in ex[0][1].getdata()), "new cursor is transparent")


def test_gdkpixbuf(d, pics):
    """GNOME's reader (gdk-pixbuf) on our icons that hold PNG and bitmap images: the image it
    picks must have our pixels. It decodes a bitmap wrongly when the bitmap's data lies before
    PNG data in the file, so our save puts PNG data first."""
    try:
        import gi
        gi.require_version("GdkPixbuf", "2.0")
        from gi.repository import GdkPixbuf
    except (ImportError, ValueError):
        sys.exit(77)

    def gdk_rgba(path):
        pb = GdkPixbuf.Pixbuf.new_from_file(path)
        mode = "RGBA" if pb.get_has_alpha() else "RGB"
        im = Image.frombytes(mode, (pb.get_width(), pb.get_height()), pb.get_pixels(), "raw", mode,
                             pb.get_rowstride())
        return im.convert("RGBA")

    for tag, options in (("png", ["--sizes", "16,48,256"]), ("png8", ["--sizes", "16,48,256", "--8bit"]),
                         ("bitmaps", ["--sizes", "16,32,48", "--4bit"])):
        ico = os.path.join(d, "gdk-%s.ico" % tag)
        run(CLI, "import", pics[("soft", 256)], ico, *options)
        doc, exported = export_all(ico, d, "gdk-" + tag)
        check((tag != "bitmaps") == any(f["png"] for f in doc["formats"]), "gdk %s: PNG images as asked" % tag)
        theirs = gdk_rgba(ico)
        # The picked image is one of ours of its size; only the pixels tell which.
        candidates = [im for f, im in exported if (f["width"], f["height"]) == theirs.size]
        check(bool(candidates), "gdk %s: picked a size we do not hold: %s" % (tag, theirs.size))
        check(any(visibly_equal(im, theirs) for im in candidates),
              "gdk %s %dx%d: gdk-pixbuf's pixels are none of ours" % ((tag,) + theirs.size))


def main():
    tests = {"icotool": test_icotool, "imagemagick": test_imagemagick, "imagemagick_png": test_imagemagick_png,
             "pillow": test_pillow, "gdkpixbuf": test_gdkpixbuf, "errors": test_errors}
    with tempfile.TemporaryDirectory() as d:
        tests[sys.argv[2]](d, make_pictures(d))
    if failures:
        print("%d failure(s)" % len(failures))
        sys.exit(1)
    print("ok")


main()

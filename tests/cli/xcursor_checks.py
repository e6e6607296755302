"""Xcursor files and cursor themes of tarnek-cli judged from outside: xcursorgen (x11-apps)
builds reference files from PNG pictures and a config; what tarnek-cli reads of them, writes
back and exports equals libXcursor's own reading; a theme made from a Windows cursor set is
loaded by name through libXcursor's theme lookup (XcursorLibraryLoadImages, XCURSOR_PATH).

usage: xcursor_checks.py TARNEK_CLI   (exit 77 when xcursorgen, libXcursor or Pillow is missing)
"""
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import tempfile

try:
    from PIL import Image
except ImportError:
    print("Pillow missing")
    sys.exit(77)

CLI = sys.argv[1]
XCURSORGEN = shutil.which("xcursorgen")
LIB = ctypes.util.find_library("Xcursor")
if not XCURSORGEN or not LIB:
    print("xcursorgen or libXcursor missing")
    sys.exit(77)


class XcursorImage(ctypes.Structure):
    _fields_ = [("version", ctypes.c_uint), ("size", ctypes.c_uint), ("width", ctypes.c_uint),
                ("height", ctypes.c_uint), ("xhot", ctypes.c_uint), ("yhot", ctypes.c_uint),
                ("delay", ctypes.c_uint), ("pixels", ctypes.POINTER(ctypes.c_uint))]


class XcursorImages(ctypes.Structure):
    _fields_ = [("nimage", ctypes.c_int), ("images", ctypes.POINTER(ctypes.POINTER(XcursorImage))),
                ("name", ctypes.c_char_p)]


xc = ctypes.CDLL(LIB)
xc.XcursorFilenameLoadAllImages.restype = ctypes.POINTER(XcursorImages)
xc.XcursorFilenameLoadAllImages.argtypes = [ctypes.c_char_p]
xc.XcursorLibraryLoadImages.restype = ctypes.POINTER(XcursorImages)
xc.XcursorLibraryLoadImages.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_int]
xc.XcursorImagesDestroy.argtypes = [ctypes.POINTER(XcursorImages)]

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def dump(images_ptr):
    """The images as (size, width, height, xhot, yhot, delay, pixels) tuples."""
    if not images_ptr:
        return None
    images = images_ptr.contents
    out = []
    for i in range(images.nimage):
        im = images.images[i].contents
        n = im.width * im.height
        out.append((im.size, im.width, im.height, im.xhot, im.yhot, im.delay, tuple(im.pixels[:n])))
    xc.XcursorImagesDestroy(images_ptr)
    return out


def load(path):
    return dump(xc.XcursorFilenameLoadAllImages(path.encode()))


def cli(*args):
    r = subprocess.run([CLI, *args], capture_output=True, text=True)
    if r.returncode != 0:
        failures.append(" ".join(args) + ": " + r.stderr.strip())
        print("FAIL:", " ".join(args), r.stderr.strip())
    return r


def picture(path, side, seed, soft):
    """A picture with opaque, clear and (when soft) half-transparent pixels."""
    im = Image.new("RGBA", (side, side))
    for y in range(side):
        for x in range(side):
            kind = (x * 3 + y + seed) % 4
            alpha = 255 if kind < 2 else (0 if kind == 2 or not soft else 96)
            rgb = ((x * 11 + seed * 50) % 256, (y * 7) % 256, (seed * 90) % 256) if alpha else (0, 0, 0)
            im.putpixel((x, y), rgb + (alpha,))
    im.save(path)


def straight(p):
    a = p >> 24
    if a == 0:
        return (0, 0, 0, 0)
    return tuple(min(255, (((p >> s) & 0xFF) * 255 + a // 2) // a) for s in (16, 8, 0)) + (a,)


def same_images(ours, theirs, what, delays=True):
    check(ours is not None and theirs is not None, what + ": libXcursor read both")
    if ours is None or theirs is None:
        return
    check(len(ours) == len(theirs), f"{what}: {len(ours)} images, the reference has {len(theirs)}")
    for k, (a, b) in enumerate(zip(ours, theirs)):
        n = 6 if delays else 5
        check(a[:n] == b[:n], f"{what}: image {k} size/hot spot/delay {a[:6]} != {b[:6]}")
        check(a[6] == b[6], f"{what}: image {k} pixels differ")


work = tempfile.mkdtemp(prefix="tarnek-xcursor-")
try:
    # Reference files from xcursorgen: an animation of three frames at two sizes, with its own
    # delays, and a still cursor.
    config = []
    for side in (24, 32):
        for frame, delay in enumerate((50, 100, 250)):
            png = os.path.join(work, f"f{side}_{frame}.png")
            picture(png, side, frame, soft=(side == 32))
            config.append(f"{side} {side // 3 + frame} {side // 2} {png} {delay}")
    with open(os.path.join(work, "anim.cfg"), "w") as f:
        f.write("\n".join(config) + "\n")
    picture(os.path.join(work, "still.png"), 32, 7, soft=True)
    with open(os.path.join(work, "still.cfg"), "w") as f:
        f.write(f"32 3 4 {os.path.join(work, 'still.png')}\n")
    for name in ("anim", "still"):
        subprocess.run([XCURSORGEN, os.path.join(work, name + ".cfg"), os.path.join(work, name + ".xc")], check=True)

    # Reference -> .ani/.cur -> Xcursor again: libXcursor reads the same images from both.
    anim_ref = load(os.path.join(work, "anim.xc"))
    cli("xcursor", os.path.join(work, "anim.xc"), os.path.join(work, "anim.ani"))
    info = cli("info", "--json", os.path.join(work, "anim.ani")).stdout
    check('"jiffies":3' in info and '"jiffies":6' in info and '"jiffies":15' in info,
          "delays of 50, 100 and 250 ms become 3, 6 and 15 jiffies: " + info[:200])
    cli("xcursor", os.path.join(work, "anim.ani"), os.path.join(work, "anim-back.xc"))
    ours = load(os.path.join(work, "anim-back.xc"))
    # We write each size's run together; xcursorgen keeps the config's order, which is the same.
    same_images(ours, anim_ref, "animation through .ani")

    cli("xcursor", os.path.join(work, "still.xc"), os.path.join(work, "still.cur"))
    cli("xcursor", os.path.join(work, "still.cur"), os.path.join(work, "still-back.xc"))
    same_images(load(os.path.join(work, "still-back.xc")), load(os.path.join(work, "still.xc")), "still through .cur",
               delays=False)  # a still cursor has no delay to keep; xcursorgen writes 50 ms

    # The .cur's picture, exported by our own codec, against libXcursor's pixels of the reference.
    cli("export", os.path.join(work, "still.cur"), "0", os.path.join(work, "still-export.png"))
    exported = Image.open(os.path.join(work, "still-export.png")).convert("RGBA")
    ref = load(os.path.join(work, "still.xc"))[0]
    check(all(exported.getpixel((k % 32, k // 32)) == straight(p) for k, p in enumerate(ref[6])),
          "the exported frame equals libXcursor's reading, unpremultiplied")

    # A Windows set -> a theme that libXcursor finds by name.
    wset = os.path.join(work, "set")
    os.mkdir(wset)
    cli("import", os.path.join(work, "still.png"), os.path.join(wset, "ARROW.cur"), "--sizes", "32", "--hotspot", "3,4")
    shutil.copy(os.path.join(work, "anim.ani"), os.path.join(wset, "Wait.ANI"))
    shutil.copy(os.path.join(wset, "ARROW.cur"), os.path.join(wset, "IBeam.cur"))
    themes = os.path.join(work, "icons")
    cli("theme", wset, os.path.join(themes, "Converted"))
    os.environ["XCURSOR_PATH"] = themes
    for name, frames in (("left_ptr", 1), ("default", 1), ("watch", 3), ("wait", 3), ("xterm", 1), ("text", 1)):
        got = dump(xc.XcursorLibraryLoadImages(name.encode(), b"Converted", 32))
        check(got is not None and len(got) == frames, f"theme cursor '{name}': {frames} frame(s) at size 32, got "
              f"{None if got is None else len(got)}")
        if got and name in ("left_ptr", "default"):
            check(got[0][3:5] == (3, 4), f"theme cursor '{name}': hot spot {got[0][3:5]}")
    check(dump(xc.XcursorLibraryLoadImages(b"fleur", b"Converted", 32)) is None,
          "a role missing from the set is missing from the theme")
finally:
    shutil.rmtree(work, ignore_errors=True)

print("failures:", len(failures))
sys.exit(1 if failures else 0)

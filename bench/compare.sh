#!/usr/bin/env bash
# Whole-process costs of tarnek-cli beside tools that do the same job (icoutils, ImageMagick,
# Pillow), as ratios of medians. The runs of each pair are interleaved, so a machine that is
# busy with other work slows both sides alike.
#   bench/compare.sh [build/src/cli/tarnek-cli] [RUNS] [WORD]
# With WORD only the rows whose job names it are run (for example import).
# Needs icoutils, ImageMagick and python3-pil. Prints each comparison on stderr as it is done,
# then on stdout the README's performance table (Markdown): one row per comparison with our
# median, theirs (milliseconds) and ours / theirs.
set -euo pipefail
cli=$(realpath "${1:-build/src/cli/tarnek-cli}")
runs=${2:-41}
only=${3:-}
[ -x "$cli" ] || { echo "tarnek-cli not found at $cli" >&2; exit 1; }
# The wrapper some machines put first in PATH would add a shell start to every ImageMagick run.
im=/usr/bin/convert-im6.q16
[ -x "$im" ] || im=$(command -v convert)
# Pillow comes with the system's Python, which may not be the first python3 in PATH.
py=/usr/bin/python3
[ -x "$py" ] || py=$(command -v python3)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Test files, written directly so that no tool under test makes its own input.
python3 "$(dirname "$0")/make_icons.py" "$work"
"$im" -seed 14 -size 640x480 plasma:fractal "$work/photo.png"
"$im" "$work/photo.png" -quality 90 "$work/photo.jpg"
"$im" -seed 14 -size 256x256 plasma:fractal -alpha set -channel A -evaluate set 80% +channel "$work/pic256.png"

"$im" -seed 14 -size 16x16 plasma:fractal "$work/tiny.png"
# Seven sizes with the 256 x 256 image stored as PNG, as ImageMagick writes such icons.
"$im" "$work/pic256.png" -define icon:auto-resize=256,128,64,48,32,24,16 "$work/png7.ico"
# icotool's copy of it: every image out, then in again, the 256 x 256 one as PNG.
icotool_copy="rm -rf $work/xd && mkdir $work/xd && icotool -x -o $work/xd $work/png7.ico &&
  icotool -c -o $work/x.ico \$(ls $work/xd/*.png | grep -v 256x256) -r $work/xd/*256x256*.png"
# ImageMagick's own way to make an icon of the five sizes the import's boxes give (16, 24, 32,
# 48 and a custom 64), at 32 bits; ours is asked for the same, then also with its 8-, 4- and
# 1-bit companions, which ImageMagick does not make.
im_import() { echo "$im $work/$1 -define icon:auto-resize=16,24,32,48,64 $work/im.ico"; }
our_import() { echo "$cli import $work/$1 $work/ours.ico --sizes 16,24,32,48 --custom 64x64"; }

python3 - "$runs" "$only" <<EOF
import os, statistics, sys, time
runs = int(sys.argv[1])
lib = sorted(os.path.join("$work/lib", n) for n in os.listdir("$work/lib"))
os.makedirs("$work/xd", exist_ok=True)
os.makedirs("$work/xo", exist_ok=True)
os.makedirs("$work/od", exist_ok=True)

def icotool_copy_one(path):
    """icotool's copy of one icon: its images out as PNG, then in again (icotool names them
    <stem>_<n>_<W>x<H>x<bits>.png, counting from 1 in the file's order)."""
    stem = os.path.splitext(os.path.basename(path))[0]
    pngs = ["$work/xd/%s_%d_%dx%dx32.png" % (stem, n + 1, s, s) for n, s in enumerate((16, 32, 48))]
    return [["icotool", "-x", "-o", "$work/xd", path], ["icotool", "-c", "-o", "$work/xo/" + stem + ".ico", *pngs]]

# Batches: one process of ours over the whole folder against one process of theirs per file;
# each side is a list of command lines run one after the other.
# Each row: the job as the README's table names it, our command line(s), theirs. A batch is one
# process of ours over the whole folder against one process of theirs per file; each side is a
# list of command lines run one after the other.
batches = [
    ("\`info\`, 1,000 icons: one process vs 1,000 of \`icotool -l\`", [["$cli", "info", *lib]],
     [["icotool", "-l", f] for f in lib]),
    ("\`copy --output-dir\`, 1,000 icons vs 1,000 runs of \`icotool -x\` then \`-c\`",
     [["$cli", "copy", "--output-dir", "$work/od", *lib]], [argv for f in lib for argv in icotool_copy_one(f)]),
]
pairs = [
    ("\`info\` vs \`icotool -l\`, 1 image", ["$cli", "info", "$work/one.ico"], ["icotool", "-l", "$work/one.ico"]),
    ("\`info\` vs \`icotool -l\`, 7 sizes 16..256", ["$cli", "info", "$work/seven.ico"],
     ["icotool", "-l", "$work/seven.ico"]),
    ("\`info\` vs \`icotool -l\`, 100 images", ["$cli", "info", "$work/hundred.ico"],
     ["icotool", "-l", "$work/hundred.ico"]),
    ("\`info\` vs \`icotool -l\`, 999 images", ["$cli", "info", "$work/many.ico"], ["icotool", "-l", "$work/many.ico"]),
    ("\`info\` vs \`icotool -l\`, 7 sizes, the 256 one as PNG", ["$cli", "info", "$work/png7.ico"],
     ["icotool", "-l", "$work/png7.ico"]),
    ("\`copy\` of that file vs \`icotool -x\` then \`-c\`", ["$cli", "copy", "$work/png7.ico", "$work/c.ico"],
     ["sh", "-c", """$icotool_copy"""]),
    ("\`info\` vs \`identify\`, 7 sizes", ["$cli", "info", "$work/seven.ico"], ["identify", "$work/seven.ico"]),
    ("\`export\` of a 256 x 256 bitmap image vs \`icotool -x\`", ["$cli", "export", "$work/seven.ico", "6", "$work/o.png"],
     ["icotool", "-x", "-i", "7", "-o", "$work/x.png", "$work/seven.ico"]),
    ("\`export\` of a 256 x 256 image stored as PNG vs \`icotool -x\`",
     ["$cli", "export", "$work/png7.ico", "6", "$work/o.png"],
     ["icotool", "-x", "-i", "1", "-o", "$work/x.png", "$work/png7.ico"]),
    ("\`import\` 16 x 16 vs \`convert\`, five sizes", "$(our_import tiny.png)".split(), "$(im_import tiny.png)".split()),
    ("\`import\` 16 x 16 vs \`convert\`, with 8/4/1-bit companions", "$(our_import tiny.png) --8bit --4bit --1bit".split(),
     "$(im_import tiny.png)".split()),
    ("\`import\` 640 x 480 vs \`convert\`, five sizes", "$(our_import photo.png)".split(),
     "$(im_import photo.png)".split()),
    ("\`import\` 640 x 480 vs \`convert\`, with companions", "$(our_import photo.png) --8bit --4bit --1bit".split(),
     "$(im_import photo.png)".split()),
    ("\`import\` 640 x 480 vs Pillow's icon writer, five sizes", "$(our_import photo.png)".split(),
     ["$py", "-c", "import sys; from PIL import Image; Image.open(sys.argv[1]).save(sys.argv[2], "
      "sizes=[(16, 16), (24, 24), (32, 32), (48, 48), (64, 64)])", "$work/photo.png", "$work/p.ico"]),
    ("\`filter --op soften\`, 256 x 256 PNG, vs ImageMagick", ["$cli", "filter", "$work/pic256.png", "$work/f.png", "--op", "soften"],
     ["$im", "$work/pic256.png", "-morphology", "Convolve", "3x3:1,1,1,1,1,1,1,1,1", "$work/g.png"]),
    ("\`filter --op soften\`, 256 x 256 PNG, vs Pillow", ["$cli", "filter", "$work/pic256.png", "$work/f.png", "--op", "soften"],
     ["$py", "-c", "import sys; from PIL import Image, ImageFilter; "
      "Image.open(sys.argv[1]).filter(ImageFilter.SMOOTH).save(sys.argv[2])", "$work/pic256.png", "$work/p.png"]),
    ("\`filter --op soften\`, 640 x 480 JPEG, vs ImageMagick", ["$cli", "filter", "$work/photo.jpg", "$work/f.png", "--op", "soften"],
     ["$im", "$work/photo.jpg", "-morphology", "Convolve", "3x3:1,1,1,1,1,1,1,1,1", "$work/g.png"]),
    ("\`reduce\` to 8 bits, optimal palette, 256 x 256 PNG, vs \`convert -colors 256\`",
     ["$cli", "reduce", "$work/pic256.png", "$work/r.bmp", "--depth", "8", "--palette", "optimal", "--dither"],
     ["$im", "$work/pic256.png", "-alpha", "off", "-dither", "FloydSteinberg", "-colors", "256", "BMP3:$work/r2.bmp"]),
]
devnull = os.open(os.devnull, os.O_WRONLY)

def once(argv):
    """One command line, or a list of them run in turn; milliseconds."""
    if isinstance(argv[0], list):
        return sum(once(a) for a in argv)
    start = time.perf_counter()
    pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1)])
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit("failed: " + " ".join(argv[:6]))
    return elapsed * 1000

table = []
# A batch takes seconds a run, so it runs fewer times.
for name, ours, theirs, times in [(*b, max(3, runs // 8)) for b in batches] + [(*p, runs) for p in pairs]:
    if sys.argv[2] not in name:
        continue
    for argv in (ours, theirs):
        once(argv)  # warm the page cache and the dynamic loader's files
    a, b = [], []
    for _ in range(times):
        a.append(once(ours))
        b.append(once(theirs))
    ma, mb = statistics.median(a), statistics.median(b)
    print(f"{name:80s} {ma:9.2f} {mb:9.2f} {ma / mb:6.2f}", file=sys.stderr, flush=True)
    table.append((name, ma, mb))
print("| job | ours ms | theirs ms | ours / theirs |")
print("|---|---:|---:|---:|")
for name, ma, mb in table:
    print(f"| {name} | {ma:.1f} | {mb:.1f} | {ma / mb:.2f} |")
EOF

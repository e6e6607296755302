#!/bin/sh
# Quality of the optimal palette with and without error diffusion, beside ImageMagick's own
# quantiser, on 256 x 256 test pictures made by ImageMagick (it has no photographs of its
# own here: the built-in rose and logo pictures scaled up, and a seeded plasma fractal).
# Prints plain PSNR and PSNR after a Gaussian blur of sigma 1 (closer to what the eye sees
# of a dithered picture) in dB for each picture, colour count and method.
#
# usage: bench/palette_quality.sh [path/to/tarnek-cli]
set -eu
cli=${1:-build/src/cli/tarnek-cli}
[ -x "$cli" ] || { echo "tarnek-cli not found at $cli" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert rose: -resize '256x256!' -alpha off "$work/rose.png"
convert logo: -resize '256x256!' -alpha off "$work/logo.png"
convert -seed 42 -size 256x256 plasma:fractal -alpha off "$work/plasma.png"

psnr() {  # reference, candidate
    compare -metric PSNR "$1" "$2" null: 2>&1 || true
}
blurred_psnr() {
    convert "$1" -gaussian-blur 0x1 "$work/a.png"
    convert "$2" -alpha off -gaussian-blur 0x1 "$work/b.png"
    psnr "$work/a.png" "$work/b.png"
}

printf '%-8s %6s  %-26s %10s %10s\n' picture colors method PSNR blurred
for pic in rose logo plasma; do
    src="$work/$pic.png"
    for n in 256 16; do
        if [ "$n" = 256 ]; then depth=8; else depth=4; fi
        "$cli" palette optimal --from "$src" --colors "$n" --sort "$work/p.pal"
        for mode in none diffusion; do
            flag=""
            [ "$mode" = diffusion ] && flag="--dither"
            "$cli" reduce "$src" "$work/t.bmp" --depth "$depth" --palette "$work/p.pal" $flag
            convert "$work/t.bmp" "$work/t.png"
            printf '%-8s %6s  %-26s %10s %10s\n' "$pic" "$n" "tarnek octree, $mode" \
                "$(psnr "$src" "$work/t.png")" "$(blurred_psnr "$src" "$work/t.png")"
        done
        convert "$src" -dither None -colors "$n" "$work/m.png"
        printf '%-8s %6s  %-26s %10s %10s\n' "$pic" "$n" "ImageMagick, None" \
            "$(psnr "$src" "$work/m.png")" "$(blurred_psnr "$src" "$work/m.png")"
        convert "$src" -dither FloydSteinberg -colors "$n" "$work/m.png"
        printf '%-8s %6s  %-26s %10s %10s\n' "$pic" "$n" "ImageMagick, FloydSteinberg" \
            "$(psnr "$src" "$work/m.png")" "$(blurred_psnr "$src" "$work/m.png")"
    done
done

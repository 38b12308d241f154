#!/bin/sh
# Regenerates the program's pictures from the drawings under src/.
# Only designers need this; the build uses the committed pictures.
# Needs ImageMagick 6 and the DejaVu and URW fonts (Debian: fonts-dejavu-core,
# fonts-urw-base35). Set CONVERT to use another ImageMagick convert.
# Metadata is stripped and no dates are written, so a rerun with the same
# ImageMagick and fonts gives the same bytes.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
convert=${CONVERT:-convert}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# The same drawing at twice the size, for screens at twice the scale: a doubled canvas and
# every coordinate doubled. The background rectangles reach the far edges, so that the doubled
# canvas has no uncovered last row or column. Prints the path of the doubled drawing.
twice() {
    name=$1
    size=$(sed -n 's/^viewbox 0 0 //p' "src/$name.mvg")
    {
        echo "viewbox 0 0 $((${size% *} * 2)) $((${size#* } * 2))"
        echo "affine 2 0 0 2 0 0"
        grep -v '^viewbox ' "src/$name.mvg"
    } >"$work/$name@2x.mvg"
    echo "$work/$name@2x.mvg"
}

# Window icon: 32 x 32 truecolour RGB, no alpha channel.
"$convert" mvg:src/veltrix.mvg -strip -alpha off -define png:exclude-chunks=date,time PNG24:veltrix.png

# Menu icons of the hicolor theme: the same drawing scaled to each size, so that no size is a
# blurred copy of another. The scale maps pixel centres onto pixel centres; at 32 px this gives
# veltrix.png byte for byte, which is installed as the 32 px icon. src/veltrix.svg is the same
# drawing for the scalable icon; keep the two in step. The Windows build makes veltrix.exe's
# icon from these pictures and veltrix.png (src/app/CMakeLists.txt), so nothing more to do here.
mkdir -p icons
for size in 16 24 48 64 128 256; do
    scale=$(awk "BEGIN { print $size / 32 }")
    shift=$(awk "BEGIN { print ($size / 32 - 1) / 2 }")
    { echo "viewbox 0 0 $size $size"
      echo "affine $scale 0 0 $scale $shift $shift"
      grep -v '^viewbox' src/veltrix.mvg
    } | "$convert" mvg:- -strip -alpha off -define png:exclude-chunks=date,time \
        PNG24:icons/veltrix-$size.png
done

# Maker logo: 120 x 40 GIF.
"$convert" mvg:src/quendrak.mvg -strip -alpha off quendrak.gif

# Partner logo: 150 x 41 baseline JPEG; full colour resolution keeps the small
# coloured lettering crisp.
"$convert" mvg:src/linkfalter.mvg -strip -alpha off -interlace none \
    -sampling-factor 1x1 -quality 90 linkfalter.jpg

# The two logos and the splash again at twice the size (@2x), in the same formats; Qt picks
# them on screens scaled by two or more.
"$convert" "mvg:$(twice quendrak)" -strip -alpha off quendrak@2x.gif
"$convert" "mvg:$(twice linkfalter)" -strip -alpha off -interlace none \
    -sampling-factor 1x1 -quality 90 linkfalter@2x.jpg

# Link hand cursor: 32 x 32, 4-bit palette with a transparent entry. The hot
# spot (9, 5) is not stored in the PNG; it is noted in src/hand.xpm.
"$convert" src/hand.xpm -strip -define png:bit-depth=4 -define png:exclude-chunks=date,time PNG8:hand.png

# Start-up splash: 400 x 200 baseline JPEG.
"$convert" mvg:src/splash.mvg -strip -alpha off -interlace none \
    -sampling-factor 2x2 -quality 90 splash.jpg
"$convert" "mvg:$(twice splash)" -strip -alpha off -interlace none \
    -sampling-factor 2x2 -quality 90 splash@2x.jpg

#!/bin/sh
# Makes the PCX fixtures once; the results are committed. Needs ImageMagick 6 and python3.
set -eu
cd "$(dirname "$0")"
convert=/usr/bin/convert
crop="rose: -crop 13x7+20+15 +repage"

# Written by ImageMagick: each PCX and the PNG of the same pixels from one command.
# ImageMagick 6.9.11 writes (and reads) 1-bit PCX with 1 as black; the format's 1 is white, so
# the expected pixels of those two are ImageMagick's negated.
$convert $crop -monochrome -set colorspace sRGB -type Palette -write mono-13x7.pcx \
    -negate mono-13x7.png
$convert rose: -crop 17x5+30+20 +repage -monochrome -set colorspace sRGB -type Palette \
    -write mono-17x5.pcx -negate mono-17x5.png
$convert $crop -colors 64 -depth 8 -write pal8-13x7.pcx pal8-13x7.png
$convert $crop -type TrueColor -write rgb24-13x7.pcx rgb24-13x7.png
$convert $crop -alpha set -channel A -fx 'i<4?0:(i<8?128/255:1)' +channel -depth 8 \
    -write rgba32-13x7.pcx rgba32-13x7.png

# Depths and layouts ImageMagick does not write: crafted, with the expected pixels as PPM.
python3 craft_pcx.py
for ppm in *.ppm; do
    $convert "$ppm" "${ppm%.ppm}.png"
    rm "$ppm"
done

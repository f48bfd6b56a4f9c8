#!/bin/sh
# Draws the program's icon with ImageMagick in the banner's picture language
# (src/app/images/banner.png: gold lettering over green hills and a blue tarn
# in a bronze frame) at 256 x 256, then scales it to the usual icon sizes.
# The PNG files are committed; run this only to change the icon, then commit
# the result. -strip leaves no time stamps, so the same commands give the
# same files.
set -e
cd "$(dirname "$0")/icons"
C=/usr/bin/convert

$C -size 256x256 xc:none \
  -fill black -stroke '#806020' -strokewidth 8 -draw "roundrectangle 6,6 249,249 28,28" \
  -stroke none -fill '#1c3a1c' \
  -draw "polygon 12,226 12,168 58,138 104,176 152,142 198,178 244,150 244,226" \
  -fill '#183060' -draw "ellipse 128,204 100,22 0,360" \
  -fill '#f0c040' -stroke '#402000' -strokewidth 3 -font DejaVu-Serif-Bold -pointsize 150 \
  -gravity north -annotate +0+8 'T' \
  -strip PNG32:256.png
for size in 16 22 24 32 48 64 128; do
  $C 256.png -filter Lanczos -resize ${size}x${size} -strip PNG32:$size.png
done

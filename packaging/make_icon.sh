#!/usr/bin/env bash
# Makes the programs' icon from the shipped artwork picture/xylp.gif (ImageMagick): the red ball of
# its first frame and the blue ball of its second on the artwork's own pale ground, a square in the
# sizes Windows shows (16 to 256 pixels) in one .ico.
#   make_icon.sh <xylp.gif> <output .ico>
set -euo pipefail
usage="usage: make_icon.sh <xylp.gif> <output .ico>"
gif=${1:?$usage}
ico=${2:?$usage}
# (Each frame of the artwork is a whole 64 x 32 picture: a ball in one half, the ground around it.)
convert -size 64x64 "xc:rgb(255,224,192)" \
  \( "$gif[0]" -crop 32x32+0+0 +repage \) -geometry +2+2 -composite \
  \( "$gif[1]" -crop 32x32+32+0 +repage \) -geometry +30+30 -composite \
  -depth 8 -define icon:auto-resize=256,128,64,48,32,24,16 "$ico"

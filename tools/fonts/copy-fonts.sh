#!/usr/bin/env bash
# Copies the demo's two TrueType fonts and their licences from Debian's font packages into data/fonts.
#   fonts-freefont-ttf -> data/fonts/FreeSans.ttf  (GNU FreeFont, GPL-3+ with font exception)
#   fonts-dejavu-core  -> data/fonts/mono.ttf      (DejaVu Sans Mono, Bitstream Vera licence)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
out="$here/data/fonts"
mkdir -p "$out"
cp /usr/share/fonts/truetype/freefont/FreeSans.ttf "$out/FreeSans.ttf"
cp /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf "$out/mono.ttf"
cp /usr/share/doc/fonts-freefont-ttf/copyright "$out/LICENSE-FreeSans.txt"
cp /usr/share/doc/fonts-dejavu-core/copyright "$out/LICENSE-mono-DejaVuSansMono.txt"

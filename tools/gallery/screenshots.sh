#!/bin/sh
# Saves a screenshot of every gallery sample as a PNG file into the folder
# given, running the gallery on a virtual X server (Debian package xvfb).
#   tools/gallery/screenshots.sh OUTPUT_FOLDER [GALLERY_EXECUTABLE]
set -eu

if [ $# -lt 1 ]; then
    echo "usage: $0 OUTPUT_FOLDER [GALLERY_EXECUTABLE]" >&2
    exit 2
fi
out=$1
gallery=${2:-$(dirname "$0")/../../build/tools/gallery/dokalis_gallery}

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "$0: xvfb-run is missing (Debian package xvfb)" >&2
    exit 1
fi
if [ ! -x "$gallery" ]; then
    echo "$0: $gallery is not built" >&2
    exit 1
fi

mkdir -p "$out"
QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
    "$gallery" --screenshot "$out"

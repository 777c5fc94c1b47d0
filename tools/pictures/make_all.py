#!/usr/bin/python3
"""Regenerates every picture under data/img/ and the icons under dist/icons/, then runs the checks."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_pictures  # noqa: E402
import make_cubemap  # noqa: E402
import make_face  # noqa: E402
import make_icon  # noqa: E402
import make_metal  # noqa: E402
import make_moon  # noqa: E402
import make_rock  # noqa: E402
import make_title  # noqa: E402
import make_wear  # noqa: E402

STEPS = (
    ("title  img/nimbrel.png", make_title.main),
    ("icon   dist/icons/hicolor/*/apps/nimbrel.png (from the title)", make_icon.main),
    ("moon   img/halbmond-verschwommen.png", make_moon.main),
    ("face   img/gesicht.png", make_face.main),
    ("rock   img/fels.jpg", make_rock.main),
    ("metal  img/metal-square.png, img/pointy-metal-square.png", make_metal.main),
    ("wear   img/wear.png", make_wear.main),
    ("sky    img/cubemap_snow/snow_*.jpg", make_cubemap.main),
)


def main():
    for label, step in STEPS:
        start = time.time()
        step()
        print("made %s (%.1f s)" % (label, time.time() - start))
    return check_pictures.main()


if __name__ == "__main__":
    sys.exit(main())

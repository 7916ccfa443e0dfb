"""The colours each picture was drawn with (tests/designcolours.h, made by the artwork tool before
encoding), looked for on a screenshot of the window's client area."""

import math
import os
import re
import subprocess

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "designcolours.h")

# Where each picture lies, in design pixels, by the design's figures: its box's place on the
# content plane, the rectangle of the box it is drawn in, and the picture's own size.
PLACEMENTS = {
    "image6.jpg": ((8, 8), (0, 0, 1056, 816), (1056, 816)),
    "image1.jpg": ((24, 0), (2, 0, 197, 113), (318, 182)),
    "image2.jpg": ((88, 104), (0, 0, 201, 113), (320, 181)),
    "image3.jpg": ((24, 208), (0, 1, 193, 110), (317, 182)),
    "image4.jpg": ((88, 312), (2, 0, 196, 113), (318, 183)),
    "image5.jpg": ((24, 416), (0, 1, 193, 111), (318, 183)),
}
BACKGROUND_BOX = (8, 8, 785, 529)
FORMULA_BOXES = [(24, 0, 201, 113), (88, 104, 201, 113), (24, 208, 193, 113),
                 (88, 312, 201, 113), (24, 416, 193, 113)]


def samples():
    with open(HEADER, encoding="utf-8") as f:
        text = f.read()
    tolerance = {kind.capitalize(): int(v)
                 for kind, v in re.findall(r"(mean|darkest)Tolerance = (\d+);", text)}
    rows = re.findall(r'\{ "(image\d\.jpg)", \{ (\d+), (\d+) \}, (\d+), (Mean|Darkest), '
                      r'\{ (\d+), (\d+), (\d+) \} \}', text)
    if len(rows) < 30 or len(tolerance) != 2:
        raise ValueError(f"{HEADER}: {len(rows)} samples, tolerances {tolerance}")
    return [dict(file=r[0], at=(int(r[1]), int(r[2])), radius=int(r[3]), measure=r[4],
                 rgb=tuple(map(int, r[5:8])), tolerance=tolerance[r[4]]) for r in rows]


def read_rgb(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                          check=True).stdout.split()
    pixels = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                            check=True).stdout
    return int(size[0]), int(size[1]), pixels


def inside(point, rect):
    x, y, w, h = rect
    return x <= point[0] < x + w and y <= point[1] < y + h


def check_shot(path, ratio, scroll, client, formulas_shown, least):
    """Every sample whose square shows on a shot of the client area (view origin at its top left,
    scrolled to `scroll`, `client` design pixels of it visible, the formulas shown or not) must
    have its design colour. Returns the mismatches; raises if fewer than `least` were in view."""
    width, height, pixels = read_rgb(path)
    wrong = []
    checked = 0
    for s in samples():
        box, drawn, picture = PLACEMENTS[s["file"]]
        background = s["file"] == "image6.jpg"
        if not background and not formulas_shown:
            continue
        sx = drawn[2] / picture[0]
        sy = drawn[3] / picture[1]
        cx = box[0] + drawn[0] + (s["at"][0] + 0.5) * sx
        cy = box[1] + drawn[1] + (s["at"][1] + 0.5) * sy
        half = s["radius"] * sx
        corners = [(cx - half, cy - half), (cx + half, cy + half)]
        if background and (not all(inside(c, BACKGROUND_BOX) for c in corners) or formulas_shown
                           and any(inside(c, b) for c in corners for b in FORMULA_BOXES)):
            continue
        vx, vy = cx - scroll[0], cy - scroll[1]
        if vx - half < 0 or vy - half < 0 or vx + half >= client[0] or vy + half >= client[1]:
            continue
        found = []
        for y in range(math.floor((vy - half) * ratio), math.floor((vy + half) * ratio) + 1):
            for x in range(math.floor((vx - half) * ratio), math.floor((vx + half) * ratio) + 1):
                if 0 <= x < width and 0 <= y < height:
                    i = (y * width + x) * 3
                    found.append(tuple(pixels[i:i + 3]))
        if not found:
            continue
        if s["measure"] == "Mean":
            got = tuple(round(sum(p[k] for p in found) / len(found)) for k in range(3))
        else:
            got = min(found, key=sum)
        checked += 1
        if any(abs(a - b) > s["tolerance"] for a, b in zip(got, s["rgb"])):
            wrong.append(f"{s['file']} at {s['at']}: {got}, designed {s['rgb']}")
    if checked < least:
        raise ValueError(f"{path}: only {checked} design colours in view")
    return wrong


def edges():
    with open(HEADER, encoding="utf-8") as f:
        text = f.read()
    tolerance = int(re.search(r"edgeTolerance = (\d+);", text).group(1))
    rgb = r"\{ (\d+), (\d+), (\d+) \}"
    rows = re.findall(r"\{ \{ (\d+), (\d+) \}, " + rgb + ", " + rgb + r" \}", text)
    if len(rows) < 4:
        raise ValueError(f"{HEADER}: {len(rows)} edge pixels")
    return [dict(at=(int(r[0]), int(r[1])), smooth=tuple(map(int, r[2:5])),
                 plain=tuple(map(int, r[5:8]))) for r in rows], tolerance


def check_edges(path, scroll):
    """At ratio 1 the background's pixels at the leaves' rims are those of a decoder with smooth
    chroma upsampling (an independent decoder's, recorded in the header)."""
    width, _, pixels = read_rgb(path)
    rows, tolerance = edges()
    wrong = []
    for e in rows:
        x, y = 8 + e["at"][0] - scroll[0], 8 + e["at"][1] - scroll[1]
        i = (y * width + x) * 3
        got = tuple(pixels[i:i + 3])
        if any(abs(a - b) > tolerance for a, b in zip(got, e["smooth"])):
            wrong.append(f"background at {e['at']}: {got}, smooth {e['smooth']}, "
                         f"plain {e['plain']}")
    return wrong

#!/usr/bin/env python3
"""Writes a plain placeholder for every texture and sound that the scene data
names and data/resources does not hold yet: white rounded panels for sprites
(the scene's colours tint them; a mark's sprite shows its "!", the tutorial's
hand a pointing hand), a simple
drawing of its food for a food's icon (with a gold pip per level above the
first), white discs for the other icons, short tones for sounds.
Existing files are left alone, so real art replaces a placeholder by taking its
name. The output is the same on every run; commit what it writes.

    python3 data/make_placeholder_assets.py
"""
import json
import math
import re
import pathlib
import struct
import zlib

DATA = pathlib.Path(__file__).resolve().parent
RESOURCES = DATA / "resources"
SCENE = DATA / "scenes" / "restaurant.json"

# The scene data's keys whose values name packaged files (the asset test in
# tests/e2e/SceneAssetsTest.cpp checks the same keys).
SPRITE_KEYS = {"sprite", "orderHereSprite", "texture", "newOrderUICharacterIconsSelectedBGs",
               "newOrderUICharacterIconsUnselectedBGs", "orderCharacterBg", "orderVipCharacterBg"}
ICON_KEYS = {"foodIcons", "foodOtionsSprite", "icon", "machineIcons", "selectedIcon", "deselectedIcon",
             "newOrderUICharacterIcons"}
SOUND_KEYS = {"cashSound", "productionSound", "smokeSound", "sound", "music", "uiClips", "hoverSound"}


def named(node, keys, found, key=None):
    if isinstance(node, dict):
        for k, v in node.items():
            named(v, keys, found, k)
    elif isinstance(node, list):
        for v in node:
            named(v, keys, found, key)
    elif isinstance(node, str) and key in keys and node:
        found.add(node)
    return found


def png(path, size, inside):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows += bytes(inside(x + 0.5, y + 0.5, size))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def panel(x, y, size):
    radius, border = size * 0.2, size * 0.06
    # Distance from the rounded rectangle's edge, inside positive.
    cx = min(max(x, radius), size - radius)
    cy = min(max(y, radius), size - radius)
    depth = radius - math.hypot(x - cx, y - cy) if (cx != x or cy != y) else min(x, y, size - x, size - y)
    if depth <= 0:
        return (255, 255, 255, 0)
    grey = 200 if depth < border else 255
    return (grey, grey, grey, 255)


def disc(x, y, size):
    depth = size / 2 - math.hypot(x - size / 2, y - size / 2)
    if depth <= 0:
        return (255, 255, 255, 0)
    grey = 200 if depth < size * 0.08 else 255
    return (grey, grey, grey, 255)


# A food's icon: shapes in a 0..1 square (y down), painted in order, each a
# test of a point and a colour; an outline goes round the whole.
def _ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def _box(x0, y0, x1, y1, r=0.0):
    def inside(x, y):
        dx = max(x0 + r - x, 0, x - (x1 - r))
        dy = max(y0 + r - y, 0, y - (y1 - r))
        return x0 <= x <= x1 and y0 <= y <= y1 and dx * dx + dy * dy <= r * r
    return inside


def _taper(x0top, x1top, x0bottom, x1bottom, y0, y1):
    def inside(x, y):
        if not y0 <= y <= y1:
            return False
        t = (y - y0) / (y1 - y0)
        return x0top + (x0bottom - x0top) * t <= x <= x1top + (x1bottom - x1top) * t
    return inside


def _both(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def _but(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def _capsule(ax, ay, bx, by, r):
    def inside(x, y):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - ax - vx * t, y - ay - vy * t) <= r
    return inside


BUN, CRUST, CHEESE = (222, 160, 70), (205, 140, 60), (250, 205, 70)
RED, GREEN, BROWN = (210, 45, 40), (80, 170, 60), (105, 60, 30)

FOOD_SHAPES = {
    "burger": [(_both(_ellipse(0.5, 0.5, 0.4, 0.3), lambda x, y: y <= 0.5), BUN),
               (_box(0.08, 0.5, 0.92, 0.58, 0.03), GREEN), (_box(0.1, 0.56, 0.9, 0.68, 0.05), BROWN),
               (_box(0.1, 0.68, 0.9, 0.8, 0.05), BUN),
               (lambda x, y: any(math.hypot(x - a, y - b) < 0.025 for a, b in ((0.35, 0.33), (0.5, 0.28), (0.62, 0.36))),
                (250, 240, 210))],
    "fries": [(lambda x, y: any(_box(a, 0.12 + 0.04 * (i % 2), a + 0.08, 0.6)(x, y)
                                for i, a in enumerate((0.26, 0.36, 0.46, 0.56, 0.66))), (245, 205, 60)),
              (_taper(0.2, 0.8, 0.28, 0.72, 0.45, 0.9), RED)],
    "chicken": [(_capsule(0.62, 0.38, 0.3, 0.72, 0.05), (245, 235, 215)),
                (_ellipse(0.27, 0.75, 0.07, 0.07), (245, 235, 215)), (_ellipse(0.2, 0.7, 0.07, 0.07), (245, 235, 215)),
                (_capsule(0.62, 0.38, 0.48, 0.54, 0.22), (185, 105, 40))],
    "donut": [(_but(_ellipse(0.5, 0.5, 0.42, 0.42), _ellipse(0.5, 0.5, 0.15, 0.15)), (215, 160, 90)),
              (_but(_ellipse(0.5, 0.48, 0.36, 0.34), _ellipse(0.5, 0.5, 0.19, 0.19)), (240, 120, 170)),
              (lambda x, y: any(_capsule(a, b, a + 0.04, b - 0.02, 0.012)(x, y)
                                for a, b in ((0.3, 0.35), (0.6, 0.25), (0.7, 0.5), (0.35, 0.65), (0.58, 0.7))),
               (255, 255, 255))],
    "pizza": [(_taper(0.12, 0.88, 0.5, 0.5, 0.14, 0.9), CHEESE), (_box(0.1, 0.1, 0.9, 0.22, 0.06), CRUST),
              (lambda x, y: any(math.hypot(x - a, y - b) < 0.065 for a, b in ((0.38, 0.34), (0.6, 0.38), (0.5, 0.56))),
               RED)],
    "burrito": [(_capsule(0.22, 0.72, 0.76, 0.3, 0.2), (235, 210, 160)),
                (_ellipse(0.76, 0.3, 0.14, 0.14), BROWN), (_ellipse(0.73, 0.27, 0.05, 0.05), GREEN),
                (_ellipse(0.81, 0.34, 0.04, 0.04), RED),
                (lambda x, y: _capsule(0.22, 0.72, 0.76, 0.3, 0.2)(x, y) and abs((x - y) - (-0.02)) < 0.02,
                 (200, 170, 120))],
    "tacos": [(_both(_ellipse(0.5, 0.72, 0.42, 0.42), lambda x, y: y <= 0.72), (240, 180, 60)),
              (_both(_ellipse(0.5, 0.72, 0.34, 0.34), lambda x, y: y <= 0.72), BROWN),
              (lambda x, y: y < 0.5 and _ellipse(0.5, 0.72, 0.36, 0.42)(x, y) and
               not _ellipse(0.5, 0.72, 0.3, 0.3)(x, y), GREEN),
              (lambda x, y: any(math.hypot(x - a, y - b) < 0.04 for a, b in ((0.38, 0.46), (0.6, 0.44))), RED),
              (_but(_both(_ellipse(0.5, 0.72, 0.42, 0.42), lambda x, y: y <= 0.72),
                    _ellipse(0.5, 0.72, 0.34, 0.34)), (240, 180, 60))],
    "soda": [(_capsule(0.56, 0.06, 0.5, 0.3, 0.025), (245, 245, 245)), (_taper(0.24, 0.76, 0.32, 0.68, 0.26, 0.92), RED),
             (_box(0.2, 0.22, 0.8, 0.3, 0.03), (240, 240, 240)), (_box(0.32, 0.5, 0.68, 0.66), (255, 255, 255))],
    "coffee": [(_but(_ellipse(0.74, 0.58, 0.14, 0.16), _ellipse(0.74, 0.58, 0.07, 0.09)), (60, 140, 170)),
               (_box(0.2, 0.36, 0.74, 0.86, 0.08), (60, 140, 170)), (_ellipse(0.47, 0.38, 0.25, 0.06), BROWN),
               (lambda x, y: any(abs(x - a - 0.03 * math.sin(y * 25)) < 0.018 and 0.08 < y < 0.28 for a in (0.38, 0.54)),
                (170, 170, 170))],
    "milkshake": [(_capsule(0.6, 0.04, 0.52, 0.3, 0.025), RED), (_taper(0.28, 0.72, 0.38, 0.62, 0.34, 0.92), (245, 170, 190)),
                  (_ellipse(0.5, 0.33, 0.24, 0.09), (255, 250, 240)), (_ellipse(0.5, 0.25, 0.14, 0.08), (255, 250, 240)),
                  (_ellipse(0.5, 0.15, 0.05, 0.05), RED)],
}
OUTLINE, PIP = (60, 40, 30, 255), (250, 200, 40, 255)


def food_icon(name):
    """The drawing for a food's icon name (BurgerIconL1: a burger with one pip), or None."""
    match = re.fullmatch(r"([A-Za-z]+)IconL(\d)", pathlib.Path(name).name)
    shapes = FOOD_SHAPES.get(match.group(1).lower()) if match else None
    if shapes is None:
        return None
    level = int(match.group(2))
    pips = [(0.86 - 0.13 * i, 0.88) for i in range(level)]

    def paint(size):
        # Two samples a pixel each way, an outline two samples wide, then averaged down.
        fine = size * 2
        grid = [[None] * fine for _ in range(fine)]
        for j in range(fine):
            for i in range(fine):
                x, y = (i + 0.5) / fine, (j + 0.5) / fine
                for test, colour in shapes:
                    if test(x, y):
                        grid[j][i] = colour + (255,)
                for px, py in pips:
                    if math.hypot(x - px, y - py) < 0.055:
                        grid[j][i] = PIP
        solid = [[c is not None for c in row] for row in grid]
        near = [[any(row[k] for k in range(max(0, i - 3), min(fine, i + 4))) for i in range(fine)] for row in solid]
        for j in range(fine):
            for i in range(fine):
                if grid[j][i] is None and any(near[k][i] for k in range(max(0, j - 3), min(fine, j + 4))):
                    grid[j][i] = OUTLINE
        pixels = {}
        for y in range(size):
            for x in range(size):
                samples = [grid[2 * y + b][2 * x + a] for a in (0, 1) for b in (0, 1)]
                shown = [s for s in samples if s is not None]
                if not shown:
                    pixels[x, y] = (255, 255, 255, 0)
                    continue
                rgb = tuple(sum(s[k] for s in shown) // len(shown) for k in range(3))
                pixels[x, y] = rgb + (255 * len(shown) // 4,)
        return pixels

    cache = {}

    def inside(x, y, size):
        if size not in cache:
            cache[size] = paint(size)
        return cache[size][int(x), int(y)]
    return inside


def exclamation(x, y, size):
    """A mark: a disc (the scene's colour tints it) with a dark "!" that any tint leaves readable."""
    u, v = x / size, y / size
    if math.hypot(u - 0.5, v - 0.5) > 0.48:
        return (255, 255, 255, 0)
    bar = abs(u - 0.5) < 0.07 and 0.18 < v < 0.62
    dot = math.hypot(u - 0.5, v - 0.76) < 0.08
    return (50, 25, 25, 255) if bar or dot else (255, 255, 255, 255)


HAND_PARTS = [_box(0.3, 0.46, 0.82, 0.92, 0.12), _capsule(0.2, 0.66, 0.36, 0.66, 0.075),
              _capsule(0.76, 0.5, 0.76, 0.6, 0.05), _capsule(0.66, 0.46, 0.66, 0.58, 0.055),
              _capsule(0.56, 0.44, 0.56, 0.58, 0.055), _capsule(0.44, 0.1, 0.44, 0.6, 0.075)]


def pointing_hand(x, y, size):
    """The tutorial's hand: a finger up on a clear ground, each part outlined so the hint's target shows round it."""
    u, v, edge = x / size, y / size, 0.035
    colour = (255, 255, 255, 0)
    for part in HAND_PARTS:
        if not part(u, v):
            continue
        inner = all(part(u + du, v + dv) for du, dv in ((edge, 0), (-edge, 0), (0, edge), (0, -edge)))
        colour = (255, 214, 170, 255) if inner else (110, 55, 25, 255)
    return colour


# Sprites with a drawing of their own in place of the plain panel.
SPRITE_DRAWINGS = {"exclamation_mark": exclamation, "tutorial_hand": pointing_hand}


def wav(path, name, seconds):
    rate = 11025
    # A tone of its own per name, fading out; music is a soft two-note loop.
    base = 220 + (zlib.crc32(name.encode()) % 24) * 20
    samples = bytearray()
    count = int(rate * seconds)
    for i in range(count):
        t = i / rate
        if seconds > 1:
            wave = 0.5 * math.sin(2 * math.pi * base * t) + 0.5 * math.sin(2 * math.pi * base * 1.5 * t)
            level = 0.2
        else:
            wave = math.sin(2 * math.pi * base * t)
            level = 0.6 * (1 - i / count)
        samples.append(int(128 + 127 * level * wave))
    header = (b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVEfmt " +
              struct.pack("<IHHIIHH", 16, 1, 1, rate, rate, 1, 8) + b"data" + struct.pack("<I", len(samples)))
    path.write_bytes(header + samples)


def missing(name):
    return not any(p.stem == pathlib.Path(name).name for p in (RESOURCES / pathlib.Path(name).parent).glob("*"))


def main():
    scene = json.loads(SCENE.read_text())
    written = []
    for name in sorted(named(scene, SPRITE_KEYS, set())):
        if missing(name):
            png(RESOURCES / (name + ".png"), 64, SPRITE_DRAWINGS.get(name, panel))
            written.append(name + ".png")
    for name in sorted(named(scene, ICON_KEYS, set())):
        if missing(name):
            png(RESOURCES / (name + ".png"), 64, food_icon(name) or disc)
            written.append(name + ".png")
    music = named(scene, {"music"}, set())
    for name in sorted(named(scene, SOUND_KEYS, set())):
        if missing(name):
            wav(RESOURCES / (name + ".wav"), name, 2.0 if name in music else 0.15)
            written.append(name + ".wav")
    print("wrote %d placeholder(s)%s" % (len(written), "".join("\n  " + w for w in written)))


if __name__ == "__main__":
    main()

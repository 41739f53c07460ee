#!/usr/bin/env python3
"""Writes a plain placeholder for every texture and sound that the scene data
names and data/resources does not hold yet: white rounded panels for sprites
(the scene's colours tint them), white discs for icons, short tones for sounds.
Existing files are left alone, so real art replaces a placeholder by taking its
name. The output is the same on every run; commit what it writes.

    python3 data/make_placeholder_assets.py
"""
import json
import math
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
            png(RESOURCES / (name + ".png"), 64, panel)
            written.append(name + ".png")
    for name in sorted(named(scene, ICON_KEYS, set())):
        if missing(name):
            png(RESOURCES / (name + ".png"), 64, disc)
            written.append(name + ".png")
    music = named(scene, {"music"}, set())
    for name in sorted(named(scene, SOUND_KEYS, set())):
        if missing(name):
            wav(RESOURCES / (name + ".wav"), name, 2.0 if name in music else 0.15)
            written.append(name + ".wav")
    print("wrote %d placeholder(s)%s" % (len(written), "".join("\n  " + w for w in written)))


if __name__ == "__main__":
    main()

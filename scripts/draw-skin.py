#!/usr/bin/env python3
"""Draws the pictures of assets/Skin/ and assets/Startup/. Run it after a change here, and commit what it writes."""

from functools import partial
from math import atan2, hypot, pi, sin
from pathlib import Path

from painting import box, clamp, disc, draw_in, everywhere, faded, gradient, rim, smooth, star, stroke

SKIN = Path(__file__).resolve().parent.parent / "assets" / "Skin"
WHITE = "#ffffff"
draw = partial(draw_in, SKIN)


def plate(name, height, radius, fill, edge):
    shape = box(64, height, radius)
    layers = (shape, gradient(*fill, height)), (rim(shape, 1.5), gradient(*edge, height))
    draw(name, 64, height, *layers, border=radius + 2)


def ribbon_opacity(x, y):
    return smooth((128 - abs(x)) / 44)


def spinner_opacity(x, y):
    return max((atan2(x, y) / (2 * pi) % 1) ** 1.5, 0.12)


def clouds(x, y):
    """Waves of whole periods, so that the picture tiles."""
    waves = [(1, 2, 0.3), (3, -1, 2.1), (-2, 3, 4.4), (5, 2, 1.2), (-3, -6, 5.3), (7, -5, 3.0), (4, 9, 0.8)]
    height = sum(sin((a * x + b * y) * pi / 32 + phase) / hypot(a, b) ** 0.6 for a, b, phase in waves)
    return [clamp(0.5 + height / 3.6)] * 3 + [1]


SKIN.mkdir(exist_ok=True)
plate("panel", 256, 18, fill=("#22304d", "#151d31"), edge=("#6681b5", "#2c3a5a"))
plate("button", 64, 12, fill=("#3f9bff", "#1f66e0"), edge=("#9fd0ff", "#2a74ee"))
plate("button_secondary", 64, 12, fill=("#3a4a6d", "#2a3753"), edge=("#6a7fab", "#3a4a6d"))
plate("button_orange", 64, 12, fill=("#ffb648", "#ef7428"), edge=("#ffe0a0", "#c94d31"))
plate("button_green", 64, 12, fill=("#7fd878", "#42a85c"), edge=("#c8f5b8", "#3d8d55"))
plate("field", 64, 10, fill=("#0b1120", "#101829"), edge=("#2c3a5a", "#415379"))
draw(
    "user", 128, 128,
    (disc(63), gradient("#3f9bff", "#1f66e0", 128)),
    (lambda x, y: disc(21)(x, y - 17), WHITE),
    (lambda x, y: max(disc(42)(x, y + 52), disc(55)(x, y)), WHITE),
    (rim(disc(63), 3), "#9fd0ff"),
)

# White, to be tinted.
draw("round", 32, 32, (box(32, 32, 10), WHITE), border=12)
draw("outline", 32, 32, (rim(box(32, 32, 12), 1.5), WHITE), border=14)
draw("circle", 96, 96, (disc(47), WHITE))
(SKIN / "circle.png.import").write_text("mipmaps: true\n")
draw("glow", 96, 96, (everywhere, faded(WHITE, lambda x, y: smooth(1 - hypot(x, y) / 48) ** 1.5)))
draw("line", 128, 2, (everywhere, faded(WHITE, lambda x, y: smooth(1 - abs(x) / 64))))
draw("gloss", 64, 16, (everywhere, faded(WHITE, lambda x, y: smooth((32 - abs(x)) / 16) * smooth((y + 8) / 16))))
draw("check", 64, 64, (stroke([(-18, 0), (-6, -13), (18, 14)], 9), WHITE))
draw("close", 64, 64, (stroke([(-16, -16), (16, 16), (0, 0), (-16, 16), (16, -16)], 7), WHITE))
draw("arrow", 64, 64, (stroke([(-17, 8), (0, -9), (17, 8)], 7), WHITE))
draw("star", 96, 96, (star(46, 21), WHITE))
draw(
    "spinner", 128, 128,
    (rim(disc(60), 12), faded(WHITE, spinner_opacity)),
    (lambda x, y: disc(6)(x, y - 54), WHITE),
)
draw(
    "ribbon", 256, 32,
    (everywhere, faded("#0b1120f0", ribbon_opacity)),
    (lambda x, y: 14.5 - abs(y), faded("#5aa9ffb0", lambda x, y: smooth(1 - abs(x) / 128))),
)
(SKIN / "ribbon.png.import").write_text("border: [0, 4, 0, 4]\n")
draw("clouds", 64, 64, (everywhere, clouds))
(SKIN / "clouds.png.import").write_text("wrap: Repeat\n")


def ridge(height, roughness, phase):
    def crest(x):
        return height + sum(roughness / k * sin(x * k * k / 90 + phase * k) for k in (1, 1.7, 2.6, 3.9))

    return lambda x, y: (y - crest(x)) / hypot(1, crest(x + 0.5) - crest(x - 0.5))


def landscape(name, sky, glow, ridges):
    """Stretched over screens of any shape, so it holds nothing that must stay round."""
    layers = [(everywhere, gradient(*sky, 540))]
    layers.append((everywhere, faded(glow, lambda x, y: 0.8 * smooth(1 - hypot((x - 120) / 2.2, y + 20) / 230))))
    for depth, color in enumerate(ridges):
        layers.append((ridge(-10 - 48 * depth, 30 - 5 * depth, 1.9 * depth + len(name) * ord(name[1])), color))
    draw(f"../Startup/{name}", 960, 540, *layers)


landscape("dusk", ("#141c44", "#b4567a"), "#ffb070", ("#5a3a6e", "#3a2c5c", "#222046", "#0f1229"))
landscape("dawn", ("#12365e", "#7cc4c9"), "#fff0c0", ("#3f7f95", "#2a5f7c", "#183f5c", "#0b1f36"))
draw(
    "../Startup/emblem", 256, 256,
    (box(240, 240, 56), gradient("#3f9bff", "#1f66e0", 256)),
    *[(lambda x, y, dx=dx, dy=dy: box(68, 68, 14)(x - dx, y - dy), WHITE) for dx, dy in ((-42, 42), (-42, -42), (42, -42))],
    (lambda x, y: star(46, 21)(x - 42, y - 40), "#ffc95c"),
)

#!/usr/bin/env python3
"""Draws the pictures of the sample's battle. Run it after a change here, and commit what it writes."""

from functools import partial
from math import hypot
from pathlib import Path

from painting import box, disc, draw_in, everywhere, gradient, rim, star, stroke

BATTLE = Path(__file__).resolve().parent.parent / "sample" / "Assets" / "ResourcesHot" / "Battle"
INK = "#1b2140"
GOLD = "#ffc95c"
draw = partial(draw_in, BATTLE)


def at(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


def oval(width, height):
    return lambda x, y: (hypot(x / width, y / height) - 1) * min(width, height)


def cone(top, bottom, slope):
    return lambda x, y: max((abs(x) - (top - y) * slope) / hypot(1, slope), bottom - y) - 4


def inked(shape, paint):
    return (lambda x, y: shape(x, y) - 2.5, INK), (shape, paint)


def eyes(left, right, height):
    pupils = [(at(oval(3.5, 5.5), x, height), INK) for x in (left, right)]
    return pupils + [(at(disc(1.6), x + 1, height + 2), "#ffffff") for x in (left, right)]


draw("boot", 32, 36, *inked(stroke([(-3, 9), (-3, -8), (5, -8)], 13), "#7a4a32"))
draw("arm", 48, 24, (at(disc(8.5), 14, 0), INK), (at(disc(6), 14, 0), "#ffd9b3"),
     *inked(stroke([(-13, 0), (3, 0)], 14), "#5aa9ff"))
draw("robe", 72, 64, *inked(lambda x, y: max(cone(50, -23, 0.34)(x, y), y - 26), gradient("#4f9dff", "#2a55c8", 64)),
     (at(box(46, 6, 2), 0, -4), GOLD))
draw("head", 64, 60, *inked(oval(27, 24), "#e9eefb"), (at(oval(22, 20), 5, -3), "#ffd9b3"), *eyes(3, 17, -3),
     (at(oval(4.5, 2.5), -5, -12), "#ff9d8a"))
draw("hat", 96, 76, *inked(lambda x, y: cone(26, -20, 0.45)(x + max(y + 10, 0) ** 2 / 90, y), gradient("#7f7bff", "#3f4fd0", 76)),
     (at(box(48, 8, 2), 0, -14), GOLD), *inked(at(oval(43, 8), 0, -25), "#4a5ce0"))
draw("staff", 44, 132, *inked(stroke([(0, -59), (0, 36)], 6), "#a9703f"), *inked(at(star(16, 8), 0, 44), "#ffe9a0"))
draw("slime", 88, 72, *inked(lambda x, y: max(oval(39, 42)(x, y + 12), -31 - y), gradient("#ff9db0", "#d8457a", 72)),
     (at(oval(9, 5), 12, 17), "#ffffffa0"), *eyes(-19, 1, -4), (stroke([(-14, -16), (-9, -19), (-4, -16)], 2.5), INK))

# Two cells by two, repeated over the board.
tufts = [(22, 30), (-40, 84), (-92, -38), (70, -88), (96, 70), (-30, -96)]
draw(
    "meadow", 256, 256,
    (everywhere, "#3f8458"),
    *[(at(box(123, 123, 10), x, y), "#74bd6c" if x == y else "#66b066") for x in (-64, 64) for y in (-64, 64)],
    *[(at(stroke([(-6, 7), (-2, 0), (0, 10), (2, 0), (7, 6)], 2.5), x, y), "#4f9a5a") for x, y in tufts],
)
(BATTLE / "meadow.png.import").write_text("wrap: Repeat\nmipmaps: true\n")
draw("marker", 96, 96, (box(88, 88, 12), "#ffffff70"), (rim(box(88, 88, 12), 5), "#ffffff"))

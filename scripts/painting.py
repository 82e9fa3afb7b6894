"""Paints layers of shapes into PNG files.

A shape is a function from a point to its distance from the outline, negative inside. The origin is the centre
of the picture and y points up. A paint is a colour, or a function from a point to one.
"""

import struct
import zlib
from math import atan2, cos, hypot, pi, sin


def clamp(value):
    return max(0.0, min(1.0, value))


def smooth(value):
    value = clamp(value)
    return value * value * (3 - 2 * value)


def color_at(paint, x, y):
    if callable(paint):
        return paint(x, y)
    return [channel / 255 for channel in bytes.fromhex((paint[1:] + "ff")[:8])]


def gradient(top, bottom, height):
    def paint(x, y):
        share = clamp(0.5 - y / height)
        return [a + (b - a) * share for a, b in zip(color_at(top, x, y), color_at(bottom, x, y))]

    return paint


def faded(color, opacity):
    def paint(x, y):
        *rgb, alpha = color_at(color, x, y)
        return [*rgb, alpha * opacity(x, y)]

    return paint


def everywhere(x, y):
    return -1


def box(width, height, radius):
    def distance(x, y):
        dx, dy = abs(x) - width / 2 + radius, abs(y) - height / 2 + radius
        return hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - radius

    return distance


def disc(radius):
    return lambda x, y: hypot(x, y) - radius


def rim(shape, width):
    return lambda x, y: abs(shape(x, y) + width / 2) - width / 2


def stroke(points, width):
    def to_segment(x, y, a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        share = clamp(((x - a[0]) * dx + (y - a[1]) * dy) / (dx * dx + dy * dy))
        return hypot(x - a[0] - dx * share, y - a[1] - dy * share)

    return lambda x, y: min(to_segment(x, y, a, b) for a, b in zip(points, points[1:])) - width / 2


def star(outer, inner):
    def distance(x, y):
        angle = abs((atan2(x, y) + pi / 5) % (2 * pi / 5) - pi / 5)
        across, along = hypot(x, y) * sin(angle), hypot(x, y) * cos(angle)
        dx, dy = inner * sin(pi / 5), inner * cos(pi / 5) - outer
        return ((along - outer) * dx - across * dy) / hypot(dx, dy)

    return distance


def blend(layers, x, y):
    # Clear pixels keep a colour of the picture, or filtering would darken its edges.
    *rgb, _ = color_at(layers[-1][1], x, y)
    alpha = 0.0
    for shape, paint in layers:
        *above, opacity = color_at(paint, x, y)
        opacity *= clamp(0.5 - shape(x, y))
        if opacity > 0:
            alpha = opacity + alpha * (1 - opacity)
            rgb = [old + (new - old) * opacity / alpha for old, new in zip(rgb, above)]
    return bytes(round(255 * channel) for channel in (*rgb, alpha))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def draw_in(folder, name, width, height, *layers, border=None):
    rows = b"".join(
        b"\0" + b"".join(blend(layers, x + 0.5 - width / 2, height / 2 - y - 0.5) for x in range(width))
        for y in range(height)
    )
    header = chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    body = chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    (folder / f"{name}.png").write_bytes(b"\x89PNG\r\n\x1a\n" + header + body)
    if border:
        (folder / f"{name}.png.import").write_text(f"border: {[border] * 4}\n")

#!/usr/bin/env python3
"""Draws the pictures of the demo CD into demo/cd/res.

    python3 demo/make-pictures.py [--out DIR] [--preview PNG]

Python 3 standard library only: shapes are drawn as signed distance fields
with anti-aliased edges, text with a small stroke font of our own, and the
files are written by hand (24-bit BMP, PNG through zlib, ICO with 32-bit
bitmaps). The output is deterministic, so running it again gives the same
bytes; the generated files are committed so the demo needs no build step.

Pictures (sizes in pixels; 15 twips a pixel at 96 DPI):
  logo.bmp            168 x 358  the picture column of the menu window
  background.png      384 x 409  the right part of the window (stretched)
  btn_<name>[_<state>].png 41 x 41  button pictures; states: resting (no
                      suffix), _hover, _disabled, _done (installed) and
                      _done_hover (installed, under the pointer)
  cdmenu.ico          32 x 32 and 16 x 16  the window icon
--preview writes one sheet with every picture, for looking at them.
"""

from __future__ import annotations

import argparse
import math
import struct
import zlib
from pathlib import Path

# ---------------------------------------------------------------- colours

NAVY_TOP = (12, 38, 66)
NAVY_BOTTOM = (22, 74, 122)
CYAN = (56, 189, 230)
WHITE = (255, 255, 255)


def mix(a, b, t):
    t = 0.0 if t < 0 else 1.0 if t > 1 else t
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


# ---------------------------------------------------------------- shapes
# A shape is (sdf, bbox): sdf(x, y) is the signed distance in pixels (negative
# inside), bbox = (x0, y0, x1, y1) bounds the area where it can be inside.


def circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ring(cx, cy, r, width):
    half = width / 2
    return (lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half,
            (cx - r - half, cy - r - half, cx + r + half, cy + r + half))


def rounded_box(x0, y0, x1, y1, radius=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius

    return sdf, (x0, y0, x1, y1)


def _segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else clamp01(((px - ax) * dx + (py - ay) * dy) / length2)
    return math.hypot(px - ax - dx * t, py - ay - dy * t)


def strokes(polylines, width):
    """Lines of the given width with round ends and joins."""
    segments = []
    for line in polylines:
        for (ax, ay), (bx, by) in zip(line, line[1:]):
            segments.append((ax, ay, bx, by))
    half = width / 2
    xs = [p[0] for line in polylines for p in line]
    ys = [p[1] for line in polylines for p in line]

    def sdf(x, y):
        best = 1e9
        for ax, ay, bx, by in segments:
            # cheap rejection by the segment's box
            if (x < min(ax, bx) - best - half or x > max(ax, bx) + best + half
                    or y < min(ay, by) - best - half or y > max(ay, by) + best + half):
                continue
            d = _segment_distance(x, y, ax, ay, bx, by)
            if d < best:
                best = d
        return best - half

    return sdf, (min(xs) - half, min(ys) - half, max(xs) + half, max(ys) + half)


def polygon(points):
    """A filled polygon (even-odd), exact distance to its edges."""
    n = len(points)

    def sdf(x, y):
        d = 1e9
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            d = min(d, _segment_distance(x, y, ax, ay, bx, by))
            if (ay > y) != (by > y) and x < ax + (bx - ax) * (y - ay) / (by - ay):
                inside = not inside
        return -d if inside else d

    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return sdf, (min(xs), min(ys), max(xs), max(ys))


def arc_points(cx, cy, rx, ry, start, end, steps=None):
    """Points of an elliptic arc; angles in degrees, counter-clockwise on screen."""
    if steps is None:
        steps = max(4, int(abs(end - start) / 10))
    out = []
    for i in range(steps + 1):
        a = math.radians(start + (end - start) * i / steps)
        out.append((cx + rx * math.cos(a), cy - ry * math.sin(a)))
    return out


# ---------------------------------------------------------------- stroke font
# Capitals on a grid whose cap height is 10 units, y downwards. Each glyph is
# (advance width, polylines).


def _glyphs():
    a = arc_points
    g = {
        "A": (8, [[(0, 10), (4, 0), (8, 10)], [(1.4, 6.6), (6.6, 6.6)]]),
        "B": (7, [[(0, 5), (0, 0), (3.8, 0)] + a(3.8, 2.5, 2.6, 2.5, 90, -90)
                  + [(0, 5), (4.2, 5)] + a(4.2, 7.5, 2.8, 2.5, 90, -90) + [(0, 10), (0, 5)]]),
        "C": (8.5, [a(5, 5, 5, 5, 42, 318, 30)]),
        "D": (8, [[(0, 0), (0, 10), (3, 10)] + a(3, 5, 5, 5, -90, 90, 18) + [(0, 0)]]),
        "E": (6.8, [[(6.8, 0), (0, 0), (0, 10), (6.8, 10)], [(0, 5), (5.6, 5)]]),
        "G": (9.4, [a(5, 5, 5, 5, 42, 360, 32) + [(5.6, 5)]]),
        "H": (8, [[(0, 0), (0, 10)], [(8, 0), (8, 10)], [(0, 5), (8, 5)]]),
        "I": (0, [[(0, 0), (0, 10)]]),
        "K": (7.2, [[(0, 0), (0, 10)], [(7, 0), (0, 6.2)], [(2.4, 4.1), (7.4, 10)]]),
        "L": (6.4, [[(0, 0), (0, 10), (6.4, 10)]]),
        "M": (10, [[(0, 10), (0, 0), (5, 7.5), (10, 0), (10, 10)]]),
        "N": (8, [[(0, 10), (0, 0), (8, 10), (8, 0)]]),
        "O": (10, [a(5, 5, 5, 5, 0, 360, 36)]),
        "P": (7, [[(0, 10), (0, 0), (4, 0)] + a(4, 2.75, 3, 2.75, 90, -90) + [(0, 5.5)]]),
        "Q": (10, [a(5, 5, 5, 5, 0, 360, 36), [(6.2, 7.2), (10, 10.6)]]),
        "R": (7.2, [[(0, 10), (0, 0), (4, 0)] + a(4, 2.75, 3, 2.75, 90, -90) + [(0, 5.5)],
                    [(3.4, 5.5), (7.4, 10)]]),
        "S": (7.4, [a(3.7, 2.5, 3.5, 2.5, 25, 270, 24) + a(3.7, 7.5, 3.7, 2.5, 90, -155, 24)]),
        "T": (8, [[(0, 0), (8, 0)], [(4, 0), (4, 10)]]),
        "U": (8, [[(0, 0), (0, 6)] + a(4, 6, 4, 4, 180, 360, 18) + [(8, 0)]]),
        "V": (8.4, [[(0, 0), (4.2, 10), (8.4, 0)]]),
        "W": (11, [[(0, 0), (2.6, 10), (5.5, 2), (8.4, 10), (11, 0)]]),
        "X": (8, [[(0, 0), (8, 10)], [(8, 0), (0, 10)]]),
        "Y": (8, [[(0, 0), (4, 5), (8, 0)], [(4, 5), (4, 10)]]),
        "-": (4, [[(0, 6), (4, 6)]]),
        "&": (8.2, [[(8.2, 10), (1.4, 3.6)] + a(3.2, 2.2, 1.9, 2.2, 210, -30, 14)
                    + [(1.4, 6.2)] + a(3.4, 7.6, 2.8, 2.4, 150, 300, 14) + [(7.6, 5.2)]]),
        " ": (4, []),
    }
    return g


GLYPHS = _glyphs()


def text_lines(text, x, y, cap, spacing=2.6):
    """Polylines of text whose top left corner is x, y and whose capitals are cap
    pixels high; returns (polylines, width in pixels)."""
    unit = cap / 10.0
    lines = []
    pen = 0.0
    for ch in text:
        advance, glyph = GLYPHS[ch]
        for line in glyph:
            lines.append([(x + (pen + px) * unit, y + py * unit) for px, py in line])
        pen += advance + spacing
    width = (pen - spacing) * unit
    return lines, width


def text_width(text, cap, spacing=2.6):
    return text_lines(text, 0, 0, cap, spacing)[1]


# ---------------------------------------------------------------- canvas


class Canvas:
    """RGBA pixels as floats: colour 0..255, alpha 0..1."""

    def __init__(self, width, height, color=(0, 0, 0), alpha=0.0):
        self.width, self.height = width, height
        self.px = [[color[0], color[1], color[2], alpha] for _ in range(width * height)]

    def blend(self, x, y, color, cover):
        p = self.px[y * self.width + x]
        da = p[3]
        out = cover + da * (1 - cover)
        if out <= 0:
            return
        keep = da * (1 - cover)
        for i in range(3):
            p[i] = (color[i] * cover + p[i] * keep) / out
        p[3] = out

    def fill(self, shape, paint, opacity=1.0, soft=1.0):
        """Paints the inside of shape; paint is a colour or a function of x, y.
        soft widens the anti-aliased edge (a blur of about that many pixels)."""
        sdf, (bx0, by0, bx1, by1) = shape
        x0 = max(0, int(math.floor(bx0 - soft)))
        y0 = max(0, int(math.floor(by0 - soft)))
        x1 = min(self.width, int(math.ceil(bx1 + soft)) + 1)
        y1 = min(self.height, int(math.ceil(by1 + soft)) + 1)
        fn = paint if callable(paint) else None
        for y in range(y0, y1):
            cy = y + 0.5
            for x in range(x0, x1):
                cx = x + 0.5
                d = sdf(cx, cy)
                cover = clamp01(0.5 - d / soft)
                if cover <= 0:
                    continue
                color = fn(cx, cy) if fn else paint
                self.blend(x, y, color, cover * opacity)

    def shade(self, paint):
        """Every pixel := paint(x, y) (a colour), fully opaque."""
        for y in range(self.height):
            for x in range(self.width):
                c = paint(x + 0.5, y + 0.5)
                self.px[y * self.width + x] = [c[0], c[1], c[2], 1.0]

    def text(self, text, x, y, cap, color, weight=1.2, spacing=2.6, opacity=1.0):
        lines, _ = text_lines(text, x, y, cap, spacing)
        lines = [line for line in lines if line]
        if lines:
            # stroke width: weight units of the 10-unit cap height, a little
            # heavier so that small text stays legible
            self.fill(strokes(lines, weight * cap / 10.0 + 0.35), color, opacity)

    def text_centred(self, text, cx, y, cap, color, weight=1.2, spacing=2.6, opacity=1.0):
        self.text(text, cx - text_width(text, cap, spacing) / 2, y, cap, color, weight,
                  spacing, opacity)

    def paste(self, other, ox, oy):
        for y in range(other.height):
            for x in range(other.width):
                p = other.px[y * other.width + x]
                if 0 <= x + ox < self.width and 0 <= y + oy < self.height and p[3] > 0:
                    self.blend(x + ox, y + oy, p, p[3])

    def copy(self):
        c = Canvas(1, 1)
        c.width, c.height = self.width, self.height
        c.px = [list(p) for p in self.px]
        return c

    def map(self, fn):
        """Every pixel's colour := fn(colour)."""
        for p in self.px:
            r, g, b = fn((p[0], p[1], p[2]))
            p[0], p[1], p[2] = r, g, b

    def bytes_rgba(self):
        out = bytearray()
        for p in self.px:
            out += bytes((_byte(p[0]), _byte(p[1]), _byte(p[2]), _byte(p[3] * 255)))
        return out

    def flattened(self, background):
        """Opaque RGB rows over a background colour."""
        rows = []
        for y in range(self.height):
            row = bytearray()
            for x in range(self.width):
                p = self.px[y * self.width + x]
                a = p[3]
                row += bytes(_byte(p[i] * a + background[i] * (1 - a)) for i in range(3))
            rows.append(row)
        return rows


def _byte(v):
    v = int(round(v))
    return 0 if v < 0 else 255 if v > 255 else v


# ---------------------------------------------------------------- file writers


def write_bmp(path, canvas, background=WHITE):
    rows = canvas.flattened(background)
    stride = (canvas.width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        bgr = bytearray()
        for i in range(0, len(row), 3):
            bgr += bytes((row[i + 2], row[i + 1], row[i]))
        pixels += bgr + bytes(stride - len(bgr))
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, len(pixels),
                       3780, 3780, 0, 0)
    path.write_bytes(header + info + pixels)


def _png_filter(raw_rows, bpp):
    """Each row with the filter of smallest absolute sum (the usual heuristic)."""
    out = bytearray()
    previous = bytes(len(raw_rows[0]))
    for row in raw_rows:
        candidates = []
        n = len(row)
        sub = bytes((row[i] - (row[i - bpp] if i >= bpp else 0)) & 255 for i in range(n))
        up = bytes((row[i] - previous[i]) & 255 for i in range(n))
        avg = bytes((row[i] - (((row[i - bpp] if i >= bpp else 0) + previous[i]) >> 1)) & 255
                    for i in range(n))
        paeth = bytearray(n)
        for i in range(n):
            a = row[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
            paeth[i] = (row[i] - pred) & 255
        for kind, data in ((0, bytes(row)), (1, sub), (2, up), (3, avg), (4, bytes(paeth))):
            score = sum(v if v < 128 else 256 - v for v in data)
            candidates.append((score, kind, data))
        _, kind, data = min(candidates)
        out.append(kind)
        out += data
        previous = row
    return bytes(out)


def png_bytes(canvas, opaque=False):
    if opaque:
        rows = canvas.flattened(WHITE)
        color_type, bpp = 2, 3
    else:
        rgba = canvas.bytes_rgba()
        stride = canvas.width * 4
        rows = [rgba[y * stride:(y + 1) * stride] for y in range(canvas.height)]
        color_type, bpp = 6, 4

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    ihdr = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, color_type, 0, 0, 0)
    idat = zlib.compress(_png_filter(rows, bpp), 9)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", idat) + chunk(b"IEND", b"")


def write_png(path, canvas, opaque=False):
    path.write_bytes(png_bytes(canvas, opaque))


def write_ico(path, canvases):
    """An icon file with one 32-bit bitmap (alpha plus AND mask) per canvas."""
    images = []
    for c in canvases:
        xor = bytearray()
        mask_stride = ((c.width + 31) // 32) * 4
        mask = bytearray()
        for y in reversed(range(c.height)):
            bits = bytearray(mask_stride)
            for x in range(c.width):
                p = c.px[y * c.width + x]
                xor += bytes((_byte(p[2]), _byte(p[1]), _byte(p[0]), _byte(p[3] * 255)))
                if p[3] < 0.5:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        info = struct.pack("<IiiHHIIiiII", 40, c.width, c.height * 2, 1, 32, 0,
                           len(xor) + len(mask), 0, 0, 0, 0)
        images.append(info + xor + mask)
    header = struct.pack("<HHH", 0, 1, len(canvases))
    offset = 6 + 16 * len(canvases)
    entries = b""
    for c, data in zip(canvases, images):
        entries += struct.pack("<BBBBHHII", c.width % 256, c.height % 256, 0, 0, 1, 32,
                               len(data), offset)
        offset += len(data)
    path.write_bytes(header + entries + b"".join(images))


# ---------------------------------------------------------------- the emblem


def draw_emblem(canvas, cx, cy, r, ring_color, tail_color, thickness=None):
    """The company mark: a ring (a Q) with a short diagonal tail crossing it."""
    t = thickness if thickness is not None else r * 0.28
    canvas.fill(ring(cx, cy, r - t / 2, t), ring_color)
    # the tail, from inside the ring out over its lower right part
    d = r * 0.70
    canvas.fill(strokes([[(cx + d * 0.35, cy + d * 0.35), (cx + r * 1.12, cy + r * 1.12)]],
                        t * 0.95), tail_color)


# ---------------------------------------------------------------- logo


def make_logo():
    w, h = 168, 358
    c = Canvas(w, h)
    # navy panel, lighter towards the bottom, with a faint diagonal sheen
    c.shade(lambda x, y: mix(mix(NAVY_TOP, NAVY_BOTTOM, y / h), (40, 100, 160),
                             0.18 * clamp01(1 - abs((x * 0.6 + y) - 150) / 110)))
    # faint circuit traces in the lower part
    trace = (70, 120, 175)
    traces = [
        [(0, 236), (34, 236), (52, 254), (52, 300)],
        [(0, 250), (26, 250), (40, 264), (40, 320), (58, 338), (58, 358)],
        [(168, 226), (128, 226), (110, 244), (110, 290)],
        [(168, 242), (136, 242), (124, 254), (124, 330), (108, 346), (108, 358)],
        [(168, 300), (146, 300), (138, 308), (138, 358)],
        [(84, 262), (84, 300), (74, 310), (74, 358)],
    ]
    c.fill(strokes(traces, 1.6), trace, opacity=0.55)
    for x, y in ((52, 300), (40, 320), (110, 290), (84, 262), (124, 330)):
        c.fill(ring(x, y, 3.2, 1.6), trace, opacity=0.7)
    # a chip in the middle of the traces
    c.fill(rounded_box(66, 276, 102, 312, 3), (30, 70, 115))
    for i in range(4):
        o = 281 + i * 8
        for shape in (rounded_box(60, o, 66, o + 3, 1), rounded_box(102, o, 108, o + 3, 1)):
            c.fill(shape, (120, 170, 215), opacity=0.8)
        p = 71 + i * 8
        for shape in (rounded_box(p, 270, p + 3, 276, 1), rounded_box(p, 312, p + 3, 318, 1)):
            c.fill(shape, (120, 170, 215), opacity=0.8)
    c.fill(rounded_box(70, 280, 98, 308, 2), (44, 92, 140))
    draw_emblem(c, 84, 294, 8.5, (170, 215, 245), CYAN, thickness=2.6)

    # the mark and the name
    c.fill(circle(84, 62, 40), (255, 255, 255), opacity=0.06, soft=6)
    draw_emblem(c, 84, 62, 30, WHITE, CYAN)
    c.text_centred("QUENTARBIX", 84, 116, 14, WHITE, weight=1.25, spacing=2.4)
    c.fill(rounded_box(34, 142, 134, 144, 1), CYAN)
    c.text_centred("SERVER BOARDS", 84, 154, 8, (200, 225, 245), weight=1.1, spacing=2.6)
    c.text_centred("AND SYSTEMS", 84, 167, 8, (200, 225, 245), weight=1.1, spacing=2.6)
    # the CD's title
    c.text_centred("DRIVERS", 84, 196, 11, WHITE, weight=1.25, spacing=2.6)
    c.text_centred("AND TOOLS", 84, 213, 11, WHITE, weight=1.25, spacing=2.6)
    return c


# ---------------------------------------------------------------- background


def make_background():
    w, h = 384, 409
    c = Canvas(w, h)
    top = (255, 255, 255)
    bottom = (222, 234, 246)

    def paint(x, y):
        t = clamp01((y / h) * 0.75 + (x / w) * 0.25)
        return mix(top, bottom, t * t * (3 - 2 * t))

    c.shade(paint)
    # a large soft arc and faint traces in the bottom-right corner, away from the text
    c.fill(ring(w + 40, h + 60, 230, 36), (205, 222, 240), opacity=0.45, soft=3)
    c.fill(ring(w + 40, h + 60, 178, 3), (190, 212, 236), opacity=0.7)
    trace = (186, 208, 232)
    lines = [
        [(384, 300), (352, 300), (336, 316), (336, 409)],
        [(384, 318), (362, 318), (352, 328), (352, 409)],
        [(384, 270), (330, 270), (308, 292), (308, 360), (296, 372), (296, 409)],
        [(384, 350), (372, 350), (368, 354), (368, 409)],
    ]
    c.fill(strokes(lines, 1.5), trace, opacity=0.8)
    for x, y in ((330, 270), (308, 360), (352, 300), (362, 318)):
        c.fill(ring(x, y, 3, 1.5), trace)
    # a thin accent line along the top edge
    c.fill(rounded_box(0, 0, w, 3, 0), lambda x, y: mix(CYAN, (22, 74, 122), x / w), opacity=0.9)
    return c


# ---------------------------------------------------------------- button icons
# Each icon draws itself into a 41 x 41 canvas around its centre 20.5, 20.5;
# the button's frame covers the outer two pixels.


def icon_chip(c, tone):
    body, pins, mark = tone["dark"], tone["gold"], tone["light"]
    for i in range(4):
        o = 12.5 + i * 4.5
        c.fill(rounded_box(7.5, o, 12, o + 2.2, 0.6), pins)
        c.fill(rounded_box(29, o, 33.5, o + 2.2, 0.6), pins)
        c.fill(rounded_box(o, 7.5, o + 2.2, 12, 0.6), pins)
        c.fill(rounded_box(o, 29, o + 2.2, 33.5, 0.6), pins)
    c.fill(rounded_box(11, 11, 30, 30, 2.5), body)
    c.fill(rounded_box(14.5, 14.5, 26.5, 26.5, 1.5), tone["mid"])
    draw_emblem(c, 20.5, 20.5, 4.6, mark, tone["accent"], thickness=1.6)


def icon_display(c, tone):
    c.fill(rounded_box(7, 9, 34, 28, 2.2), tone["dark"])
    c.fill(rounded_box(9, 11, 32, 26, 0.8),
           lambda x, y: mix(tone["screen_top"], tone["screen_bottom"], (y - 11) / 15))
    c.fill(polygon([(9, 26), (22, 11), (32, 11), (32, 26)]), WHITE, opacity=0.12)
    c.fill(polygon([(17.5, 28), (23.5, 28), (25, 32.5), (16, 32.5)]), tone["mid"])
    c.fill(rounded_box(12.5, 32, 28.5, 34.5, 1.2), tone["dark"])


def icon_network(c, tone):
    line = tone["mid"]
    c.fill(strokes([[(20.5, 12), (20.5, 20.5)], [(10.5, 29), (10.5, 20.5), (30.5, 20.5),
                                                   (30.5, 29)], [(20.5, 20.5), (20.5, 29)]],
                   2.0), line)
    for x, y in ((20.5, 11), (10.5, 29.5), (20.5, 29.5), (30.5, 29.5)):
        c.fill(rounded_box(x - 4.5, y - 3.8, x + 4.5, y + 3.8, 1.6), tone["dark"])
        c.fill(rounded_box(x - 2.8, y - 2.0, x + 2.8, y + 0.6, 0.6),
               tone["accent"] if y < 20 else tone["screen_bottom"])


def icon_audio(c, tone):
    c.fill(polygon([(8.5, 16.5), (13.5, 16.5), (21, 10), (21, 31), (13.5, 24.5), (8.5, 24.5)]),
           tone["dark"])
    c.fill(rounded_box(8.5, 16.5, 13.5, 24.5, 1), tone["mid"])
    wave = tone["accent"]
    for r, width in ((5.5, 2.2), (10, 2.2)):
        c.fill(strokes([arc_points(21.5, 20.5, r, r, -48, 48, 12)], width), wave)


def icon_gauge(c, tone):
    cx, cy, r = 20.5, 25, 13
    # the scale: green, amber, red
    for start, end, color in ((180, 120, (46, 170, 90)), (120, 60, (240, 176, 40)),
                              (60, 0, (226, 76, 60))):
        c.fill(strokes([arc_points(cx, cy, r, r, start - 4 if start < 180 else start,
                                   end + 4 if end > 0 else end, 10)], 4.2), color)
    c.fill(strokes([[(cx, cy), (cx + 8.5 * math.cos(math.radians(52)),
                                cy - 8.5 * math.sin(math.radians(52)))]], 2.2), tone["dark"])
    c.fill(circle(cx, cy, 3.2), tone["dark"])
    c.fill(rounded_box(9, 30.5, 32, 33, 1.2), tone["mid"])


def icon_document(c, tone):
    page = [(11, 7), (25, 7), (31, 13), (31, 34), (11, 34)]
    c.fill(polygon([(x + 1.2, y + 1.2) for x, y in page]), (0, 0, 0), opacity=0.18)
    c.fill(polygon(page), WHITE)
    c.fill(strokes([page + [page[0]]], 1.3), tone["dark"])
    c.fill(polygon([(25, 7), (25, 13), (31, 13)]), tone["light"])
    c.fill(strokes([[(25, 7), (25, 13), (31, 13)]], 1.2), tone["dark"])
    for i, length in enumerate((12, 14, 10, 14, 8)):
        y = 16 + i * 3.6
        c.fill(rounded_box(14.5, y, 14.5 + length, y + 1.6, 0.8),
               tone["accent"] if i == 0 else tone["mid"])


def icon_storage(c, tone):
    for top in (24, 17, 10):
        c.fill(rounded_box(9, top + 3.5, 32, top + 10.5, 3.5), tone["dark"])
        c.fill(rounded_box(9, top, 32, top + 7, 3.5), tone["mid"])
        c.fill(rounded_box(12, top + 2.2, 29, top + 4.8, 1.3), tone["screen_bottom"])
        c.fill(circle(27.5, top + 8.6, 0.9), tone["accent"])


ICONS = {
    "chipset": icon_chip,
    "video": icon_display,
    "network": icon_network,
    "audio": icon_audio,
    "monitor": icon_gauge,
    "manual": icon_document,
    "storage": icon_storage,
}

TONE = {
    "dark": (40, 56, 76),
    "mid": (92, 112, 136),
    "light": (214, 226, 238),
    "gold": (214, 164, 52),
    "accent": (232, 128, 32),
    "screen_top": (40, 120, 210),
    "screen_bottom": (70, 190, 232),
}


def tile(state):
    """The face of a 41 x 41 button picture."""
    c = Canvas(41, 41)
    if state == "hover":
        c.shade(lambda x, y: mix((255, 252, 236), (255, 228, 160), y / 41))
    elif state == "disabled":
        c.shade(lambda x, y: mix((242, 242, 242), (222, 222, 222), y / 41))
    else:
        c.shade(lambda x, y: mix((255, 255, 255), (216, 230, 244), y / 41))
    return c


def grey(color):
    v = 0.30 * color[0] + 0.59 * color[1] + 0.11 * color[2]
    return mix((v, v, v), (236, 236, 236), 0.45)


def check_badge(c):
    c.fill(circle(30.5, 30.5, 7.5), WHITE)
    c.fill(circle(30.5, 30.5, 6.3), (34, 160, 80))
    c.fill(strokes([[(27.2, 30.6), (29.7, 33.1), (34, 27.9)]], 1.9), WHITE)


def make_button(name, state):
    """state: "", "hover", "disabled", "done", "done_hover"."""
    base = "hover" if state in ("hover", "done_hover") else state if state == "disabled" else ""
    c = tile(base)
    icon = Canvas(41, 41)
    ICONS[name](icon, TONE)
    if state == "disabled":
        icon.map(grey)
    if state in ("hover", "done_hover"):
        icon.map(lambda col: mix(col, (255, 255, 255), 0.06))
        # the icon lifts a little under the pointer
        shadow = icon.copy()
        shadow.map(lambda col: (120, 90, 20))
        for p in shadow.px:
            p[3] *= 0.25
        c.paste(shadow, 1, 1)
        c.paste(icon, 0, -1)
    else:
        c.paste(icon, 0, 0)
    if state in ("done", "done_hover"):
        check_badge(c)
    return c


# ---------------------------------------------------------------- window icon


def make_icon(size):
    c = Canvas(size, size)
    s = size / 32.0
    c.fill(rounded_box(0.5 * s, 0.5 * s, 31.5 * s, 31.5 * s, 6 * s),
           lambda x, y: mix(NAVY_BOTTOM, NAVY_TOP, y / size))
    draw_emblem(c, 15 * s, 15 * s, 10.5 * s, WHITE, CYAN, thickness=3.4 * s)
    return c


# ---------------------------------------------------------------- main

BUTTONS = ("chipset", "video", "network", "audio", "monitor", "manual", "storage")
STATES = ("", "hover", "disabled", "done", "done_hover")


def main():
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", type=Path, default=here / "cd" / "res")
    parser.add_argument("--preview", type=Path, default=None,
                        help="also write a sheet of all pictures to this PNG")
    args = parser.parse_args()
    out = args.out
    out.mkdir(parents=True, exist_ok=True)

    logo = make_logo()
    write_bmp(out / "logo.bmp", logo)
    background = make_background()
    write_png(out / "background.png", background, opaque=True)
    buttons = {}
    for name in BUTTONS:
        for state in STATES:
            picture = make_button(name, state)
            buttons[(name, state)] = picture
            suffix = f"_{state}" if state else ""
            write_png(out / f"btn_{name}{suffix}.png", picture, opaque=True)
    write_ico(out / "cdmenu.ico", [make_icon(32), make_icon(16)])

    if args.preview:
        sheet = Canvas(168 + 384 + 16 + 5 * 48, 420, (200, 200, 200), 1.0)
        sheet.paste(logo, 0, 0)
        sheet.paste(background, 176, 0)
        for row, name in enumerate(BUTTONS):
            for col, state in enumerate(STATES):
                sheet.paste(buttons[(name, state)], 176 + 384 + 8 + col * 48, row * 48)
        sheet.paste(make_icon(32), 176 + 384 + 8, 7 * 48 + 8)
        sheet.paste(make_icon(16), 176 + 384 + 48, 7 * 48 + 16)
        write_png(args.preview, sheet, opaque=True)
    total = sum(p.stat().st_size for p in out.iterdir() if p.is_file())
    print(f"{out}: {len(list(out.iterdir()))} files, {total} bytes")


if __name__ == "__main__":
    main()

"""A small SVG writer for the game's art.

Every picture is built from filled shapes with one dark outline weight and a
gradient per colour that is lighter at the top left, so that all art shares one
light direction. Only the SVG subset the game's rasteriser reads is written:
paths and basic shapes, groups with transforms, linear and radial gradients.
No filters, text, CSS or <use>.

A drawing can also be rendered as a silhouette (every shape white, stroke
widened): that is how tile and enemy outlines are made from the same parts.
"""

import math

OUTLINE = "#221a2c"
STROKE = 4.0  # the one outline weight, in a 128-unit tile

# The fixed palette. Parts name colours from here only.
PALETTE = {
    "ink": "#221a2c",
    "white": "#f4f0e6",
    "bone": "#e6dcc0",
    "skin": "#f0c08e",
    "skin_tan": "#c98c5a",
    "skin_dark": "#8a5a3a",
    "skin_green": "#7fa64a",
    "skin_grey": "#a9a9b8",
    "skin_scale": "#5f9a6a",
    "red": "#d0413a",
    "red_dark": "#8e2630",
    "orange": "#eb8a2e",
    "yellow": "#f2cf4a",
    "gold": "#e8b53a",
    "green": "#5fb04a",
    "green_dark": "#356e3a",
    "poison": "#8fd23c",
    "teal": "#3aa7a0",
    "cyan": "#7fd8f0",
    "blue": "#3f6fd0",
    "blue_dark": "#2a3f8a",
    "purple": "#8a4fc0",
    "purple_dark": "#4e2a78",
    "pink": "#e07aa8",
    "brown": "#93603a",
    "brown_dark": "#5e3b26",
    "wood": "#b07a44",
    "leather": "#8a5634",
    "steel": "#b8c2cc",
    "steel_dark": "#6e7884",
    "iron": "#545c68",
    "black": "#3a3440",
    "stone": "#8f8a84",
    "stone_dark": "#5f5a56",
    "cloth_blue": "#4a6fa8",
    "cloth_red": "#b03a3a",
    "cloth_green": "#4f8a4a",
    "cloth_purple": "#6e4a9a",
    "cloth_brown": "#8a6a4a",
    "cloth_grey": "#7a7a86",
    "cloth_white": "#d8d4c8",
    "cloth_black": "#2e2a36",
    "straw": "#e0c070",
    "hair_brown": "#6a4228",
    "hair_black": "#2e2630",
    "hair_blond": "#e0b860",
    "hair_red": "#c0582e",
    "hair_grey": "#b0aca8",
    "fire": "#f06a28",
    "ice": "#bfe8f8",
    "magic": "#c07af0",
    "glass": "#d8eef4",
}


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def shade(hex_colour, factor):
    """Lighter (factor > 0) or darker (factor < 0) version of a colour."""
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if factor >= 0:
        r, g, b = (int(c + (255 - c) * factor) for c in (r, g, b))
    else:
        r, g, b = (int(c * (1 + factor)) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


def colour(name):
    return PALETTE.get(name, name)


class Svg:
    """Collects shapes and gradients; `text()` gives the document."""

    def __init__(self, width=128, height=128, silhouette=False, outline_pad=5.0):
        self.width = width
        self.height = height
        self.silhouette = silhouette
        self.outline_pad = outline_pad
        self.defs = {}
        self.body = []
        self.depth = 0
        self.kstack = [1.0]  # scale of the current group, so outlines keep one weight
        self.display_scale = 1.0  # pixel size over drawing units (the doll's large pieces)

    # -- paint ---------------------------------------------------------------
    def paint(self, fill, flat=False):
        """A fill attribute value: the colour's top-left-lit gradient."""
        if fill in (None, "none"):
            return "none"
        base = colour(fill)
        if flat or not base.startswith("#"):
            return base
        gid = "g" + base.lstrip("#")
        if gid not in self.defs:
            self.defs[gid] = (
                f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="80%" y2="100%">'
                f'<stop offset="0" stop-color="{shade(base, 0.35)}"/>'
                f'<stop offset="0.55" stop-color="{base}"/>'
                f'<stop offset="1" stop-color="{shade(base, -0.3)}"/></linearGradient>')
        return f"url(#{gid})"

    def radial(self, gid, inner, outer, inner_opacity=1.0, outer_opacity=1.0):
        """Registers a radial gradient and returns its fill value."""
        if gid not in self.defs:
            self.defs[gid] = (
                f'<radialGradient id="{gid}" cx="50%" cy="50%" r="50%" fx="40%" fy="35%">'
                f'<stop offset="0" stop-color="{colour(inner)}" stop-opacity="{fmt(inner_opacity)}"/>'
                f'<stop offset="1" stop-color="{colour(outer)}" stop-opacity="{fmt(outer_opacity)}"/>'
                f'</radialGradient>')
        return f"url(#{gid})"

    @property
    def k(self):
        return self.kstack[-1]

    def _attrs(self, fill, stroke, width, opacity, flat, cap):
        width = (width if width is not None else STROKE) / self.k
        if self.silhouette:
            if fill in (None, "none") and not stroke:
                return None
            w = width + 2 * self.outline_pad / self.k
            if fill in (None, "none"):
                return (f'fill="none" stroke="#ffffff" stroke-width="{fmt(w)}" '
                        f'stroke-linejoin="round" stroke-linecap="round"')
            return (f'fill="#ffffff" stroke="#ffffff" stroke-width="{fmt(w)}" '
                    f'stroke-linejoin="round" stroke-linecap="round"')
        parts = [f'fill="{self.paint(fill, flat)}"']
        if stroke:
            sc = OUTLINE if stroke is True else colour(stroke)
            parts.append(f'stroke="{sc}" stroke-width="{fmt(width)}" '
                         f'stroke-linejoin="round" stroke-linecap="{cap}"')
        if opacity < 1.0:
            parts.append(f'opacity="{fmt(opacity)}"')
        return " ".join(parts)

    def _add(self, tag, geo, fill, stroke, width, opacity, flat, cap="round", decor=False):
        if self.silhouette and decor:
            return
        a = self._attrs(fill, stroke, width, opacity, flat, cap)
        if a is None:
            return
        self.body.append(f"<{tag} {geo} {a}/>")

    # -- shapes --------------------------------------------------------------
    def path(self, d, fill="none", stroke=True, width=None, opacity=1.0, flat=False, decor=False,
             cap="round"):
        self._add("path", f'd="{d}"', fill, stroke, width, opacity, flat, cap, decor)

    def circle(self, cx, cy, r, fill, stroke=True, width=None, opacity=1.0, flat=False, decor=False):
        self._add("circle", f'cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"', fill, stroke, width,
                  opacity, flat, decor=decor)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=True, width=None, opacity=1.0, flat=False,
                decor=False):
        self._add("ellipse", f'cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"', fill,
                  stroke, width, opacity, flat, decor=decor)

    def rect(self, x, y, w, h, fill, rx=0, stroke=True, width=None, opacity=1.0, flat=False,
             decor=False):
        self._add("rect", f'x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(rx)}"',
                  fill, stroke, width, opacity, flat, decor=decor)

    def poly(self, pts, fill, stroke=True, width=None, opacity=1.0, flat=False, decor=False):
        p = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in pts)
        self._add("polygon", f'points="{p}"', fill, stroke, width, opacity, flat, decor=decor)

    def line(self, x1, y1, x2, y2, colour_name="ink", width=None, opacity=1.0, decor=True):
        """A stroke-only line (details: seams, cracks, mouths). Skipped in silhouettes."""
        if self.silhouette and decor:
            return
        w = (width if width is not None else STROKE) / self.k
        if self.silhouette:
            self.body.append(f'<line x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}" '
                             f'stroke="#ffffff" stroke-width="{fmt(w + 2 * self.outline_pad / self.k)}" '
                             f'stroke-linecap="round"/>')
            return
        op = f' opacity="{fmt(opacity)}"' if opacity < 1 else ""
        self.body.append(f'<line x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}" '
                         f'stroke="{colour(colour_name)}" stroke-width="{fmt(w)}" '
                         f'stroke-linecap="round"{op}/>')

    def stroke_path(self, d, colour_name="ink", width=None, opacity=1.0, decor=True):
        """An open stroked path with no fill."""
        if self.silhouette and decor:
            return
        w = (width if width is not None else STROKE) / self.k
        if self.silhouette:
            self.body.append(f'<path d="{d}" fill="none" stroke="#ffffff" '
                             f'stroke-width="{fmt(w + 2 * self.outline_pad / self.k)}" stroke-linecap="round" '
                             f'stroke-linejoin="round"/>')
            return
        op = f' opacity="{fmt(opacity)}"' if opacity < 1 else ""
        self.body.append(f'<path d="{d}" fill="none" stroke="{colour(colour_name)}" '
                         f'stroke-width="{fmt(w)}" stroke-linecap="round" '
                         f'stroke-linejoin="round"{op}/>')

    def highlight(self, cx, cy, rx, ry, opacity=0.45):
        """A soft top-left gloss; never part of a silhouette."""
        if self.silhouette:
            return
        self.body.append(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" '
                         f'fill="#ffffff" opacity="{fmt(opacity)}"/>')

    def raw_fill(self, tag_geo, fill_value, opacity=1.0, decor=True):
        """A shape painted with a prepared fill value (radial gradient), no outline."""
        if self.silhouette and decor:
            return
        op = f' opacity="{fmt(opacity)}"' if opacity < 1 else ""
        self.body.append(f'<{tag_geo} fill="{fill_value}"{op}/>')

    # -- groups --------------------------------------------------------------
    def begin(self, transform, k=1.0):
        """Opens a group; `k` is the group's scale, so strokes inside keep the outline weight."""
        self.body.append(f'<g transform="{transform}">')
        self.depth += 1
        self.kstack.append(self.k * k)

    def place(self, x, y, k=1.0, deg=0.0, flip=False):
        """Opens a group that draws a part made around (0, 0) at (x, y), scaled and turned."""
        t = f"translate({fmt(x)} {fmt(y)})"
        if deg:
            t += f" rotate({fmt(deg)})"
        if flip:
            t += f" scale({fmt(-k)} {fmt(k)})"
        elif k != 1.0:
            t += f" scale({fmt(k)})"
        self.begin(t, k)

    def end(self):
        self.body.append("</g>")
        self.depth -= 1
        self.kstack.pop()

    def text(self):
        assert self.depth == 0
        defs = "".join(self.defs[k] for k in sorted(self.defs))
        w, h = self.width, self.height
        if self.display_scale != 1.0:
            w, h = round(w * self.display_scale), round(h * self.display_scale)
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {self.width} {self.height}">')
        parts = [head]
        if defs and not self.silhouette:
            parts.append(f"<defs>{defs}</defs>")
        parts.extend(self.body)
        parts.append("</svg>\n")
        return "\n".join(parts)


def rot(x, y, cx, cy, deg):
    a = math.radians(deg)
    dx, dy = x - cx, y - cy
    return cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a)


def star_points(cx, cy, r_out, r_in, n, start=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts

"""The window's layout and the graph's lattice as the program must show them,
read from window_geometry.json beside this module: the one statement of them
that every test reads, in Python here and in C++ through LayoutPixels.h.

In the window's pixels (CSS pixels within #Form1 on the page):
  FORM_SIZE     (width, height) of the client area
  BOXES         {control: (left, top, width, height)}, in the layout's order
  SURFACE_LEFT, SURFACE_TOP, SURFACE_WIDTH, SURFACE_HEIGHT: the graph's control
  surface_offset(x, y)  where a mathematical point lies within the surface, exactly
  lattice_pixel(x, y)   the window pixel on which a lattice point is drawn
"""

import json
import math
import os
from fractions import Fraction

# Decimals as exact fractions: 20.1 units is 201/10, so that a pixel is found
# by exact arithmetic, as the tests always have.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "window_geometry.json"), encoding="utf-8") as _file:
    _GEOMETRY = json.load(_file, parse_float=Fraction)

_TWIPS_PER_PIXEL = _GEOMETRY["twips_per_pixel"]


def _pixels(twips, what):
    """A length in twips as whole pixels: the tests count pixels."""
    pixels, rest = divmod(twips, _TWIPS_PER_PIXEL)
    if rest:
        raise ValueError(f"window_geometry.json: {what}, {twips} twips, is not a whole number of pixels")
    return int(pixels)


FORM_SIZE = tuple(
    _pixels(_GEOMETRY["client_area_twips"][side], f"the client area's {side}") for side in ("width", "height")
)
BOXES = {
    name: tuple(_pixels(box[side], f"{name}'s {side}") for side in ("left", "top", "width", "height"))
    for name, box in _GEOMETRY["controls_twips"].items()
}

_GRAPH = _GEOMETRY["graph"]
SURFACE_LEFT, SURFACE_TOP, SURFACE_WIDTH, SURFACE_HEIGHT = BOXES[_GRAPH["control"]]


def surface_offset(x, y):
    """Where the mathematical point (x, y) lies, in the window's pixels from the
    surface's top-left corner, as exact fractions (y grows downwards there)."""
    surface_x = x - _GRAPH["left"]
    surface_y = y * _GRAPH["surface_y_per_mathematical_y"] - _GRAPH["top"]
    return (surface_x * SURFACE_WIDTH / Fraction(_GRAPH["units_across"]),
            surface_y * SURFACE_HEIGHT / Fraction(_GRAPH["units_down"]))


def lattice_pixel(x, y):
    """The window pixel on which the lattice point (x, y) is drawn: the pixel
    that holds the point."""
    across, down = surface_offset(x, y)
    return SURFACE_LEFT + math.floor(across), SURFACE_TOP + math.floor(down)

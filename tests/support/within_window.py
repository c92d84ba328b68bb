"""The check that a message of the page lies within the program's window
(#Form1), whose edges cut off whatever lies beyond them: shared by the
browser tests of a page that cannot start, is slow or has stopped."""

# How far an edge may lie beyond the window's: the layout's own precision.
# Engines place boxes in steps of a 60th (Firefox) or a 64th (Chromium,
# WebKit) of a CSS pixel, so an edge the style puts on the window's may land
# a step beyond it. More is a message the window cuts: half a CSS pixel
# would pass a frame cut by two device pixels at a ratio of 4.
LAYOUT_STEP = 1 / 60  # CSS pixels


def check_within_window(checks, page, element_id, name):
    """One check, named after `name`, that #element_id lies within the window."""
    box = page.box(element_id)
    _, _, width, height = page.box("Form1")
    within = box is not None and (
        box[0] >= -LAYOUT_STEP
        and box[1] >= -LAYOUT_STEP
        and box[0] + box[2] <= width + LAYOUT_STEP
        and box[1] + box[3] <= height + LAYOUT_STEP
    )
    return checks.check(f"{name}: #{element_id} lies within the window", within,
                        f"box {box} in a window of {width}×{height}")

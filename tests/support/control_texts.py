"""What a screen reader learns of the window and each control, as the tests
expect it: control_texts.json, shared with the C++ tests."""

import json
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "control_texts.json"),
          encoding="utf-8") as _file:
    _texts = json.load(_file)


def name(control):
    """The control's name ("Form1" for the window), or None for a label."""
    return _texts[control].get("name")


def description(control):
    return _texts[control]["description"]

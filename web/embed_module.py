#!/usr/bin/python3
"""Writes the program's script: the loader emscripten made, with the module
it loads inside it as base64, where the page finds it (createNubirao.module).

  embed_module.py LOADER.js MODULE.wasm OUTPUT.js
"""

import base64
import sys


def main():
    loader, module, output = sys.argv[1:]
    with open(loader, encoding="utf-8") as file:
        script = file.read().rstrip("\n")
    with open(module, "rb") as file:
        encoded = base64.b64encode(file.read()).decode("ascii")
    with open(output, "w", encoding="utf-8") as file:
        file.write(f"{script}\ncreateNubirao.module = '{encoded}';\n")


if __name__ == "__main__":
    main()

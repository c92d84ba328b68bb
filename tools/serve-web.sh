#!/usr/bin/env bash
# Builds the browser version of ヌビラオ (a folder of static files, build/web/site)
# and serves it on this machine for a try: http://127.0.0.1:8000/ (another
# port as the first argument). Stop it with Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8000}"
tools/setup-debian.sh web
cmake --preset web >/dev/null
cmake --build --preset web
echo "ヌビラオ: http://127.0.0.1:$port/"
cd build/web/site
exec python3 -m http.server --bind 127.0.0.1 "$port"

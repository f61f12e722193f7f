#!/usr/bin/env python3
"""Local map tile server for trying and testing Fusora's map without the
internet.

It answers ``GET /<z>/<x>/<y>.png`` with a 256 x 256 PNG tile of its own
drawing: a light background, a darker frame and grid, and the tile's
coordinates "z/x/y" written in large digits, so that a picture of the map
shows which tiles it holds.  Standard library only; it binds the loopback
interface and nothing else.

    tile_server.py [--port N] [--host 127.0.0.1|::1]

Prints ``listening on http://HOST:PORT`` once ready (``--port 0`` picks a
free port; the default is 9100), then one line per request on standard
error: ``GET <path> <status> <User-Agent>``.  Point Fusora at it with
``FUSORA_MAP_TILE_SERVER=http://127.0.0.1:9100/`` or the
``[map] tileServer`` value of fusora.conf.
"""

import argparse
import functools
import http.server
import re
import signal
import socket
import socketserver
import struct
import sys
import zlib

SIZE = 256

# 3 x 5 digits and the slash, one string of 15 pixels per glyph.
GLYPHS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111",
    "3": "111001111001111", "4": "101101111001001", "5": "111100111001111",
    "6": "111100111101111", "7": "111001001001001", "8": "111101111101111",
    "9": "111101111001111", "/": "001001010100100",
}

BACKGROUND = (238, 241, 232)
GRID = (200, 206, 196)
FRAME = (120, 130, 150)
INK = (60, 70, 90)


@functools.lru_cache(maxsize=512)
def draw_tile(z, x, y):
    pixels = [bytearray(BACKGROUND * SIZE) for _ in range(SIZE)]

    def put(px, py, colour):
        if 0 <= px < SIZE and 0 <= py < SIZE:
            pixels[py][px * 3:px * 3 + 3] = bytes(colour)

    for i in range(0, SIZE, 32):
        for j in range(SIZE):
            put(i, j, GRID)
            put(j, i, GRID)
    for j in range(SIZE):
        for w in (0, 1, SIZE - 2, SIZE - 1):
            put(w, j, FRAME)
            put(j, w, FRAME)

    text = "%d/%d/%d" % (z, x, y)
    scale = max(2, min(8, (SIZE - 20) // (4 * len(text))))
    left = (SIZE - 4 * scale * len(text)) // 2
    top = (SIZE - 5 * scale) // 2
    for n, char in enumerate(text):
        glyph = GLYPHS[char]
        for row in range(5):
            for col in range(3):
                if glyph[row * 3 + col] == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            put(left + (n * 4 + col) * scale + dx, top + row * scale + dy, INK)
    return png(pixels)


def png(rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


TILE_PATH = re.compile(r"^/(\d{1,2})/(\d{1,9})/(\d{1,9})\.png$")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        match = TILE_PATH.match(self.path.split("?", 1)[0])
        status, body, kind = 404, b"not a tile\n", "text/plain"
        if match:
            z, x, y = (int(v) for v in match.groups())
            if z <= 19 and x < 2 ** z and y < 2 ** z:
                status, body, kind = 200, draw_tile(z, x, y), "image/png"
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)
        sys.stderr.write("GET %s %d %s\n" % (self.path, status, self.headers.get("User-Agent", "")))
        sys.stderr.flush()

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=9100)
    parser.add_argument("--host", default="127.0.0.1", choices=["127.0.0.1", "::1"])
    options = parser.parse_args()

    class Server(http.server.ThreadingHTTPServer):
        address_family = socket.AF_INET6 if ":" in options.host else socket.AF_INET
        daemon_threads = True

        def server_bind(self):
            # No name look-up of the host (it can wait for a resolver).
            socketserver.TCPServer.server_bind(self)
            self.server_name, self.server_port = options.host, self.server_address[1]

    def stop(*_):
        raise KeyboardInterrupt()

    server = Server((options.host, options.port), Handler)
    signal.signal(signal.SIGTERM, stop)
    host = "[%s]" % options.host if ":" in options.host else options.host
    print("listening on http://%s:%d" % (host, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()


if __name__ == "__main__":
    main()

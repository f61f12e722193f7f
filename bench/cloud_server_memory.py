#!/usr/bin/env python3
"""Peak memory of the local cloud server (tools/cloud_server.py) while many
clients ask for a large machine node and never read the answer.

Each run is a fresh server process on a free loopback port with a node of
--node-mb MB (a header and welds of about 5 KB, each with a few letters outside
Latin-1 as operators' and places' names have them, written in 1 MB
PATCHes).
Two kinds of run, taken in turn (A B A B ...):

* floor: one client reads the node whole (the server holds the node and
  builds one answer);
* clients: --clients clients ask for the node and read nothing (each gets
  the first bytes of its answer, or its refusal, and stops reading).

The figure is the server's peak resident memory (VmHWM).  Give --server
more than once to compare servers (e.g. an older copy of the file); every
server's runs are interleaved with the others'.

    python3 bench/cloud_server_memory.py [--pairs 5] [--clients 40] [--node-mb 15]
        [--server tools/cloud_server.py ...]
"""

import argparse
import json
import os
import select
import socket
import statistics
import subprocess
import sys
import tempfile
import urllib.parse
import urllib.request

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
KEY = "AIzaSyLocal-Fusora-Development-Key-0001"
WELDER = "ZZ 315_1234_7"
PASSWORD = "bench-password"
WELD_BYTES = 5000


class Server:
    def __init__(self, script, folder):
        data = os.path.join(folder, "cloud.json")
        subprocess.run([sys.executable, script, "add-account", "--data", data, "--welder", WELDER,
                        "--password", PASSWORD], check=True, capture_output=True)
        self.log = open(os.path.join(folder, "server.log"), "wb")
        self.proc = subprocess.Popen([sys.executable, script, "serve", "--data", data, "--port", "0"],
                                     stdout=subprocess.PIPE, stderr=self.log, text=True)
        line = self.proc.stdout.readline()
        if not line.startswith("listening on http://127.0.0.1:"):
            self.proc.kill()
            raise RuntimeError(f"{script} did not start: {line!r}")
        self.port = int(line.rsplit(":", 1)[1])
        self.base = f"http://127.0.0.1:{self.port}"

    def request(self, method, path, body=None, content_type="application/json"):
        data = None if body is None else json.dumps(body, separators=(",", ":")).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": content_type})
        with urllib.request.urlopen(request, timeout=120) as answer:
            return answer.read()

    def peak_kb(self):
        with open(f"/proc/{self.proc.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        raise RuntimeError("no VmHWM")

    def stop(self):
        self.proc.terminate()
        self.proc.wait(timeout=30)
        self.proc.stdout.close()
        self.log.close()


def fill(server, node_mb):
    """Signs in and writes the node; returns the node's path with its token."""
    email = WELDER.replace(" ", "_").lower() + "@welders.fusora.local"
    answer = json.loads(server.request("POST", f"/v1/accounts:signInWithPassword?key={KEY}",
                                       {"email": email, "password": PASSWORD,
                                        "returnSecureToken": "true"}))
    path = "/Welders/" + urllib.parse.quote(WELDER, safe="") + ".json?auth=" + answer["idToken"]
    server.request("PATCH", path, {"Header": "BZW\tZZ\t315\t1234\t7\n"},
                   "application/x-www-form-urlencoded")
    welds = node_mb * 1_000_000 // WELD_BYTES
    per_patch = 1_000_000 // WELD_BYTES
    for first in range(1, welds + 1, per_patch):
        chunk = {f"Weld nr {nr}": f"{nr}\tŁódź 20°C\t" + "x" * (WELD_BYTES - 24) + "\t\n"
                 for nr in range(first, min(first + per_patch, welds + 1))}
        server.request("PATCH", path, chunk, "application/x-www-form-urlencoded")
    return path


def run(script, kind, clients, node_mb):
    with tempfile.TemporaryDirectory(prefix="cloud-memory-") as folder:
        server = Server(script, folder)
        sockets = []
        try:
            path = fill(server, node_mb)
            if kind == "floor":
                size = len(server.request("GET", path))
                assert size > node_mb * 900_000, size
            else:
                for _ in range(clients):
                    s = socket.create_connection(("127.0.0.1", server.port))
                    s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
                    s.sendall(f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1:{server.port}\r\n\r\n".encode())
                    sockets.append(s)
                # Every client has the beginning of its answer (or its
                # refusal): the server has built or refused every answer.
                waiting = list(sockets)
                while waiting:
                    readable, _, _ = select.select(waiting, [], [], 120)
                    if not readable:
                        raise RuntimeError("the server did not answer every client")
                    waiting = [s for s in waiting if s not in readable]
            return server.peak_kb() / 1024
        finally:
            for s in sockets:
                s.close()
            server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--server", action="append", help="server script (default: tools/cloud_server.py)")
    parser.add_argument("--pairs", type=int, default=5)
    parser.add_argument("--clients", type=int, default=40)
    parser.add_argument("--node-mb", type=int, default=15)
    args = parser.parse_args()
    servers = args.server or [os.path.join(TOP, "tools", "cloud_server.py")]
    figures = {(s, k): [] for s in servers for k in ("floor", "clients")}
    for _ in range(args.pairs):
        for script in servers:
            for kind in ("floor", "clients"):
                figures[(script, kind)].append(run(script, kind, args.clients, args.node_mb))
    print(f"Peak memory (VmHWM) of the server, {args.node_mb} MB node, {args.pairs} runs each, "
          f"interleaved; floor: one client reading the node whole")
    for script in servers:
        floor = figures[(script, "floor")]
        many = figures[(script, "clients")]
        print(f"{script}:")
        print(f"  floor (1 reading client):      min {min(floor):6.0f} MB, median {statistics.median(floor):6.0f} MB")
        print(f"  {args.clients} clients that do not read:  min {min(many):6.0f} MB, "
              f"median {statistics.median(many):6.0f} MB; "
              f"ratio to the floor {min(many) / min(floor):.2f} / "
              f"{statistics.median(many) / statistics.median(floor):.2f}")


if __name__ == "__main__":
    main()

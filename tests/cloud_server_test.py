#!/usr/bin/env python3
"""Tests of tools/cloud_server.py, the local cloud server the program syncs
with in tests.  Each server runs as a subprocess on a free loopback port in a
temporary folder.  Run: python3 tests/cloud_server_test.py"""

import http.client
import json
import os
import select
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from urllib.parse import quote

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "cloud_server.py")
KEY = "AIzaSyLocal-Fusora-Development-Key-0001"
DOMAIN = "welders.fusora.local"
PERMISSION_DENIED = b'{"error" : "Permission denied"}'
TOO_MANY = ("TOO_MANY_ATTEMPTS_TRY_LATER : Too many unsuccessful login attempts."
            "  Please include reCaptcha verification or try again later")

WELDER = "ZZ 315_1234_7"            # the program's usual welder name form
ODD_WELDER = "Ab 100%+x ü"         # blanks, "%", "+" and non-ASCII in one name
OTHER_WELDER = "ZZ 999_0000_1"
DISABLED_WELDER = "ZZ 000_0000_0"
PASSWORDS = {WELDER: "pw-main", ODD_WELDER: "pw-odd", OTHER_WELDER: "pw-other",
             DISABLED_WELDER: "pw-disabled"}


def email_of(welder):
    return welder.replace(" ", "_").lower() + "@" + DOMAIN


def node_path(welder, *rest, trailing=""):
    """The path the program asks for: each segment percent-encoded."""
    segments = ["Welders", welder, *rest]
    return "/" + "/".join(quote(s, safe="") for s in segments) + trailing + ".json"


def run_cli(*args):
    return subprocess.run([sys.executable, SERVER, *args], capture_output=True, text=True,
                          timeout=60)


class Server:
    """A server subprocess on a free port, with its test controls unless
    `controls` is false; `stop()` sends SIGTERM."""

    def __init__(self, folder, data, *options, controls=True):
        self.log = open(os.path.join(folder, "server.log"), "ab")
        self.proc = subprocess.Popen(
            [sys.executable, SERVER, "serve", "--data", data, "--port", "0", *options,
             *(["--test-controls"] if controls else [])],
            stdout=subprocess.PIPE, stderr=self.log, text=True)
        line = self.proc.stdout.readline()
        if not line.startswith("listening on http://127.0.0.1:"):
            self.proc.kill()
            raise RuntimeError(f"server did not start: {line!r}")
        self.port = int(line.rsplit(":", 1)[1])
        self.token_line = self.proc.stdout.readline() if controls else ""
        self.control_token = self.token_line.removeprefix("control token: ").strip()

    def stop(self):
        self.proc.send_signal(signal.SIGTERM)
        code = self.proc.wait(timeout=15)
        self.proc.stdout.close()
        self.log.close()
        return code

    def request(self, method, path, body=None, headers=None, timeout=10, conn=None):
        """Returns (status, body bytes)."""
        own = conn is None
        conn = conn or http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            if isinstance(body, (dict, list)):
                body = json.dumps(body, separators=(",", ":"))
            if isinstance(body, str):
                body = body.encode("utf-8")
            conn.request(method, path, body=body, headers=headers or {})
            resp = conn.getresponse()
            return resp.status, resp.read()
        finally:
            if own:
                conn.close()

    def sign_in(self, email, password, key=KEY, returnSecureToken="true"):
        query = "" if key is None else "?key=" + key
        body = {"returnSecureToken": returnSecureToken}
        if email is not None:
            body["email"] = email
        if password is not None:
            body["password"] = password
        status, data = self.request("POST", "/v1/accounts:signInWithPassword" + query, body,
                                    {"Content-Type": "application/json"})
        return status, json.loads(data)

    def token(self, welder):
        status, answer = self.sign_in(email_of(welder), PASSWORDS[welder])
        assert status == 200, answer
        return answer["idToken"]

    def control(self, name, **req):
        status, data = self.request("POST", "/__control/" + name, req,
                                    {"X-Control-Token": self.control_token})
        assert status == 200, data
        return json.loads(data)

    def patch(self, path, token, obj):
        return self.request("PATCH", f"{path}?auth={token}", obj,
                            {"Content-Type": "application/x-www-form-urlencoded"})

    def get(self, path, token=None):
        status, data = self.request("GET", path + (f"?auth={token}" if token else ""))
        return status, data


class CloudServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="cloud-server-test-")
        cls.data = os.path.join(cls.folder, "cloud.json")
        for welder, password in PASSWORDS.items():
            extra = ["--disabled"] if welder == DISABLED_WELDER else []
            result = run_cli("add-account", "--data", cls.data, "--welder", welder,
                             "--password", password, *extra)
            assert result.returncode == 0, result.stderr
        cls.server = Server(cls.folder, cls.data)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        shutil.rmtree(cls.folder)

    def setUp(self):
        self.s = self.server
        self.s.control("reset-failures")
        self.s.control("fault", mode="none")
        self.s.control("clock", frozen=False)

    def configure(self, **settings):
        old = self.s.control("config")
        self.addCleanup(lambda: self.s.control("config", **old))
        self.s.control("config", **settings)

    def assertAuthError(self, answer, message):
        self.assertEqual(answer["error"]["code"], 400)
        self.assertEqual(answer["error"]["message"], message)
        self.assertEqual(answer["error"]["errors"][0]["message"], message)
        self.assertEqual(answer["error"]["errors"][0]["domain"], "global")

    # ------------------------------------------------------------ sign-in

    def test_sign_in_success_answers_firebase_fields(self):
        for flag in ("true", True):
            status, answer = self.s.sign_in(email_of(WELDER), PASSWORDS[WELDER],
                                            returnSecureToken=flag)
            self.assertEqual(status, 200, answer)
            self.assertEqual(answer["kind"], "identitytoolkit#VerifyPasswordResponse")
            self.assertEqual(answer["email"], "zz_315_1234_7@welders.fusora.local")
            self.assertEqual(answer["displayName"], "")
            self.assertIs(answer["registered"], True)
            self.assertEqual(answer["expiresIn"], "3600")
            self.assertTrue(answer["localId"] and answer["idToken"] and answer["refreshToken"])
        # E-mail addresses are matched without regard to case.
        status, _ = self.s.sign_in(email_of(WELDER).upper(), PASSWORDS[WELDER])
        self.assertEqual(status, 200)

    def test_sign_in_errors(self):
        main, pw = email_of(WELDER), PASSWORDS[WELDER]
        cases = [
            ("unknown account", "nobody@" + DOMAIN, "x", KEY, "EMAIL_NOT_FOUND"),
            ("wrong password", email_of(OTHER_WELDER), "wrong", KEY, "INVALID_PASSWORD"),
            ("disabled", email_of(DISABLED_WELDER), PASSWORDS[DISABLED_WELDER], KEY,
             "USER_DISABLED"),
            ("empty password", main, "", KEY, "MISSING_PASSWORD"),
            ("no password", main, None, KEY, "MISSING_PASSWORD"),
            ("no e-mail", None, pw, KEY, "INVALID_EMAIL"),
            ("not an e-mail", "zz_315_1234_7", pw, KEY, "INVALID_EMAIL"),
            ("wrong key", main, pw, KEY[:-1] + "2", "API key not valid. Please pass a valid API key."),
            ("no key", main, pw, None, "API key not valid. Please pass a valid API key."),
        ]
        for name, email, password, key, message in cases:
            with self.subTest(name):
                status, answer = self.s.sign_in(email, password, key=key)
                self.assertEqual(status, 400)
                self.assertAuthError(answer, message)

    def test_enumeration_protection_hides_which_part_is_wrong(self):
        self.configure(enumeration_protection=True)
        for email, password in (("nobody@" + DOMAIN, "x"), (email_of(OTHER_WELDER), "wrong")):
            status, answer = self.s.sign_in(email, password)
            self.assertEqual(status, 400)
            self.assertAuthError(answer, "INVALID_LOGIN_CREDENTIALS")
        self.assertEqual(self.s.sign_in(email_of(OTHER_WELDER), PASSWORDS[OTHER_WELDER])[0], 200)

    def test_repeated_failures_lock_the_email_until_the_window_passes(self):
        email, pw = email_of(OTHER_WELDER), PASSWORDS[OTHER_WELDER]
        # A success resets the count: 4 + 4 failures around it do not lock.
        for _ in range(4):
            self.assertAuthError(self.s.sign_in(email, "wrong")[1], "INVALID_PASSWORD")
        self.assertEqual(self.s.sign_in(email, pw)[0], 200)
        for _ in range(4):
            self.assertAuthError(self.s.sign_in(email, "wrong")[1], "INVALID_PASSWORD")
        self.assertEqual(self.s.sign_in(email, pw)[0], 200)

        # The server's clock stands still unless the test moves it.
        self.s.control("clock", frozen=True)
        self.configure(failure_window=600)
        for _ in range(5):
            self.assertAuthError(self.s.sign_in(email, "wrong")[1], "INVALID_PASSWORD")
        status, answer = self.s.sign_in(email, pw)
        self.assertEqual(status, 400)
        self.assertAuthError(answer, TOO_MANY)
        # Other accounts are not affected.
        self.assertEqual(self.s.sign_in(email_of(WELDER), PASSWORDS[WELDER])[0], 200)
        self.s.control("clock", advance=599)
        self.assertAuthError(self.s.sign_in(email, pw)[1], TOO_MANY)
        self.s.control("clock", advance=2)
        self.assertEqual(self.s.sign_in(email, pw)[0], 200)

    def test_sign_in_takes_json_from_this_server_or_no_page(self):
        """A web page may post text or a form to any address without asking:
        such sign-ins are refused before they count as failed guesses, so a
        page cannot lock the account."""
        email = email_of(OTHER_WELDER)
        path = f"/v1/accounts:signInWithPassword?key={KEY}"
        here = f"http://127.0.0.1:{self.s.port}"
        refused = [
            ("text/plain", {"Content-Type": "text/plain"}, 415),
            ("form", {"Content-Type": "application/x-www-form-urlencoded"}, 415),
            ("no content type", {}, 415),
            ("JSON from another site", {"Content-Type": "application/json",
                                        "Origin": "http://evil.example"}, 403),
            ("text from another site", {"Content-Type": "text/plain",
                                        "Origin": "http://evil.example"}, 403),
            ("JSON from a sandboxed page", {"Content-Type": "application/json", "Origin": "null"}, 403),
            ("another port of this host", {"Content-Type": "application/json",
                                           "Origin": "http://127.0.0.1:1"}, 403),
        ]
        for name, headers, status in refused:
            with self.subTest(name):
                for _ in range(6):   # more than the failures that lock an account
                    code, data = self.s.request("POST", path, {"email": email, "password": "guess"},
                                                headers)
                    self.assertEqual(code, status, data)
                    self.assertEqual(json.loads(data)["error"]["code"], status)
        self.assertEqual(self.s.sign_in(email, PASSWORDS[OTHER_WELDER])[0], 200)
        # The server's own pages, and JSON with a character set, are welcome.
        for name, headers in (("own origin", {"Content-Type": "application/json", "Origin": here}),
                              ("localhost", {"Content-Type": "application/json",
                                             "Origin": f"http://localhost:{self.s.port}"}),
                              ("charset", {"Content-Type": "Application/JSON; charset=utf-8"})):
            with self.subTest(name):
                code, data = self.s.request("POST", path, {"email": email,
                                                           "password": PASSWORDS[OTHER_WELDER]},
                                            headers)
                self.assertEqual(code, 200, data)

    # ------------------------------------------------------------ database

    def test_patch_merges_children_and_get_reads_them(self):
        token = self.s.token(WELDER)
        self.assertEqual(self.s.get(node_path(WELDER, "Header"), token), (200, b"null"))
        first = {"Header": "BZW\t1\n", "Weld nr 1": "1\ta\t\n"}
        status, data = self.s.patch(node_path(WELDER, trailing="/"), token, first)
        self.assertEqual((status, json.loads(data)), (200, first))
        status, data = self.s.patch(node_path(WELDER, trailing="/"), token,
                                    {"Header": "BZW\t2\n", "Weld nr 2": "2\tb\t\n"})
        self.assertEqual(status, 200)

        status, data = self.s.get(node_path(WELDER), token)
        self.assertEqual(json.loads(data), {"Header": "BZW\t2\n", "Weld nr 1": "1\ta\t\n",
                                            "Weld nr 2": "2\tb\t\n"})
        self.assertEqual(self.s.get(node_path(WELDER, "Header"), token), (200, b'"BZW\\t2\\n"'))
        # A shallow read gives the keys alone.
        status, data = self.s.get(node_path(WELDER), token + "&shallow=true")
        self.assertEqual(json.loads(data), {"Header": True, "Weld nr 1": True, "Weld nr 2": True})
        self.assertEqual(self.s.get(node_path(WELDER, "Header"), token + "&shallow=true"),
                         (200, b'"BZW\\t2\\n"'))
        # null removes a child; PUT replaces and DELETE removes the node.
        self.s.patch(node_path(WELDER), token, {"Weld nr 2": None})
        self.assertEqual(json.loads(self.s.get(node_path(WELDER), token)[1]).keys(),
                         {"Header", "Weld nr 1"})
        self.s.request("PUT", node_path(WELDER, "Header") + f"?auth={token}", '"h"')
        self.assertEqual(self.s.get(node_path(WELDER, "Header"), token), (200, b'"h"'))
        self.assertEqual(self.s.request("DELETE", node_path(WELDER) + f"?auth={token}"),
                         (200, b"null"))
        self.assertEqual(self.s.get(node_path(WELDER), token), (200, b"null"))

    def test_bad_data_and_keys_are_refused_and_nothing_is_written(self):
        token = self.s.token(WELDER)
        path = node_path(WELDER)
        self.s.patch(path, token, {"Header": "kept"})
        cases = [(f"key with {c!r}", {"Header": "lost", "a" + c + "b": "x"})
                 for c in ".$#[]/\x00\x1f\x7f"]
        cases += [
            ("key of 769 bytes", {"Header": "lost", "é" * 384 + "x": "x"}),
            ("empty key", {"Header": "lost", "": "x"}),
            ("deep bad key", {"Header": "lost", "ok": {"ok": {"a.b": 1}}}),
            ("not an object", ["lost"]),
            ("string", '"lost"'),
            ("malformed JSON", '{"Header": "lost"'),
            ("not UTF-8", b'{"Header": "lost\xff"}'),
            ("empty body", b""),
            ("NaN", '{"Header": NaN}'),
            ("number too large for a double", '{"Note": 1e999}'),
            ("negative infinity, deep", '{"ok": {"Note": -1e999}}'),
        ]
        for name, body in cases:
            with self.subTest(name):
                status, data = self.s.patch(path, token, body)
                self.assertEqual(status, 400, data)
                self.assertIn("error", json.loads(data))
        self.assertEqual(self.s.get(path, token), (200, b'{"Header":"kept"}'))
        with open(self.data, encoding="utf-8") as f:   # still strict JSON
            json.loads(f.read(), parse_constant=lambda name: self.fail(name))
        # The longest allowed key (768 bytes) is accepted.
        self.assertEqual(self.s.patch(path, token, {"é" * 384: "x"})[0], 200)
        self.s.request("DELETE", path + f"?auth={token}")

    def test_rules_allow_only_the_own_node(self):
        token = self.s.token(WELDER)
        self.assertEqual(self.s.get(node_path(WELDER, "Header"), token)[0], 200)
        denied = [
            ("other machine", "GET", node_path(OTHER_WELDER), token),
            ("other machine write", "PATCH", node_path(OTHER_WELDER), token),
            ("Welders", "GET", "/Welders.json", token),
            ("Welders without token", "GET", "/Welders.json", None),
            ("root", "GET", "/.json", token),
            ("root write", "PATCH", "/.json", token),
            ("own node without token", "GET", node_path(WELDER), None),
            ("own node, empty token", "GET", node_path(WELDER), ""),
        ]
        for name, method, path, tok in denied:
            with self.subTest(name):
                url = path if tok is None else f"{path}?auth={tok}"
                status, data = self.s.request(method, url, {"x": "y"} if method == "PATCH" else None)
                self.assertEqual((status, data), (401, PERMISSION_DENIED))
        status, data = self.s.get(node_path(WELDER), "garbage-token")
        self.assertEqual((status, data), (401, b'{"error" : "Could not parse auth token."}'))
        self.assertEqual(self.s.control("dump")["database"].get("Welders", {}).get(OTHER_WELDER),
                         None)

    def test_names_with_blank_percent_plus_round_trip(self):
        token = self.s.token(ODD_WELDER)
        path = node_path(ODD_WELDER, trailing="/")
        self.assertIn("%25%2B", path)
        self.assertEqual(self.s.patch(path, token, {"Header": "odd"})[0], 200)
        self.assertEqual(self.s.get(node_path(ODD_WELDER, "Header"), token), (200, b'"odd"'))
        self.assertEqual(self.s.control("dump")["database"]["Welders"][ODD_WELDER],
                         {"Header": "odd"})
        # A "+" in the path is a plus, not a blank: this is another node.
        self.assertEqual(self.s.get(node_path(ODD_WELDER).replace("%20", "+"), token)[0], 401)

    def test_encoded_slash_and_bad_escapes_never_address_a_node(self):
        token = self.s.token(WELDER)
        self.s.patch(node_path(WELDER), token, {"Header": "secret"})
        own = quote(WELDER, safe="")
        for name, path in [("%2F inside a segment", f"/Welders/{own}%2FHeader.json"),
                           ("%2f lower case", f"/Welders/{own}%2fHeader.json"),
                           ("encoded dot", f"/Welders/{own}/Head%2Eer.json"),
                           ("bad escape", f"/Welders/{own}/%zz.json"),
                           ("cut escape", f"/Welders/{own}/x%2.json"),
                           ("not UTF-8", f"/Welders/{own}/%FF.json")]:
            with self.subTest(name):
                status, data = self.s.get(path, token)
                self.assertEqual(status, 400, data)
                self.assertEqual(json.loads(data), {"error": "Invalid path: Invalid token in path"})
        self.s.request("DELETE", node_path(WELDER) + f"?auth={token}")

    def test_expired_token(self):
        self.s.control("clock", frozen=True)
        self.configure(token_lifetime=0.5)
        status, answer = self.s.sign_in(email_of(WELDER), PASSWORDS[WELDER])
        self.assertEqual(answer["expiresIn"], "1")
        self.s.control("clock", advance=0.4)
        self.assertEqual(self.s.get(node_path(WELDER), answer["idToken"])[0], 200)
        self.s.control("clock", advance=0.1)
        self.assertEqual(self.s.get(node_path(WELDER), answer["idToken"]),
                         (401, b'{"error" : "Auth token is expired"}'))

    # ------------------------------------------------------------ transport, faults

    def test_keep_alive_connection_serves_a_whole_sync(self):
        conn = http.client.HTTPConnection("127.0.0.1", self.s.port, timeout=10)
        self.addCleanup(conn.close)
        status, data = self.s.request(
            "POST", f"/v1/accounts:signInWithPassword?key={KEY}",
            {"email": email_of(WELDER), "password": PASSWORDS[WELDER]},
            {"Content-Type": "application/json"}, conn=conn)
        token = json.loads(data)["idToken"]
        steps = [("GET", "/Welders.json", None, 401),
                 ("PATCH", node_path(WELDER, trailing="/") + f"?auth={token}", {"Header": "k"}, 200),
                 ("PATCH", node_path(WELDER) + f"?auth={token}", "{bad", 400),
                 ("GET", "/nothing-here", None, 404),
                 ("GET", node_path(WELDER, "Header") + f"?auth={token}", None, 200)]
        for method, path, body, expected in steps:
            self.assertEqual(self.s.request(method, path, body, conn=conn)[0], expected, path)
        self.s.request("DELETE", node_path(WELDER) + f"?auth={token}", conn=conn)

    def announce(self, method, path, length, headers=None):
        """Sends a request's head announcing `length` body bytes and none of
        them; returns the open connection."""
        conn = http.client.HTTPConnection("127.0.0.1", self.s.port, timeout=60)
        self.addCleanup(conn.close)
        conn.putrequest(method, path, skip_accept_encoding=True)
        conn.putheader("Content-Length", str(length))
        for name, value in (headers or {}).items():
            conn.putheader(name, value)
        conn.endheaders()
        return conn

    def test_refusals_come_before_the_body_is_read(self):
        """A refused request is answered from its head alone: the server
        never waits for (or holds) a body it will not use."""
        token = self.s.token(WELDER)
        other = self.s.token(OTHER_WELDER)
        big = 10 * 1024 * 1024
        cases = [
            ("no token", "PATCH", node_path(WELDER), big, 401),
            ("unknown token", "PATCH", node_path(WELDER) + "?auth=nope", big, 401),
            ("another machine's token", "PATCH", node_path(WELDER) + f"?auth={other}", big, 401),
            ("bad path", "PATCH", f"/Welders/a%2Eb.json?auth={token}", big, 400),
            ("method", "POST", node_path(WELDER) + f"?auth={token}", big, 405),
            ("unknown address", "PATCH", "/nothing-here", big, 404),
            ("sign-in with a wrong key", "POST", "/v1/accounts:signInWithPassword?key=x", big, 400),
            ("body above the cap", "PATCH", node_path(WELDER) + f"?auth={token}",
             16 * 1024 * 1024 + 1, 413),
            ("sign-in body above its cap", "POST", f"/v1/accounts:signInWithPassword?key={KEY}",
             64 * 1024 + 1, 413),
        ]
        for name, method, path, length, status in cases:
            with self.subTest(name):
                response = self.announce(method, path, length,
                                         {"Content-Type": "application/json"}).getresponse()
                self.assertEqual(response.status, status)
                self.assertEqual(response.getheader("Connection"), "close")
                response.read()
        self.assertEqual(self.s.control("stats")["bodies"], 0)

    def wait_for(self, condition, what, action=None, every=0.05):
        """Waits until `condition()` holds, calling `action()` before each
        look; fails after a minute."""
        deadline = time.monotonic() + 60
        while True:
            if action:
                action()
            if condition():
                return
            self.assertLess(time.monotonic(), deadline, what)
            time.sleep(every)

    def advance_until(self, condition, what, seconds):
        """Moves the frozen server clock on by `seconds` until `condition()`
        holds: the server may start a deadline just after a move."""
        self.wait_for(condition, what, lambda: self.s.control("clock", advance=seconds), 0.5)

    def hold_bodies(self, path, body, count=4):
        """`count` uploads that have sent the start of `body` and hold their
        body slots."""
        held = []
        for _ in range(count):
            conn = self.announce("PATCH", path, len(body))
            conn.send(body[:10])
            held.append(conn)
        self.wait_for(lambda: self.s.control("stats")["bodies"] == count,
                      "the server did not start reading")
        return held

    def test_concurrent_bodies_are_bounded(self):
        token = self.s.token(WELDER)
        path = node_path(WELDER) + f"?auth={token}"
        body = json.dumps({"Header": "h" * 1000}).encode()
        held = self.hold_bodies(path, body)
        # All slots are taken: the next body is not kept, and its client
        # gets the 503 after sending the whole of it, not a reset.
        for name, headers in (("head only", None), ("whole body", {})):
            with self.subTest(name):
                if headers is None:
                    response = self.announce("PATCH", path, len(body)).getresponse()
                else:
                    conn = http.client.HTTPConnection("127.0.0.1", self.s.port, timeout=60)
                    self.addCleanup(conn.close)
                    conn.request("PATCH", path, b"[" + b"1," * (6 * 1024 * 1024) + b"1]")
                    response = conn.getresponse()
                self.assertEqual((response.status, response.getheader("Connection")), (503, "close"))
                self.assertEqual(json.loads(response.read()),
                                 {"error": "Too many requests at once; try again later"})
        for conn in held:
            conn.send(body[10:])
            self.assertEqual(conn.getresponse().status, 200)
        # Each slot was free before its answer went out.
        self.assertEqual(self.s.control("stats")["bodies"], 0)
        self.assertEqual(self.s.patch(node_path(WELDER), token, {"Header": "h"})[0], 200)
        self.s.request("DELETE", path)

    def test_trickling_body_loses_its_slot_at_its_deadline(self):
        token = self.s.token(WELDER)
        path = node_path(WELDER) + f"?auth={token}"
        body = json.dumps({"Header": "lost"}).encode()
        self.s.control("clock", frozen=True)
        held = self.hold_bodies(path, body)
        self.assertEqual(self.s.patch(node_path(WELDER), token, {"Header": "h"})[0], 503)
        # 10 s for the whole of a small body, on the server's clock.
        self.s.control("clock", advance=9)
        self.assertEqual(self.s.control("stats")["bodies"], 4)
        self.advance_until(lambda: self.s.control("stats")["bodies"] == 0,
                           "the slots were not given back", 2)
        for conn in held:
            response = conn.getresponse()
            self.assertEqual((response.status, response.getheader("Connection")), (408, "close"))
        self.assertEqual(self.s.patch(node_path(WELDER), token, {"Header": "h"})[0], 200)
        self.assertEqual(self.s.get(node_path(WELDER, "Header"), token), (200, b'"h"'))
        self.s.request("DELETE", path)

    def connect(self, receive_buffer=None):
        """A raw connection to the server."""
        sock = socket.socket()
        self.addCleanup(sock.close)
        if receive_buffer:
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
        sock.connect(("127.0.0.1", self.s.port))
        sock.settimeout(60)
        return sock

    def test_idle_and_slow_connections_are_closed(self):
        # At most max_connections are open: each new one closes the one
        # that waited longest for a request.  (The clock stands still: no
        # connection is closed for its time.)
        self.s.control("clock", frozen=True)
        first = self.connect()
        limit = self.s.control("stats")["max_connections"]
        later = [self.connect() for _ in range(limit)]
        later[-1].sendall(f"GET /Welders.json HTTP/1.1\r\nHost: 127.0.0.1:{self.s.port}\r\n\r\n"
                          .encode())
        self.assertTrue(later[-1].recv(100).startswith(b"HTTP/1.1 401 "))
        self.assertEqual(first.recv(100), b"")
        self.assertLessEqual(self.s.control("stats")["connections"], limit)
        for sock in later:
            sock.close()

        # A request head must come whole within 10 s; a connection that
        # sends nothing is closed quietly, a cut head gets 408.
        idle, slow = self.connect(), self.connect()
        slow.sendall(f"GET /Welders.json HTTP/1.1\r\nHost: 127.0.0.1:{self.s.port}\r\n".encode())
        self.s.control("clock", advance=9)
        for sock in (idle, slow):
            sock.setblocking(False)
            with self.assertRaises(BlockingIOError):
                sock.recv(1)
            sock.settimeout(60)
        readable = lambda sock: select.select([sock], [], [], 0)[0]
        self.advance_until(lambda: readable(idle) and readable(slow), "not closed", 2)
        self.assertEqual(idle.recv(100), b"")
        self.assertTrue(slow.recv(100).startswith(b"HTTP/1.1 408 "))

    def test_answers_to_clients_that_do_not_read_are_bounded(self):
        token = self.s.token(WELDER)
        path = node_path(WELDER) + f"?auth={token}"
        self.s.patch(node_path(WELDER), token, {"Header": "h" * (1024 * 1024)})
        size = len(self.s.get(node_path(WELDER), token)[1])
        self.configure(answer_budget=size * 5 // 2)
        self.s.control("clock", frozen=True)
        for _ in range(2):
            self.connect(receive_buffer=4096).sendall(
                f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1:{self.s.port}\r\n\r\n".encode())
        self.wait_for(lambda: self.s.control("stats")["answer_bytes"] == 2 * size,
                      "the answers are not held")
        # A third would pass the budget; small answers are not counted.
        self.assertEqual(self.s.get(node_path(WELDER), token),
                         (503, b'{"error" : "Too many requests at once; try again later"}'))
        self.assertEqual(self.s.get(node_path(WELDER, "Note"), token), (200, b"null"))
        # Answers not read by their deadline (10 s + 4 s per MiB) are dropped.
        self.advance_until(lambda: self.s.control("stats")["answer_bytes"] == 0,
                           "the unread answers are still held", 15)
        # One answer larger than the budget goes out when no other is held.
        self.configure(answer_budget=1000)
        status, data = self.s.get(node_path(WELDER), token)
        self.assertEqual((status, len(data)), (200, size))
        self.s.request("DELETE", path)

    def test_answers_are_never_held_whole(self):
        """Clients that ask for a large node and read nothing cost the
        server about nothing beyond the node itself: answers are written out
        as they are read, and those beyond the budget are refused first."""
        token = self.s.token(WELDER)
        path = node_path(WELDER) + f"?auth={token}"
        self.addCleanup(self.s.request, "DELETE", path)
        weld = "\tŁódź 20°C\t" + "x" * 4000 + "\t\n"
        for first in range(0, 1600, 200):
            self.s.patch(node_path(WELDER), token, {f"Weld nr {nr}": f"{nr}{weld}"
                                                    for nr in range(first, first + 200)})
        status, data = self.s.get(node_path(WELDER), token)
        size = len(data)
        self.assertEqual((status, len(json.loads(data))), (200, 1600))
        del data
        before = self.peak_memory()
        clients = []
        for _ in range(20):   # 10 fit in the budget of 64 MiB, 10 are refused
            sock = self.connect(receive_buffer=4096)
            sock.sendall(f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1:{self.s.port}\r\n\r\n".encode())
            clients.append(sock)
        while clients:   # each has the start of its answer or its refusal
            readable, _, _ = select.select(clients, [], [], 60)
            self.assertTrue(readable, "the server did not answer every client")
            clients = [c for c in clients if c not in readable]
        self.assertLess(self.peak_memory() - before, size)

    def peak_memory(self):
        """The server's peak resident memory in bytes."""
        with open(f"/proc/{self.s.proc.pid}/status") as f:
            return next(int(line.split()[1]) * 1024 for line in f if line.startswith("VmHWM:"))

    def test_requests_must_name_this_server_and_controls_refuse_web_pages(self):
        token = self.s.token(WELDER)
        own = node_path(WELDER) + f"?auth={token}"
        here = f"127.0.0.1:{self.s.port}"
        control = {"X-Control-Token": self.s.control_token}
        change = {"welder": OTHER_WELDER, "password": "changed-by-a-page"}
        refused = [
            ("rebound host, control", "POST", "/__control/dump", {}, {**control,
                                                                      "Host": f"rebound.evil.example:{self.s.port}"}),
            ("rebound host, data", "GET", own, None, {"Host": f"rebound.evil.example:{self.s.port}"}),
            ("rebound host, sign-in", "POST", f"/v1/accounts:signInWithPassword?key={KEY}",
             {"email": email_of(WELDER), "password": PASSWORDS[WELDER]},
             {"Host": f"evil.example:{self.s.port}"}),
            ("host without the port", "GET", own, None, {"Host": "127.0.0.1"}),
            ("host with another port", "GET", own, None, {"Host": "127.0.0.1:1"}),
            ("cross-origin control", "POST", "/__control/account", change,
             {**control, "Origin": "http://evil.example", "Content-Type": "text/plain"}),
            ("control from a sandboxed page", "POST", "/__control/account", change,
             {**control, "Origin": "null"}),
            ("control without its token", "POST", "/__control/account", change, {}),
            ("control with a wrong token", "POST", "/__control/account", change,
             {"X-Control-Token": self.s.control_token[:-1] + "x"}),
        ]
        for name, method, path, body, headers in refused:
            with self.subTest(name):
                status, data = self.s.request(method, path, body, headers)
                self.assertEqual(status, 403, data)
        # The account was not changed.
        self.assertEqual(self.s.sign_in(email_of(OTHER_WELDER), PASSWORDS[OTHER_WELDER])[0], 200)
        self.assertEqual(self.s.request("GET", "/__control/dump", None, control)[0], 405)

        # Data is answered to the names of this server, and never with a
        # grant that lets a web page read it.
        for name, headers in (("address", {"Host": here}),
                              ("localhost", {"Host": f"LocalHost:{self.s.port}"}),
                              ("web page", {"Host": here, "Origin": "http://evil.example"})):
            with self.subTest(name):
                conn = http.client.HTTPConnection("127.0.0.1", self.s.port, timeout=10)
                self.addCleanup(conn.close)
                conn.request("GET", node_path(WELDER, "Header") + f"?auth={token}", headers=headers)
                response = conn.getresponse()
                self.assertEqual((response.status, response.read()), (200, b"null"))
                self.assertFalse([h for h, _ in response.getheaders()
                                  if h.lower().startswith("access-control-")])

    def test_fault_garbage_then_normal(self):
        self.s.control("fault", mode="garbage", count=1)
        self.assertEqual(self.s.get("/Welders.json"), (200, b"<html>garbage"))
        self.assertEqual(self.s.get("/Welders.json"), (401, PERMISSION_DENIED))

    def test_fault_hang_holds_requests_until_cleared(self):
        self.s.control("fault", mode="hang")
        with self.assertRaises(TimeoutError):
            self.s.request("GET", "/Welders.json", timeout=0.3)
        answers = []
        waiting = threading.Thread(
            target=lambda: answers.append(self.s.request("GET", "/Welders.json", timeout=10)))
        waiting.start()
        time.sleep(0.3)
        self.assertEqual(answers, [])          # still held; control still answers
        self.s.control("fault", mode="none")
        waiting.join(10)
        self.assertEqual(answers, [(401, PERMISSION_DENIED)])

    def test_fault_cut_close_and_status_on_matching_requests(self):
        token = self.s.token(WELDER)
        header = node_path(WELDER, "Header") + f"?auth={token}"
        self.s.patch(node_path(WELDER), token, {"Header": "BZW\tZZ 315\n"})
        whole = b'"BZW\\tZZ 315\\n"'
        # The fault applies to matching requests only.
        self.s.control("fault", mode="cut", count=1, match="/Header.json")
        self.assertEqual(self.s.get(node_path(WELDER), token)[0], 200)
        conn = http.client.HTTPConnection("127.0.0.1", self.s.port, timeout=10)
        self.addCleanup(conn.close)
        conn.request("GET", header)
        response = conn.getresponse()
        self.assertEqual(response.getheader("Content-Length"), str(len(whole)))
        with self.assertRaises(http.client.IncompleteRead) as cut:
            response.read()
        self.assertEqual(cut.exception.partial, whole[:len(whole) // 2])
        self.assertEqual(self.s.get(header), (200, whole))

        self.s.control("fault", mode="close", match="PATCH")
        with self.assertRaises((http.client.HTTPException, OSError)):
            self.s.patch(node_path(WELDER), token, {"Header": "lost"})
        self.s.control("fault", mode="status", status=500, count=1, match="PATCH")
        self.assertEqual(self.s.patch(node_path(WELDER), token, {"Note": "x"}),
                         (500, b'{"Note":"x"}'))
        self.assertEqual(self.s.get(header), (200, whole))
        self.s.request("DELETE", node_path(WELDER) + f"?auth={token}")

    def test_fault_answer_replies_without_storing(self):
        token = self.s.token(WELDER)
        self.s.control("fault", mode="answer", body='{"status":"failed"}', count=1, match="PATCH")
        self.assertEqual(self.s.patch(node_path(WELDER), token, {"Header": "lost"}),
                         (200, b'{"status":"failed"}'))
        self.assertEqual(self.s.get(node_path(WELDER), token), (200, b"null"))
        self.s.control("fault", mode="answer", status=503, body="busy", count=1)
        self.assertEqual(self.s.get(node_path(WELDER), token), (503, b"busy"))
        self.assertEqual(self.s.get(node_path(WELDER), token), (200, b"null"))

    def test_fault_delay(self):
        self.s.control("fault", mode="delay", seconds=2, count=1)
        with self.assertRaises(TimeoutError):
            self.s.request("GET", "/Welders.json", timeout=0.3)
        self.assertEqual(self.s.get("/Welders.json"), (401, PERMISSION_DENIED))


class LifecycleTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="cloud-server-test-")
        self.addCleanup(shutil.rmtree, self.folder)
        self.data = os.path.join(self.folder, "cloud.json")

    def test_data_persists_across_restart_and_holds_no_secrets(self):
        self.assertEqual(run_cli("add-account", "--data", self.data, "--welder", WELDER,
                                 "--password", "pw-main-secret").returncode, 0)
        server = Server(self.folder, self.data)
        try:
            status, answer = server.sign_in(email_of(WELDER), "pw-main-secret")
            token = answer["idToken"]
            self.assertEqual(server.patch(node_path(WELDER, trailing="/"), token,
                                          {"Header": "h", "Weld nr 1": "w"})[0], 200)
            # Tests may ask for fewer hashing rounds, within bounds.
            server.control("account", welder=OTHER_WELDER, password="pw-other-secret", iterations=1000)
            status, data = server.request("POST", "/__control/account",
                                          {"welder": ODD_WELDER, "password": "p", "iterations": 999},
                                          {"X-Control-Token": server.control_token})
            self.assertEqual(status, 400, data)
        finally:
            self.assertEqual(server.stop(), 0)
        with open(self.data, encoding="utf-8") as f:
            content = f.read()
        for secret in ("pw-main-secret", "pw-other-secret", token):
            self.assertNotIn(secret, content)
        accounts = json.loads(content)["accounts"]
        self.assertEqual(accounts[email_of(WELDER)]["password"]["iterations"], 200_000)
        self.assertEqual(accounts[email_of(OTHER_WELDER)]["password"]["iterations"], 1000)
        with open(os.path.join(self.folder, "server.log"), encoding="utf-8") as f:
            self.assertNotIn(token, f.read())

        # Disabling works on the file; the restarted server honours it.
        self.assertEqual(run_cli("disable-account", "--data", self.data,
                                 "--welder", OTHER_WELDER).returncode, 0)
        server = Server(self.folder, self.data, "--enumeration-protection")
        try:
            status, answer = server.sign_in(email_of(WELDER), "pw-main-secret")
            self.assertEqual(server.get(node_path(WELDER), answer["idToken"]),
                             (200, b'{"Header":"h","Weld nr 1":"w"}'))
            self.assertEqual(server.get(node_path(WELDER), token)[0], 401)  # old token gone
            status, answer = server.sign_in(email_of(OTHER_WELDER), "pw-other-secret")
            self.assertEqual(answer["error"]["message"], "USER_DISABLED")
            status, answer = server.sign_in("nobody@" + DOMAIN, "x")
            self.assertEqual(answer["error"]["message"], "INVALID_LOGIN_CREDENTIALS")
        finally:
            self.assertEqual(server.stop(), 0)

    def test_controls_only_with_the_option_and_a_new_token_each_start(self):
        server = Server(self.folder, self.data, controls=False)
        try:
            for name, body in (("account", {"welder": WELDER, "password": "set-by-anyone"}),
                               ("dump", {}), ("fault", {"mode": "hang"})):
                with self.subTest(name):
                    status, _ = server.request("POST", "/__control/" + name, body,
                                               {"X-Control-Token": ""})
                    self.assertEqual(status, 404)
            self.assertEqual(server.sign_in(email_of(WELDER), "set-by-anyone")[1]["error"]["message"],
                             "EMAIL_NOT_FOUND")
        finally:
            self.assertEqual(server.stop(), 0)
        tokens = set()
        for _ in range(2):
            server = Server(self.folder, self.data)
            try:
                self.assertRegex(server.token_line, r"^control token: [0-9a-f]{32}\n$")
                tokens.add(server.control_token)
                self.assertEqual(server.control("dump")["accounts"], {})
            finally:
                self.assertEqual(server.stop(), 0)
        self.assertEqual(len(tokens), 2)

    def test_stop_ends_hanging_requests(self):
        server = Server(self.folder, self.data)
        server.control("fault", mode="hang")
        errors = []

        def hang():
            try:
                server.request("GET", "/Welders.json", timeout=20)
            except (http.client.HTTPException, OSError) as e:
                errors.append(e)
        waiting = threading.Thread(target=hang)
        waiting.start()
        time.sleep(0.3)
        self.assertEqual(server.stop(), 0)
        waiting.join(20)
        self.assertEqual(len(errors), 1)      # connection closed without an answer

    def test_cli_refuses_bad_input(self):
        cases = [
            ("non-loopback host", ["serve", "--data", self.data, "--host", "0.0.0.0"]),
            ("welder name that is no key", ["add-account", "--data", self.data,
                                             "--welder", "ZZ.315", "--password", "p"]),
            ("welder name that gives no e-mail", ["add-account", "--data", self.data,
                                                  "--welder", "ZZ@315", "--password", "p"]),
            ("empty password", ["add-account", "--data", self.data,
                                "--welder", WELDER, "--password", ""]),
            ("unknown account", ["enable-account", "--data", self.data, "--welder", "nobody"]),
        ]
        for name, args in cases:
            with self.subTest(name):
                result = run_cli(*args)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("cloud_server:", result.stderr)
        self.assertFalse(os.path.exists(self.data))


if __name__ == "__main__":
    unittest.main()

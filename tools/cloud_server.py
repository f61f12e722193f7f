#!/usr/bin/env python3
"""Local stand-in for the cloud services Fusora syncs with.

It answers the small part of the Firebase REST interfaces that Fusora uses,
with the same status codes and error texts, so that tests and a newcomer's
first run work without a cloud project.  Standard library only; it binds the
loopback interface and nothing else.

One HTTP server serves both:

* Identity: ``POST /v1/accounts:signInWithPassword?key=<API key>`` with a JSON
  body ``{"email": ..., "password": ..., "returnSecureToken": "true"}``.
* Database: every other path ending in ``.json``, e.g.
  ``GET|PATCH|PUT|DELETE /Welders/<welder name>.json?auth=<idToken>``;
  ``GET`` with ``&shallow=true`` answers an object's keys, each with ``true``.
  Each machine account may read and write only ``Welders/<its welder name>``
  and below; everything else is ``401 {"error" : "Permission denied"}``.

Commands
--------
``cloud_server.py serve --data FILE [--port N] [--host 127.0.0.1|::1]
[--api-key KEY] [--port-file F] [--enumeration-protection]
[--token-lifetime S] [--max-failures N] [--failure-window S]
[--test-controls]``
    Serves until SIGTERM/SIGINT.  Prints ``listening on http://HOST:PORT``
    once ready (``--port 0`` picks a free port; the default is 9000) and
    writes the port to ``--port-file``.  The API key comes from ``--api-key``,
    else the environment variable FUSORA_CLOUD_KEY, else `DEFAULT_API_KEY`.
    ``--test-controls`` serves the test control endpoints below and prints
    a second line ``control token: TOKEN`` (random on every start).

``cloud_server.py add-account --data FILE --welder NAME --password PW
[--domain D] [--disabled]``
    Adds or updates the account of the machine whose welder name is NAME.
    Its e-mail is NAME with every blank replaced by "_", lower-cased, then
    "@" and the domain (default `DEFAULT_DOMAIN`).  Sets the account enabled
    unless ``--disabled`` is given.

``cloud_server.py disable-account|enable-account --data FILE --welder NAME
[--domain D]``
    Disables or enables an existing account.

The account commands edit the data file directly: use them while no server
runs on that file (a running server keeps its own copy and overwrites the
file on its next change); use ``/__control/account`` on a running server.

Who is answered
---------------
The server listens on the loopback address only.  Every request must name
it as its ``Host``: ``127.0.0.1:PORT`` (``[::1]:PORT`` on ::1) or
``localhost:PORT``; any other gets 403, so a web page whose own name was
made to point at the loopback address (DNS rebinding) gets nothing.  No
answer carries a CORS grant: a web page may send a request but never reads
the answer.  A sign-in must be ``application/json`` (415 otherwise) and carry
no ``Origin`` other than the server's own (``http://127.0.0.1:PORT`` or
``http://localhost:PORT``; 403 otherwise): a web page can post text or a
form anywhere without asking, and five wrong guesses would lock the
account.  The test controls are off unless the server was started with
``--test-controls``; then a control request must come from a loopback peer,
carry no ``Origin`` (web pages always send one) and carry the printed token
in the header ``X-Control-Token``, else it gets 403.  Without the option
they are 404.

Test control endpoints
----------------------
All are ``POST`` with a JSON object body (may be empty), answered with JSON.
They are never affected by a fault mode.

``/__control/fault``  ``{"mode": "hang"|"garbage"|"delay"|"cut"|"close"|
"status"|"answer"|"none", "count": N, "seconds": D, "match": TEXT, "status": S,
"body": TEXT}``
    Applies the mode to the next N identity/database requests (all following
    ones when "count" is absent) whose ``METHOD /raw/path`` contains "match"
    (every request when it is absent) until another mode is set.  "hang"
    accepts a request and does not answer it until the next
    ``/__control/fault`` call (then it is answered normally) or until the
    server stops (then the connection is closed).  "garbage" answers 200
    with the body ``<html>garbage``.  "delay" answers after D seconds.
    "cut" handles the request, announces its whole answer and sends only
    the first half before closing the connection.  "close" closes the
    connection without answering.  "status" handles the request and sends
    its answer with the HTTP status S (default 500).  "answer" does not
    handle the request (nothing is stored) and answers it with the HTTP
    status S (default 200) and the body TEXT, e.g. ``{"status":"failed"}``:
    a service that did not take a write.  "none" clears.
``/__control/config``  ``{"enumeration_protection": bool,
"token_lifetime": S, "max_failures": N, "failure_window": S,
"answer_budget": BYTES}``
    Changes any of these settings; answers the current settings.
``/__control/account``  ``{"welder": NAME, "password": PW, "domain": D,
"disabled": bool, "iterations": N}``
    Same as the add-account command; "iterations" (1000 to 200000, the
    default) hashes the password with fewer rounds, so that tests that
    sign in hundreds of times stay quick.
``/__control/reset-failures``  ``{}``
    Forgets all failed sign-in attempts.
``/__control/dump``  ``{}``
    Answers ``{"database": <tree>, "accounts": {email: {"welder",
    "localId", "disabled"}}}``.
``/__control/clock``  ``{"frozen": bool, "advance": S}``
    The clock of token lifetimes, of the failed sign-in window and of the
    connections' deadlines (below).  "frozen"
    true stops it (it then moves only by "advance"), false lets it run on
    from where it stands; "advance" moves it S seconds forward.  Answers
    ``{"now", "frozen"}``.
``/__control/stats``  ``{}``
    Answers ``{"bodies": request bodies being read or handled now,
    "max_bodies", "max_body", "answer_bytes": bytes of large answers being
    sent now, "connections": open connections, "max_connections"}``.

Limits
------
The host, the path, the API key or the token and the method of a request
are checked before its body is read; a refused request is answered at once
and its connection closed after the answer (what the client still sends of
the body, up to 16 MiB, is read and dropped, so that the client gets the
answer rather than a reset).  A database write may carry at most `MAX_BODY`
bytes (16 MiB, thousands of welds with their measurement series), a sign-in
64 KiB, a control request 1 MiB; larger ones get 413 unread.  At most
`MAX_BODIES` (4) sign-in and database bodies are read and handled at a time;
a request beyond that gets 503 unread.  A body holds its place from its
first byte until it has been handled, or until its deadline (10 s plus 4 s
per MiB) passes: then it gets 408.  Numbers must be finite: a write with
``1e999`` gets 400 like any bad JSON.

At most `MAX_CONNECTIONS` (64) connections are open; a new one closes the
one that has waited longest for its next request (a new connection is
closed when all are busy).  A request head (at most 64 KiB) must arrive
whole within 10 s of the connection's start or of the previous answer.  An
answer must be read within 10 s plus 4 s per MiB, else its connection is
closed.  A node's answer is never held whole: it is written out a member
at a time as the client reads it (its size is worked out the same way
before, and kept until the data changes).  Answers above 64 KiB that are being sent
share a budget of 64 MiB; one beyond it gets 503 before any of it is
written out (a single larger answer is sent when no other is being sent).

Data file
---------
``{"database": <tree>, "accounts": {email: {"welder", "localId",
"disabled", "password": {"algorithm": "pbkdf2-sha256", "iterations",
"salt", "hash"}}}}``, written atomically after every change.  Passwords are
kept only as salted hashes; tokens live in memory only and are never logged.
"""

import argparse
import hashlib
import hmac
import io
import itertools
import json
import math
import os
import re
import secrets
import signal
import socket
import sys
import tempfile
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, unquote

DEFAULT_API_KEY = "AIzaSyLocal-Fusora-Development-Key-0001"
DEFAULT_DOMAIN = "welders.fusora.local"
DEFAULT_PORT = 9000
LOOPBACK_HOSTS = ("127.0.0.1", "::1")
SIGN_IN_PATH = "/v1/accounts:signInWithPassword"
CONTROL_PREFIX = "/__control/"

# Request bodies.  A machine's node is its header and one line per weld with
# the weld's measurement samples, a few kilobytes per weld: 16 MiB holds
# thousands of welds with long series.  A larger write is refused (413)
# before any of it is read.  Sign-in and control bodies are small.  At most
# MAX_BODIES bodies (sign-in and database) are read and handled at once; a
# request beyond that is answered 503 before its body is read, so memory
# stays bounded whatever the number of connections.
MAX_BODY = 16 * 1024 * 1024
MAX_SIGN_IN_BODY = 64 * 1024
MAX_CONTROL_BODY = 1024 * 1024
MAX_BODIES = 4
DRAIN_LIMIT = MAX_BODY

# Connections.  At most MAX_CONNECTIONS are open; a new one closes the one
# that has waited longest for its next request (or is closing), so idle and
# slow clients cannot use up threads and file descriptors.  A request head
# (at most MAX_HEAD bytes) must arrive whole within HEAD_TIMEOUT of the
# connection's start or of the previous answer.  A body, an answer, and
# the bytes drained from a closing connection each have a deadline for the
# whole transfer: TRANSFER_TIME plus TIME_PER_MIB for each MiB.
MAX_CONNECTIONS = 64
LISTEN_BACKLOG = 128
MAX_HEAD = 64 * 1024
HEAD_TIMEOUT = 10.0
TRANSFER_TIME = 10.0
TIME_PER_MIB = 4.0
MIB = 1024 * 1024
# How often a connection waiting on its client looks at the clock (which a
# test may move).
POLL_SECONDS = 0.25
# Kernel send buffer of a connection: a client that does not read ties up
# this much kernel memory, and the rest of its answer stays counted below.
SEND_BUFFER = 256 * 1024
# Answers larger than SMALL_ANSWER held at once (being sent) share
# ANSWER_BUDGET bytes; one beyond it gets 503.  A single answer larger than
# the budget is sent when no other is held.
ANSWER_BUDGET = 64 * 1024 * 1024
SMALL_ANSWER = 64 * 1024
CONTROL_TOKEN_HEADER = "X-Control-Token"

MAX_KEY_BYTES = 768
MAX_DEPTH = 32
PBKDF2_ITERATIONS = 200_000
# Accounts made through the test controls may hash with fewer rounds, so
# that test runs with hundreds of sign-ins stay quick.
MIN_TEST_ITERATIONS = 1000
FORBIDDEN_KEY_CHARS = frozenset(".$#[]/")
FAULT_MODES = ("none", "hang", "garbage", "delay", "cut", "close", "status", "answer")

PERMISSION_DENIED = "Permission denied"
TOKEN_EXPIRED = "Auth token is expired"
TOKEN_UNPARSABLE = "Could not parse auth token."
BAD_DATA = "Invalid data; couldn't parse JSON object, array, or value."
BAD_PATH = "Invalid path: Invalid token in path"
API_KEY_INVALID = "API key not valid. Please pass a valid API key."
SERVER_BUSY = "Too many requests at once; try again later"
TOO_MANY_ATTEMPTS = ("TOO_MANY_ATTEMPTS_TRY_LATER : Too many unsuccessful login attempts."
                     "  Please include reCaptcha verification or try again later")
EMAIL_RE = re.compile(r"[^@\s]+@[^@\s]+")
HEX = frozenset("0123456789abcdefABCDEF")


class DataError(ValueError):
    """Written data or a path that the database refuses (HTTP 400)."""


class Pieces:
    """An answer body that is never held whole: `pieces` yields its bytes a
    member at a time as the client reads them, `size` is their exact sum."""

    def __init__(self, size, pieces):
        self.size = size
        self.pieces = pieces


def member_pieces(items):
    """The compact JSON of an object, a member at a time; `items` are (key,
    value) pairs, a value either JSON-able or its JSON as bytes already."""
    yield b"{"
    for i, (key, value) in enumerate(items):
        yield (b"," if i else b"") + to_json(key) + b":" + (
            value if isinstance(value, bytes) else to_json(value))
    yield b"}"


def value_pieces(value):
    """Pieces of a value that no one else changes (a request's data)."""
    if not isinstance(value, dict):
        data = to_json(value)
        return Pieces(len(data), [data])
    items = list(value.items())
    return Pieces(sum(map(len, member_pieces(items))), member_pieces(items))


# ---------------------------------------------------------------- keys, paths

def key_ok(key):
    if not isinstance(key, str) or key == "":
        return False
    try:
        if len(key.encode("utf-8")) > MAX_KEY_BYTES:
            return False
    except UnicodeEncodeError:
        return False
    return not any(c in FORBIDDEN_KEY_CHARS or c < " " or c == "\x7f" for c in key)


def percent_decode(segment):
    """Decodes one raw path segment (as read from the request line, one char
    per byte); None for a bad escape or bytes that are not UTF-8."""
    out = bytearray()
    i = 0
    while i < len(segment):
        c = segment[i]
        if c == "%":
            pair = segment[i + 1:i + 3]
            if len(pair) != 2 or not set(pair) <= HEX:
                return None
            out.append(int(pair, 16))
            i += 3
        else:
            out += c.encode("latin-1", "replace")
            i += 1
    try:
        return out.decode("utf-8")
    except UnicodeDecodeError:
        return None


def parse_db_path(raw_path):
    """'/Welders/ZZ%20315/.json' -> ['Welders', 'ZZ 315'].  The raw path is
    split at '/' before decoding, so '%2F' never addresses a deeper node."""
    segments = []
    for raw in raw_path[:-len(".json")].split("/"):
        if raw == "":
            continue
        seg = percent_decode(raw)
        if seg is None or not key_ok(seg):
            raise DataError(BAD_PATH)
        segments.append(seg)
    if len(segments) > MAX_DEPTH:
        raise DataError(BAD_PATH)
    return segments


def normalize(value, text, depth):
    """Checks written data and brings it to the stored form: no nulls, no
    empty objects, arrays as objects keyed by index.  None means 'nothing'."""
    if depth > MAX_DEPTH:
        raise DataError("Invalid data; data is nested too deeply.")
    if isinstance(value, list):
        value = {str(i): v for i, v in enumerate(value)}
    if isinstance(value, dict):
        out = {}
        for key, child in value.items():
            if not key_ok(key):
                raise DataError(bad_key_message(key, text))
            child = normalize(child, text, depth + 1)
            if child is not None:
                out[key] = child
        return out or None
    if isinstance(value, str):
        try:
            value.encode("utf-8")
        except UnicodeEncodeError:
            raise DataError(BAD_DATA) from None
    return value


def bad_key_message(key, text):
    shown = key.encode("utf-8", "replace").decode("utf-8")[:100]
    pos = text.find(json.dumps(key, ensure_ascii=False))
    if pos < 0:
        pos = text.find(json.dumps(key))
    if pos < 0:
        return f"Invalid data; couldn't parse key. Key: {shown}"
    line = text.count("\n", 0, pos) + 1
    column = pos - text.rfind("\n", 0, pos)
    return f"Invalid data; couldn't parse key beginning at {line}:{column}. Key: {shown}"


def parse_json_body(body):
    try:
        text = body.decode("utf-8")
        return json.loads(text, parse_constant=_reject_constant, parse_float=_finite_float), text
    except (ValueError, RecursionError):
        raise DataError(BAD_DATA) from None


def _reject_constant(name):
    raise ValueError(name)


def _finite_float(text):
    """1e999 is valid JSON but no number the database can keep (it would be
    written back as Infinity, which is no JSON)."""
    value = float(text)
    if not math.isfinite(value):
        raise ValueError(text)
    return value


# ---------------------------------------------------------------- data file

def account_email(welder, domain=DEFAULT_DOMAIN):
    return welder.replace(" ", "_").lower() + "@" + domain


def hash_password(password, iterations=PBKDF2_ITERATIONS, salt=None):
    salt = salt if salt is not None else secrets.token_bytes(16)
    digest = hashlib.pbkdf2_hmac("sha256", password.encode("utf-8", "surrogatepass"),
                                 salt, iterations)
    return {"algorithm": "pbkdf2-sha256", "iterations": iterations,
            "salt": salt.hex(), "hash": digest.hex()}


def password_matches(password, stored):
    again = hash_password(password, stored["iterations"], bytes.fromhex(stored["salt"]))
    return hmac.compare_digest(again["hash"], stored["hash"])


class Store:
    """The database tree and the accounts, kept in one JSON file."""

    def __init__(self, path):
        self.path = os.path.abspath(path)
        self.lock = threading.RLock()
        self.database = {}
        self.accounts = {}
        self.sizes = {}      # (path, shallow) -> size of its answer, until the next change
        try:
            with open(self.path, encoding="utf-8") as f:
                content = json.load(f)
        except FileNotFoundError:
            return
        if not isinstance(content, dict):
            raise ValueError(f"{self.path}: not a data file of this server")
        self.database = content.get("database") or {}
        self.accounts = content.get("accounts") or {}

    def save(self):
        with self.lock:
            text = json.dumps({"database": self.database, "accounts": self.accounts},
                              ensure_ascii=False, indent=1, sort_keys=True, allow_nan=False)
            folder = os.path.dirname(self.path)
            fd, tmp = tempfile.mkstemp(prefix=".cloud-data-", dir=folder)
            try:
                with os.fdopen(fd, "w", encoding="utf-8") as f:
                    f.write(text)
                    f.flush()
                    os.fsync(f.fileno())
                os.replace(tmp, self.path)
            except BaseException:
                try:
                    os.unlink(tmp)
                except OSError:
                    pass
                raise

    def set_account(self, welder, password, domain=DEFAULT_DOMAIN, disabled=False,
                    iterations=PBKDF2_ITERATIONS):
        """Adds or updates an account; returns (email, created).  Fewer
        hashing rounds are for tests only (the test controls)."""
        if not key_ok(welder):
            raise ValueError("the welder name cannot be a database key "
                             "(empty, too long, or contains . $ # [ ] / or a control character)")
        if not isinstance(password, str) or password == "":
            raise ValueError("the password must not be empty")
        if not isinstance(domain, str) or not EMAIL_RE.fullmatch("x@" + domain):
            raise ValueError("bad e-mail domain")
        email = account_email(welder, domain)
        if not EMAIL_RE.fullmatch(email):
            raise ValueError(f"the welder name gives no usable e-mail address: {email}")
        if not isinstance(iterations, int) or isinstance(iterations, bool) \
                or not MIN_TEST_ITERATIONS <= iterations <= PBKDF2_ITERATIONS:
            raise ValueError(f"iterations must be a whole number from {MIN_TEST_ITERATIONS} "
                             f"to {PBKDF2_ITERATIONS}")
        stored = hash_password(password, iterations)
        with self.lock:
            old = self.accounts.get(email)
            self.accounts[email] = {
                "welder": welder,
                "localId": old["localId"] if old else secrets.token_urlsafe(21)[:28],
                "disabled": bool(disabled),
                "password": stored,
            }
            self.save()
        return email, old is None

    def set_disabled(self, email, disabled):
        with self.lock:
            if email not in self.accounts:
                raise KeyError(email)
            self.accounts[email]["disabled"] = bool(disabled)
            self.save()

    # Tree operations; callers hold the lock.
    def get(self, segments):
        node = self.database
        for seg in segments:
            if not isinstance(node, dict) or seg not in node:
                return None
            node = node[seg]
        return node

    def answer(self, segments, shallow=False):
        """The node's answer as Pieces; the caller holds the lock.  The
        members of an object are taken as they stand now (texts never change
        in place; other values are written out now), so the answer stays the
        same while a slow client reads it, and it is written out a member at
        a time while it is sent.  Its size is worked out the same way, once,
        and kept until the data changes."""
        node = self.get(segments)
        if not isinstance(node, dict):
            data = to_json(node)
            return Pieces(len(data), [data])
        items = [(k, True if shallow else v if isinstance(v, str) else to_json(v))
                 for k, v in node.items()]
        key = (tuple(segments), shallow)
        if key not in self.sizes:
            self.sizes[key] = sum(map(len, member_pieces(items)))
        return Pieces(self.sizes[key], member_pieces(items))

    def put(self, segments, value):
        """Sets (or with None removes) the node; drops emptied parents."""
        self.sizes.clear()
        if not segments:
            self.database = value if isinstance(value, dict) else {}
            return
        chain = [self.database]
        for seg in segments[:-1]:
            child = chain[-1].get(seg)
            if not isinstance(child, dict):
                if value is None:
                    return
                child = chain[-1][seg] = {}
            chain.append(child)
        if value is None:
            chain[-1].pop(segments[-1], None)
        else:
            chain[-1][segments[-1]] = value
        for parent, seg in zip(reversed(chain[:-1]), reversed(segments[:-1])):
            if parent.get(seg) == {}:
                del parent[seg]


# ---------------------------------------------------------------- server

class CloudApp:
    def __init__(self, store, api_key, enumeration_protection=False,
                 token_lifetime=3600.0, max_failures=5, failure_window=600.0,
                 control_token=None):
        self.store = store
        self.api_key = api_key
        self.control_token = control_token   # None: no test controls
        self.enumeration_protection = enumeration_protection
        self.token_lifetime = token_lifetime
        self.max_failures = max_failures
        self.failure_window = failure_window
        self.tokens = {}      # idToken -> {"welder", "expires"}
        self.failures = {}    # e-mail -> times of failed sign-ins
        self.cond = threading.Condition()
        self.fault = {"mode": "none", "count": None, "seconds": 0.0, "match": "", "status": 0}
        self.release = 0      # bumped to release hanging requests
        self.stopping = False
        # The clock of token lifetimes and failed sign-ins.  It runs with
        # the monotonic clock unless a test freezes it (/__control/clock);
        # then it moves only when the test advances it.
        self.clock_offset = 0.0
        self.clock_frozen = None
        self.bodies = threading.BoundedSemaphore(MAX_BODIES)
        self.bodies_held = 0  # bodies being read or handled now
        self.answer_budget = ANSWER_BUDGET
        self.answer_bytes = 0  # bytes of large answers being sent now
        self.connections = Connections(MAX_CONNECTIONS)

    # --- clock
    def now(self):
        with self.cond:
            if self.clock_frozen is not None:
                return self.clock_frozen
            return time.monotonic() + self.clock_offset

    def set_clock(self, req):
        frozen = req.get("frozen")
        advance = req.get("advance", 0)
        if frozen is not None and not isinstance(frozen, bool):
            raise ValueError("frozen must be true or false")
        if not isinstance(advance, (int, float)) or isinstance(advance, bool) \
                or not math.isfinite(advance) or advance < 0:
            raise ValueError("advance must be a number of seconds >= 0")
        with self.cond:
            now = self.now()
            if frozen is True:
                self.clock_frozen = now
            elif frozen is False:
                self.clock_frozen = None
                self.clock_offset = now - time.monotonic()
            if self.clock_frozen is not None:
                self.clock_frozen += advance
            else:
                self.clock_offset += advance
            return {"now": self.now(), "frozen": self.clock_frozen is not None}

    # --- request bodies
    def take_body_slot(self):
        if not self.bodies.acquire(blocking=False):
            return False
        with self.cond:
            self.bodies_held += 1
        return True

    def give_body_slot(self):
        with self.cond:
            self.bodies_held -= 1
        self.bodies.release()

    def take_answer_bytes(self, size):
        """Counts a large answer being sent; False when it does not fit."""
        with self.cond:
            if self.answer_bytes and self.answer_bytes + size > self.answer_budget:
                return False
            self.answer_bytes += size
            return True

    def give_answer_bytes(self, size):
        with self.cond:
            self.answer_bytes -= size

    def stats(self):
        with self.cond:
            return {"bodies": self.bodies_held, "max_bodies": MAX_BODIES,
                    "max_body": MAX_BODY, "answer_bytes": self.answer_bytes,
                    "connections": self.connections.count(),
                    "max_connections": MAX_CONNECTIONS}

    # --- settings and faults
    def config(self):
        return {"enumeration_protection": self.enumeration_protection,
                "token_lifetime": self.token_lifetime,
                "max_failures": self.max_failures,
                "failure_window": self.failure_window,
                "answer_budget": self.answer_budget}

    def configure(self, req):
        new = self.config()
        for name, kind in (("enumeration_protection", bool), ("token_lifetime", (int, float)),
                           ("max_failures", int), ("failure_window", (int, float)),
                           ("answer_budget", int)):
            if name in req:
                value = req[name]
                if not isinstance(value, kind) or (kind is not bool and isinstance(value, bool)):
                    raise ValueError(f"bad {name}")
                if kind is not bool and value < 0 or name == "token_lifetime" and value <= 0:
                    raise ValueError(f"bad {name}")
                new[name] = value
        with self.cond:
            for name, value in new.items():
                setattr(self, name, value)
        return self.config()

    def set_fault(self, req):
        mode = req.get("mode", "none")
        count = req.get("count")
        seconds = req.get("seconds", 0)
        match = req.get("match", "")
        status = req.get("status", 200 if mode == "answer" else 500)
        body = req.get("body", "")
        if mode not in FAULT_MODES:
            raise ValueError("mode must be one of " + ", ".join(FAULT_MODES))
        if count is not None and (not isinstance(count, int) or isinstance(count, bool) or count < 1):
            raise ValueError("count must be a positive whole number")
        if not isinstance(seconds, (int, float)) or isinstance(seconds, bool) or seconds < 0:
            raise ValueError("seconds must be a number >= 0")
        if not isinstance(match, str):
            raise ValueError("match must be a text")
        if not isinstance(status, int) or isinstance(status, bool) or not 100 <= status <= 599:
            raise ValueError("status must be an HTTP status code")
        if not isinstance(body, str):
            raise ValueError("body must be a text")
        with self.cond:
            self.fault = {"mode": mode, "count": count, "seconds": float(seconds),
                          "match": match, "status": status, "body": body}
            self.release += 1
            self.cond.notify_all()
            return dict(self.fault)

    def stop(self):
        with self.cond:
            self.stopping = True
            self.cond.notify_all()

    def take_fault(self, request):
        """The fault for one request ("METHOD /raw/path"): a copy of the
        fault setting with its release generation; mode "none" when the
        fault does not match the request."""
        with self.cond:
            fault = dict(self.fault, generation=self.release)
            if fault["mode"] == "none" or fault["match"] not in request:
                return dict(fault, mode="none")
            if fault["count"] is not None:
                self.fault["count"] -= 1
                if self.fault["count"] <= 0:
                    self.fault = {"mode": "none", "count": None, "seconds": 0.0, "match": "", "status": 0}
            return fault

    def wait_hang(self, generation):
        """Blocks until released; False if the server is stopping."""
        with self.cond:
            self.cond.wait_for(lambda: self.release != generation or self.stopping)
            return not self.stopping

    def wait_delay(self, seconds):
        with self.cond:
            self.cond.wait_for(lambda: self.stopping, timeout=seconds)
            return not self.stopping

    # --- identity
    def sign_in_refusal(self, query):
        """The answer to a sign-in whose key is wrong, None for the right key
        (checked before the body is read)."""
        if query.get("key", [None])[0] != self.api_key:
            return 400, google_error(API_KEY_INVALID, "badRequest", "INVALID_ARGUMENT")
        return None

    def sign_in(self, body):
        """Returns (status, JSON-able answer); the key was checked."""
        try:
            req, _ = parse_json_body(body)
            if not isinstance(req, dict):
                raise DataError(BAD_DATA)
        except DataError:
            return 400, google_error("Invalid JSON payload received.", "badRequest",
                                     "INVALID_ARGUMENT")
        email, password = req.get("email"), req.get("password")
        if not isinstance(email, str) or not EMAIL_RE.fullmatch(email.strip()):
            return 400, google_error("INVALID_EMAIL")
        if not isinstance(password, str) or password == "":
            return 400, google_error("MISSING_PASSWORD")
        email = email.strip().lower()
        now = self.now()
        with self.cond:
            recent = [t for t in self.failures.pop(email, ()) if now - t < self.failure_window]
            if recent:
                self.failures[email] = recent
            if self.max_failures and len(recent) >= self.max_failures:
                return 400, google_error(TOO_MANY_ATTEMPTS)
            lifetime = self.token_lifetime
            protected = self.enumeration_protection
        with self.store.lock:
            account = self.store.accounts.get(email)
            account = json.loads(json.dumps(account)) if account else None
        if account is None:
            failure = "EMAIL_NOT_FOUND"
        elif not password_matches(password, account["password"]):
            failure = "INVALID_PASSWORD"
        else:
            failure = None
        if failure:
            with self.cond:
                self.failures.setdefault(email, []).append(self.now())
            return 400, google_error("INVALID_LOGIN_CREDENTIALS" if protected else failure)
        if account["disabled"]:
            return 400, google_error("USER_DISABLED")
        token = secrets.token_urlsafe(48)
        with self.cond:
            self.failures.pop(email, None)
            now = self.now()
            if len(self.tokens) > 10000:
                self.tokens = {t: r for t, r in self.tokens.items() if r["expires"] > now - 86400}
            self.tokens[token] = {"welder": account["welder"], "expires": now + lifetime}
        return 200, {
            "kind": "identitytoolkit#VerifyPasswordResponse",
            "localId": account["localId"],
            "email": email,
            "displayName": "",
            "idToken": token,
            "registered": True,
            "refreshToken": secrets.token_urlsafe(48),
            "expiresIn": str(math.ceil(lifetime)),
        }

    def reset_failures(self):
        with self.cond:
            self.failures.clear()

    # --- database
    def admit(self, method, raw_path, query):
        """Checks the path, the method and the token of a database request
        before its body is read.  Returns (refusal, segments): the answer
        (status, bytes) to a refused request, else None and the path."""
        try:
            segments = parse_db_path(raw_path)
        except DataError as e:
            return (400, db_error(str(e))), None
        token = (query.get("auth") or [""])[0]
        if not token:
            return (401, db_error(PERMISSION_DENIED)), None
        with self.cond:
            grant = self.tokens.get(token)
        if grant is None:
            return (401, db_error(TOKEN_UNPARSABLE)), None
        if self.now() >= grant["expires"]:
            return (401, db_error(TOKEN_EXPIRED)), None
        if len(segments) < 2 or segments[0] != "Welders" or segments[1] != grant["welder"]:
            return (401, db_error(PERMISSION_DENIED)), None
        if method not in ("GET", "DELETE", "PATCH", "PUT"):
            return (405, db_error("Method not allowed")), None
        return None, segments

    def database(self, method, segments, body, query):
        """Returns (status, answer) for an admitted request: bytes, or
        Pieces for an answer that may be large."""
        store = self.store
        if method == "GET":
            shallow = (query.get("shallow") or [""])[0] == "true"
            with store.lock:
                return 200, store.answer(segments, shallow)
        if method == "DELETE":
            with store.lock:
                if store.get(segments) is not None:
                    store.put(segments, None)
                    store.save()
            return 200, b"null"
        try:
            value, text = parse_json_body(body)
            if method == "PATCH":
                if not isinstance(value, dict):
                    raise DataError(BAD_DATA)
                changes = [(key, normalize({key: child}, text, len(segments)))
                           for key, child in value.items()]
            else:
                normalized = normalize(value, text, len(segments))
        except DataError as e:
            return 400, db_error(str(e))
        with store.lock:
            if method == "PATCH":
                for key, wrapped in changes:
                    store.put(segments + [key], wrapped[key] if wrapped else None)
            else:
                store.put(segments, normalized)
            store.save()
        return 200, value_pieces(value)   # the data written

    # --- control
    def dump(self):
        with self.store.lock:
            return json.loads(json.dumps({
                "database": self.store.database,
                "accounts": {email: {k: a[k] for k in ("welder", "localId", "disabled")}
                             for email, a in self.store.accounts.items()}}))

    def control(self, name, req):
        if name == "fault":
            return self.set_fault(req)
        if name == "config":
            return self.configure(req)
        if name == "account":
            email, created = self.store.set_account(
                req.get("welder"), req.get("password"), req.get("domain", DEFAULT_DOMAIN),
                req.get("disabled") is True, req.get("iterations", PBKDF2_ITERATIONS))
            return {"email": email, "created": created}
        if name == "reset-failures":
            self.reset_failures()
            return {}
        if name == "dump":
            return self.dump()
        if name == "clock":
            return self.set_clock(req)
        if name == "stats":
            return self.stats()
        raise LookupError(name)


def to_json(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"), allow_nan=False).encode("utf-8")


def db_error(message):
    return ('{"error" : ' + json.dumps(message, ensure_ascii=False) + "}").encode("utf-8")


def google_error(message, reason="invalid", status=None, code=400):
    error = {"code": code, "message": message,
             "errors": [{"message": message, "domain": "global", "reason": reason}]}
    if status:
        error["status"] = status
    return {"error": error}


SECRET_QUERY = re.compile(r"((?:auth|key)=)[^&\s'\"]*")
HEAD_END = re.compile(rb"\r?\n\r?\n")


# ---------------------------------------------------------------- connections

class WireClosed(Exception):
    """The connection cannot go on: the client closed or broke it, a
    deadline passed, or the server is stopping."""


class Expired(WireClosed):
    """A transfer's deadline passed; `partial` tells whether part of a
    request head had come."""
    partial = False


class HeadTooLarge(Exception):
    pass


def transfer_deadline(app, size):
    """When a transfer of `size` bytes that starts now must be done."""
    return app.now() + TRANSFER_TIME + TIME_PER_MIB * size / MIB


class Wire:
    """One connection's socket, read and written against deadlines on the
    server's clock rather than per-call timeouts, so that a client sending
    or reading one byte at a time cannot stretch a transfer.  It is also the
    handler's output file (`write`, `flush`)."""

    def __init__(self, sock, app):
        self.sock = sock
        self.app = app
        self.buffer = bytearray()        # received and not used yet
        self.scratch = bytearray(65536)
        self.ended = False               # the client closed its side
        self.failed = False              # broken, timed out or stopped

    def wait(self, deadline):
        """How long one socket call may block."""
        if self.app.stopping:
            self.failed = True
            raise WireClosed("the server is stopping")
        left = deadline - self.app.now()
        if left <= 0:
            self.failed = True
            raise Expired()
        return min(left, POLL_SECONDS)

    def recv_into(self, view, deadline):
        """Receives into `view`; 0 when the client has closed its side."""
        while True:
            self.sock.settimeout(self.wait(deadline))
            try:
                n = self.sock.recv_into(view)
            except socket.timeout:
                continue
            except OSError as e:
                self.failed = True
                raise WireClosed(e) from None
            if n == 0:
                self.ended = True
            return n

    def read_head(self, deadline):
        """The next request head, up to and including its empty line; None
        when the client closes before starting one."""
        searched = 0
        while True:
            if searched == 0:   # empty lines before a request are allowed
                del self.buffer[:len(self.buffer) - len(self.buffer.lstrip(b"\r\n"))]
            end = HEAD_END.search(self.buffer, max(0, searched - 3))
            if end is not None and end.end() <= MAX_HEAD:
                head = bytes(self.buffer[:end.end()])
                del self.buffer[:end.end()]
                return head
            if end is not None or len(self.buffer) > MAX_HEAD:
                raise HeadTooLarge()
            searched = len(self.buffer)
            try:
                n = self.recv_into(self.scratch, deadline)
            except Expired as e:
                e.partial = bool(self.buffer)
                raise
            if n == 0:
                if self.buffer:
                    raise WireClosed("request head cut")
                return None
            self.buffer += memoryview(self.scratch)[:n]

    def read_exact(self, size, deadline):
        """The next `size` bytes, which must all come before the deadline."""
        body = bytearray(size)
        view = memoryview(body)
        got = min(size, len(self.buffer))
        view[:got] = self.buffer[:got]
        del self.buffer[:got]
        while got < size:
            n = self.recv_into(view[got:], deadline)
            if n == 0:
                self.failed = True
                raise WireClosed("body cut")
            got += n
        return body

    def drain(self, limit, deadline):
        """Reads and drops what the client still sends, up to `limit`
        bytes, until it closes its side."""
        dropped = len(self.buffer)
        self.buffer.clear()
        while not self.ended and dropped < limit:
            dropped += self.recv_into(self.scratch, deadline)

    def write(self, data, deadline=None):
        if deadline is None:
            deadline = transfer_deadline(self.app, len(data))
        view = memoryview(data)
        sent = 0
        while sent < len(view):
            self.sock.settimeout(self.wait(deadline))
            try:
                sent += self.sock.send(view[sent:])
            except socket.timeout:
                continue
            except OSError as e:
                self.failed = True
                raise WireClosed(e) from None

    def flush(self):
        pass


class Connections:
    """The open connections.  One that waits for its client's next request
    head, or is closing, may be closed to make room for a new connection:
    closing ones first, then the one that has waited longest."""

    def __init__(self, limit):
        self.limit = limit
        self.lock = threading.Lock()
        self.open = {}      # socket -> (rank, order) while it waits, None while busy
        self.order = itertools.count()

    def count(self):
        with self.lock:
            return len(self.open)

    def admit(self, sock):
        """Registers a new connection; False when every open one is busy."""
        with self.lock:
            if len(self.open) >= self.limit:
                oldest = min((s for s, key in self.open.items() if key is not None),
                             key=self.open.get, default=None)
                if oldest is None:
                    return False
                del self.open[oldest]
                try:    # its thread sees the end of the connection and closes it
                    oldest.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
            self.open[sock] = (1, next(self.order))
            return True

    def waiting(self, sock, closing=False):
        """The connection waits for its client (from now on, unless it was
        waiting already); False when it was closed for room."""
        with self.lock:
            if sock not in self.open:
                return False
            rank = 0 if closing else 1
            if self.open[sock] is None or self.open[sock][0] != rank:
                self.open[sock] = (rank, next(self.order))
            return True

    def busy(self, sock):
        """The connection works on a request; False when it was closed for
        room already."""
        with self.lock:
            if sock not in self.open:
                return False
            self.open[sock] = None
            return True

    def close(self, sock):
        with self.lock:   # never closed while `admit` may shut it down
            self.open.pop(sock, None)
            sock.close()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "FusoraCloud/1"

    # --- connection
    def setup(self):
        try:
            self.request.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, SEND_BUFFER)
        except OSError:
            pass
        self.wire = Wire(self.request, self.server.app)
        self.wfile = self.wire
        self.rfile = io.BytesIO()
        self.unread = 0          # announced body bytes still on the socket
        self.holding = False     # this request holds a body slot
        self.expect_continue = False

    def handle(self):
        try:
            self.handle_one_request()
            while not self.close_connection:
                self.handle_one_request()
        except WireClosed:
            pass

    def finish(self):
        connections = self.server.app.connections
        try:
            if not (self.wire.ended or self.wire.failed) \
                    and connections.waiting(self.request, closing=True):
                # The answer is out: end the sending side after it and drop
                # what the client still sends (the rest of a refused body),
                # so that closing with unread bytes does not reset the
                # connection before the client has read the answer.
                self.request.shutdown(socket.SHUT_WR)
                self.wire.drain(DRAIN_LIMIT, transfer_deadline(
                    self.server.app, min(self.unread, DRAIN_LIMIT)))
        except (OSError, WireClosed):
            pass
        finally:
            connections.close(self.request)

    def handle_one_request(self):
        app = self.server.app
        self.close_connection = True
        self.command, self.path, self.requestline, self.request_version = None, None, "", ""
        self.unread = 0
        if not app.connections.waiting(self.request):
            return
        try:
            head = self.wire.read_head(app.now() + HEAD_TIMEOUT)
        except HeadTooLarge:
            if app.connections.busy(self.request):
                self.send_error(431, "Request head too large")
            return
        except Expired as e:
            if e.partial and app.connections.busy(self.request):
                self.send_error(408, "Request head not received in time")
            return
        if head is None or not app.connections.busy(self.request):
            return
        self.rfile = io.BytesIO(head)
        self.raw_requestline = self.rfile.readline()
        self.expect_continue = False
        if not self.parse_request():
            return
        method = getattr(self, "do_" + self.command, None)
        if method is None:
            return self.send_error(501, f"Unsupported method ({self.command!r})")
        method()

    def handle_expect_100(self):
        # "100 Continue" goes out when the body is about to be read: a
        # request refused from its head never asks for its body.
        self.expect_continue = True
        return True

    # --- requests
    def do_GET(self):
        self.handle_any()

    do_POST = do_PUT = do_PATCH = do_DELETE = do_GET

    def handle_any(self):
        # Nothing of a body is read before the request is known to be
        # allowed: host, path, key, token and method come first, then the
        # size, then a free body slot.
        app = self.server.app
        try:
            if not self.host_allowed():
                return self.answer(403, db_error("Host not allowed"), close=True)
            length = self.body_length()
            if length is None:
                return
            raw_path, _, query_text = self.path.partition("?")
            if raw_path.startswith(CONTROL_PREFIX):
                return self.handle_control(raw_path[len(CONTROL_PREFIX):], length)
            fault = app.take_fault(f"{self.command} {raw_path}")
            mode = fault["mode"]
            if mode == "garbage":
                return self.answer(200, b"<html>garbage", "text/html")
            if mode == "answer":
                return self.answer(fault["status"], fault["body"].encode("utf-8"))
            if (mode == "hang" and not app.wait_hang(fault["generation"])
                    or mode == "delay" and not app.wait_delay(fault["seconds"])
                    or mode == "close"):
                self.close_connection = True
                self.wire.failed = True
                return
            result = self.route(app, raw_path, query_text, length)
            if result is None:
                return
            status, answer = result
            self.give_body_slot()    # the body is handled: free before answering
            if mode == "status":
                status = fault["status"]
            self.answer(status, answer, cut=mode == "cut")
        except WireClosed:
            self.close_connection = True
        except Exception as e:  # keep serving whatever happens
            self.log_message("internal error: %s: %s", type(e).__name__, e)
            try:
                self.answer(500, db_error("Internal server error"), close=True)
            except WireClosed:
                self.close_connection = True
        finally:
            self.give_body_slot()

    def host_allowed(self):
        """The request names this server as its host: a page whose own name
        was made to point at the loopback address (DNS rebinding) does not."""
        hosts = self.headers.get_all("Host") or []
        return len(hosts) == 1 and hosts[0].strip().lower() in self.server.hosts

    def route(self, app, raw_path, query_text, length):
        """(status, answer bytes) of an identity or database request, or
        None when the request was answered already."""
        try:
            query = parse_qs(query_text, keep_blank_values=True, errors="strict")
        except ValueError:
            return 400, db_error("Invalid query string")
        if unquote(raw_path) == SIGN_IN_PATH:
            if self.command != "POST":
                return 404, json_bytes(google_error("Not Found"))
            refusal = self.page_refusal() or app.sign_in_refusal(query)
            if refusal:
                return refusal[0], json_bytes(refusal[1])
            body = self.read_body(length, MAX_SIGN_IN_BODY)
            if body is None:
                return None
            status, answer = app.sign_in(body)
            return status, json_bytes(answer)
        if raw_path.endswith(".json"):
            refusal, segments = app.admit(self.command, raw_path, query)
            if refusal:
                return refusal
            body = self.read_body(length, MAX_BODY)
            if body is None:
                return None
            return app.database(self.command, segments, body, query)
        return 404, db_error("Not found")

    def page_refusal(self):
        """The answer to a sign-in that a web page may have sent, None for
        others.  A page may post a form or text/plain to any address without
        asking first, and five wrong guesses lock the account: a sign-in must
        be application/json (which a page cannot send elsewhere without the
        server's consent, which this one never gives) and carry no Origin
        but this server's own."""
        origins = self.headers.get_all("Origin") or []
        if origins and not (len(origins) == 1 and origins[0].strip().lower() in self.server.origins):
            return 403, google_error("Origin not allowed", "forbidden", "PERMISSION_DENIED", 403)
        media = (self.headers.get("Content-Type") or "").partition(";")[0].strip().lower()
        if media != "application/json":
            return 415, google_error("Invalid JSON payload received. The content type must be "
                                     "application/json.", "badRequest", "INVALID_ARGUMENT", 415)
        return None

    def body_length(self):
        """The announced body length; None after refusing the request."""
        if self.headers.get("Transfer-Encoding", "identity").lower() != "identity":
            self.answer(411, db_error("Length required"), close=True)
            return None
        length = self.headers.get("Content-Length")
        if length is None:
            return 0
        try:
            n = int(length)
            if n < 0:
                raise ValueError
        except ValueError:
            self.answer(400, db_error("Bad Content-Length"), close=True)
            return None
        self.unread = n
        return n

    def read_body(self, length, limit, slot=True):
        """Reads the body within `limit` bytes and its deadline, holding one
        of the server's body slots when `slot` is set (given back once the
        body is handled, or at the deadline); None after answering a request
        that cannot be read."""
        if length == 0:
            return b""
        if length > limit:
            self.answer(413, db_error("Payload too large"), close=True)
            return None
        app = self.server.app
        if slot:
            if not app.take_body_slot():
                self.answer(503, db_error(SERVER_BUSY), close=True)
                return None
            self.holding = True
        if self.expect_continue:
            self.expect_continue = False
            self.wfile.write(b"HTTP/1.1 100 Continue\r\n\r\n")
        try:
            body = self.wire.read_exact(length, transfer_deadline(app, length))
        except Expired:
            self.give_body_slot()
            self.wire.failed = False     # tell the client, then close as usual
            self.answer(408, db_error("Request body not received in time"), close=True)
            return None
        self.unread = 0
        return body

    def give_body_slot(self):
        if self.holding:
            self.holding = False
            self.server.app.give_body_slot()

    def handle_control(self, name, length):
        app = self.server.app
        if app.control_token is None:
            return self.answer(404, db_error("Not found"))
        host = self.client_address[0]
        if not (host.startswith("127.") or host in ("::1", "::ffff:127.0.0.1")):
            return self.answer(403, db_error("Control is for loopback clients only"))
        # Web pages send an Origin: none of them may control the server.
        if "Origin" in self.headers:
            return self.answer(403, db_error("Control is not for web pages"))
        token = self.headers.get(CONTROL_TOKEN_HEADER, "").encode("latin-1", "replace")
        if not hmac.compare_digest(token, app.control_token.encode("ascii")):
            return self.answer(403, db_error("Control token missing or wrong"))
        if self.command != "POST":
            return self.answer(405, db_error("Method not allowed"))
        body = self.read_body(length, MAX_CONTROL_BODY, slot=False)
        if body is None:
            return
        try:
            req, _ = parse_json_body(body) if body.strip() else ({}, "")
            if not isinstance(req, dict):
                raise DataError(BAD_DATA)
            answer = app.control(name, req)
        except LookupError:
            return self.answer(404, db_error("Unknown control " + name))
        except ValueError as e:
            return self.answer(400, db_error(str(e)))
        self.answer(200, json_bytes(answer))

    def answer(self, status, body, content_type="application/json; charset=utf-8", close=False,
               cut=False):
        """Sends the answer.  A request whose body was not read closes the
        connection (the unread bytes cannot start the next request).  `cut`
        announces the whole body, sends half of it and closes: an answer
        lost on the way.  Large answers being sent share the answer budget:
        one that does not fit is 503, before any of it is written out.  The
        whole answer must be read by one deadline."""
        app = self.server.app
        if not isinstance(body, Pieces):
            body = Pieces(len(body), [body])
        counted = body.size > SMALL_ANSWER and app.take_answer_bytes(body.size)
        if body.size > SMALL_ANSWER and not counted:
            status, content_type = 503, "application/json; charset=utf-8"
            body = Pieces(len(db_error(SERVER_BUSY)), [db_error(SERVER_BUSY)])
        try:
            close = close or cut or self.unread > 0
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(body.size))
            self.send_header("Cache-Control", "no-cache")
            if close:
                self.send_header("Connection", "close")
                self.close_connection = True
            self.end_headers()
            deadline = transfer_deadline(app, body.size)
            end = body.size // 2 if cut else body.size
            sent = 0
            for piece in body.pieces:
                piece = memoryview(piece)[:end - sent]
                self.wire.write(piece, deadline)
                sent += len(piece)
                if sent == end:
                    break
        finally:
            if counted:
                app.give_answer_bytes(body.size)
        if cut:
            self.wire.failed = True   # no drain: the client waits for the rest

    def log_request(self, code="-", size="-"):
        path = getattr(self, "path", None)   # unset when the request line was unreadable
        if path is not None:
            self.log_message("%s %s %s", self.command, path.partition("?")[0], code)

    def log_message(self, fmt, *args):
        text = SECRET_QUERY.sub(r"\1***", fmt % args)
        sys.stderr.write(f"{self.log_date_time_string()} {text}\n")


def json_bytes(value):
    return json.dumps(value, ensure_ascii=False, indent=2).encode("utf-8")


class LoopbackServer(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = LISTEN_BACKLOG

    def __init__(self, host, port, app):
        self.address_family = socket.AF_INET6 if ":" in host else socket.AF_INET
        self.app = app
        super().__init__((host, port), Handler)
        # The names a request may give as its Host: this address and port.
        port = self.server_address[1]
        names = ("[::1]" if ":" in host else host, "localhost")
        self.hosts = {f"{name}:{port}" for name in names} | (set(names) if port == 80 else set())
        self.origins = {f"http://{host}" for host in self.hosts}

    def verify_request(self, request, client_address):
        return self.app.connections.admit(request)


# ---------------------------------------------------------------- commands

def serve(args):
    if args.host not in LOOPBACK_HOSTS:
        sys.exit(f"cloud_server: refusing host {args.host!r}: only 127.0.0.1 or ::1")
    if args.token_lifetime <= 0 or args.max_failures < 0 or args.failure_window < 0:
        sys.exit("cloud_server: token lifetime must be > 0, failure limits >= 0")
    api_key = args.api_key or os.environ.get("FUSORA_CLOUD_KEY") or DEFAULT_API_KEY
    try:
        store = Store(args.data)
    except (OSError, ValueError) as e:
        sys.exit(f"cloud_server: cannot read {args.data}: {e}")
    control_token = secrets.token_hex(16) if args.test_controls else None
    app = CloudApp(store, api_key, args.enumeration_protection, args.token_lifetime,
                   args.max_failures, args.failure_window, control_token)
    try:
        server = LoopbackServer(args.host, args.port, app)
    except OSError as e:
        sys.exit(f"cloud_server: cannot listen on {args.host}:{args.port}: {e}")
    port = server.server_address[1]

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    worker = threading.Thread(target=server.serve_forever, daemon=True)
    worker.start()
    if args.port_file:
        with open(args.port_file + ".tmp", "w") as f:
            f.write(f"{port}\n")
        os.replace(args.port_file + ".tmp", args.port_file)
    shown = f"[{args.host}]" if ":" in args.host else args.host
    lines = f"listening on http://{shown}:{port}\n"
    if control_token:
        lines += f"control token: {control_token}\n"
    sys.stdout.write(lines)
    sys.stdout.flush()
    while not stop.wait(1.0):
        pass
    app.stop()
    server.shutdown()
    server.server_close()
    return 0


def set_account(args):
    try:
        store = Store(args.data)
        email, created = store.set_account(args.welder, args.password, args.domain, args.disabled)
    except (OSError, ValueError) as e:
        sys.exit(f"cloud_server: {e}")
    print(f"{'added' if created else 'updated'} account {email}"
          f"{' (disabled)' if args.disabled else ''}")
    return 0


def set_disabled(args):
    email = account_email(args.welder, args.domain)
    try:
        Store(args.data).set_disabled(email, args.command == "disable-account")
    except KeyError:
        sys.exit(f"cloud_server: no account {email}")
    except (OSError, ValueError) as e:
        sys.exit(f"cloud_server: {e}")
    print(f"{args.command.split('-')[0]}d account {email}")
    return 0


def main(argv=None):
    parser = argparse.ArgumentParser(description="Local Firebase-style cloud server for Fusora.")
    commands = parser.add_subparsers(dest="command", required=True)

    p = commands.add_parser("serve", help="run the server")
    p.add_argument("--data", required=True, help="JSON data file (created when missing)")
    p.add_argument("--port", type=int, default=DEFAULT_PORT, help="0 picks a free port")
    p.add_argument("--host", default="127.0.0.1", help="127.0.0.1 or ::1")
    p.add_argument("--api-key", help="default: $FUSORA_CLOUD_KEY, else the development key")
    p.add_argument("--port-file", help="write the port number here when listening")
    p.add_argument("--enumeration-protection", action="store_true",
                   help="answer INVALID_LOGIN_CREDENTIALS for unknown e-mail and wrong password")
    p.add_argument("--token-lifetime", type=float, default=3600.0, help="seconds")
    p.add_argument("--max-failures", type=int, default=5,
                   help="failed sign-ins per e-mail before TOO_MANY_ATTEMPTS (0: no limit)")
    p.add_argument("--failure-window", type=float, default=600.0, help="seconds")
    p.add_argument("--test-controls", action="store_true",
                   help="serve the test controls /__control/... to requests that carry the "
                        "random token printed at start")
    p.set_defaults(run=serve)

    p = commands.add_parser("add-account", help="add or update a machine's account")
    p.add_argument("--data", required=True)
    p.add_argument("--welder", required=True, help="the machine's welder name")
    p.add_argument("--password", required=True)
    p.add_argument("--domain", default=DEFAULT_DOMAIN)
    p.add_argument("--disabled", action="store_true")
    p.set_defaults(run=set_account)

    for name in ("disable-account", "enable-account"):
        p = commands.add_parser(name, help=f"{name.split('-')[0]} a machine's account")
        p.add_argument("--data", required=True)
        p.add_argument("--welder", required=True)
        p.add_argument("--domain", default=DEFAULT_DOMAIN)
        p.set_defaults(run=set_disabled)

    args = parser.parse_args(argv)
    return args.run(args)


if __name__ == "__main__":
    sys.exit(main())

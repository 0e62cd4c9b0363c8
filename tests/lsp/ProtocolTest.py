#!/usr/bin/env python3
"""The language server driven as a client drives it, through the built
program's standard input and output: the lifecycle, each request, the
diagnostics after edits, the bad inputs, and the diagnostics of every file
in tests/data and examples/ against --format=json of the same bytes.
Usage: ProtocolTest.py INICHECK_BINARY"""
import json
import os
import pathlib
import select
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

INICHECK = None
ROOT = pathlib.Path(__file__).resolve().parents[2]
TIMEOUT = 20


def frame(body):
    return b"Content-Length: %d\r\n\r\n" % len(body) + body


def message(obj):
    return frame(json.dumps(obj).encode())


class Server:
    """One server process and the messages it has sent."""

    def __init__(self):
        self.process = subprocess.Popen(
            [INICHECK, "--lsp"], stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.buffer = b""
        self.next_id = 100

    def send_bytes(self, data):
        self.process.stdin.write(data)
        self.process.stdin.flush()

    def notify(self, method, params=None):
        body = {"jsonrpc": "2.0", "method": method}
        if params is not None:
            body["params"] = params
        self.send_bytes(message(body))

    def request(self, method, params=None):
        """Sends a request and returns the answer to it."""
        self.next_id += 1
        body = {"jsonrpc": "2.0", "id": self.next_id, "method": method}
        if params is not None:
            body["params"] = params
        self.send_bytes(message(body))
        return self.answer(self.next_id)

    def answer(self, wanted):
        while True:
            got = self.receive()
            if "method" not in got and got.get("id") == wanted:
                return got

    def diagnostics(self, uri):
        """The next diagnostics published for `uri`."""
        while True:
            got = self.receive()
            if (got.get("method") == "textDocument/publishDiagnostics" and
                    got["params"]["uri"] == uri):
                return got["params"]

    def _fill(self):
        ready, _, _ = select.select([self.process.stdout], [], [], TIMEOUT)
        if not ready:
            raise AssertionError("the server sent nothing for %ds" % TIMEOUT)
        chunk = os.read(self.process.stdout.fileno(), 1 << 20)
        if not chunk:
            raise AssertionError("the server ended its output")
        self.buffer += chunk

    def receive(self):
        while b"\r\n\r\n" not in self.buffer:
            self._fill()
        header, self.buffer = self.buffer.split(b"\r\n\r\n", 1)
        fields = dict(line.split(b": ", 1) for line in header.split(b"\r\n"))
        length = int(fields[b"Content-Length"])
        while len(self.buffer) < length:
            self._fill()
        body, self.buffer = self.buffer[:length], self.buffer[length:]
        return json.loads(body)

    def initialize(self, capabilities=None):
        result = self.request("initialize", {
            "processId": None, "rootUri": None,
            "capabilities": capabilities or {}})
        self.notify("initialized", {})
        return result

    def finish(self, shutdown=True):
        """Ends the session; returns the exit status."""
        if shutdown:
            self.request("shutdown")
        self.notify("exit")
        return self.wait()

    def wait(self):
        self.process.stdin.close()
        status = self.process.wait(TIMEOUT)
        self.process.stdout.close()
        self.process.stderr.close()
        return status


def open_document(server, name, text, version=1):
    uri = "file:///srv/disk%20one/" + name
    server.notify("textDocument/didOpen", {"textDocument": {
        "uri": uri, "languageId": "ini", "version": version, "text": text}})
    return uri, server.diagnostics(uri)


def findings(params):
    return [(d["range"]["start"]["line"] + 1, d["code"])
            for d in params["diagnostics"]]


def batch_json(data, name):
    run = subprocess.run(
        [INICHECK, "--batch", "--format=json", "--stdin-name=" + name, "-"],
        input=data, capture_output=True, check=False)
    if run.returncode not in (0, 1):
        raise AssertionError("batch run: %d %s" % (run.returncode, run.stderr))
    return json.loads(run.stdout)[0]["errors"]


GOOD = ("[TOPLINE]\r\nMy Application\r\n[BOTLINE]\r\nMy Company\r\n"
        "[TYPE]\r\nH\r\n[SIZE]\r\n1024\r\n[SUBS]\r\nAPP\r\n"
        "[HFILES]\r\nC,1,APP,README.TXT\r\n[DISPLAYSUB]\r\nY\r\n")


class Lifecycle(unittest.TestCase):

    def test_initialize_answers_capabilities_name_and_version(self):
        version = subprocess.run([INICHECK, "--version"], capture_output=True,
                                 text=True, check=True).stdout.split()[1]
        server = Server()
        result = server.initialize()["result"]
        self.assertEqual(result["serverInfo"],
                         {"name": "inicheck", "version": version})
        caps = result["capabilities"]
        self.assertEqual(caps["textDocumentSync"]["change"], 1)
        self.assertTrue(caps["textDocumentSync"]["openClose"])
        for provider in ("hoverProvider", "completionProvider",
                         "documentSymbolProvider", "codeActionProvider"):
            self.assertIn(provider, caps)
        self.assertEqual(server.finish(), 0)

    def test_position_encoding_as_offered(self):
        cases = [
            ("nothing offered", {}, "utf-16", None),
            ("3.17, utf-8 offered", {"general": {
                "positionEncodings": ["utf-8", "utf-16"]}}, "utf-8", None),
            ("3.17, utf-16 only", {"general": {
                "positionEncodings": ["utf-32", "utf-16"]}}, "utf-16", None),
            ("the older extension", {"offsetEncoding": ["utf-8", "utf-16"]},
             "utf-8", "utf-8"),
        ]
        for name, capabilities, wanted, offset in cases:
            with self.subTest(name):
                server = Server()
                result = server.initialize(capabilities)["result"]
                self.assertEqual(result["capabilities"]["positionEncoding"],
                                 wanted)
                self.assertEqual(result.get("offsetEncoding"), offset)
                server.finish()

    def test_exit_status(self):
        cases = [
            ("shutdown, then exit", True, "exit", 0),
            ("exit without shutdown", False, "exit", 1),
            ("end of input after shutdown", True, "close", 0),
            ("end of input without shutdown", False, "close", 1),
        ]
        for name, shutdown, end, status in cases:
            with self.subTest(name):
                server = Server()
                server.initialize()
                if shutdown:
                    self.assertIsNone(server.request("shutdown")["result"])
                if end == "exit":
                    server.notify("exit")
                self.assertEqual(server.wait(), status)

    def test_exit_before_initialize(self):
        server = Server()
        server.notify("exit")
        self.assertEqual(server.wait(), 1)


class BadInput(unittest.TestCase):
    """Each bad input gets its error answer and the server goes on: the
    request after it is answered."""

    def test_bad_inputs_are_answered_and_the_server_goes_on(self):
        cases = [
            ("no Content-Length", b"Content-Type: x\r\n\r\n", None, -32700),
            ("Content-Length not a number",
             b"Content-Length: ten\r\n\r\n", None, -32700),
            ("a header line without a colon",
             b"Content-Length 5\r\n\r\n", None, -32700),
            ("not JSON", frame(b'{"jsonrpc": "2.0", "id": 1,'), None, -32700),
            ("not UTF-8", frame(b'{"jsonrpc":"2.0","id":7,"method":"\xff"}'),
             None, -32700),
            ("not an object", frame(b"[1, 2]"), None, -32600),
            ("no jsonrpc member",
             frame(b'{"id": 5, "method": "shutdown"}'), 5, -32600),
            ("a method that is no string",
             frame(b'{"jsonrpc":"2.0","id":6,"method":4}'), 6, -32600),
            ("an id that is an object",
             frame(b'{"jsonrpc":"2.0","id":{},"method":"x"}'), None, -32600),
            ("unknown method", message({"jsonrpc": "2.0", "id": "u",
                                        "method": "inicheck/nothing"}),
             "u", -32601),
            ("hover without a position", message(
                {"jsonrpc": "2.0", "id": 8, "method": "textDocument/hover",
                 "params": {"textDocument": {"uri": "file:///A.INI"}}}),
             8, -32602),
            ("initialize again", message(
                {"jsonrpc": "2.0", "id": 9, "method": "initialize",
                 "params": {"capabilities": {}}}), 9, -32600),
        ]
        server = Server()
        server.initialize()
        for name, data, error_id, code in cases:
            with self.subTest(name):
                server.send_bytes(data)
                got = server.receive()
                self.assertEqual(got.get("id"), error_id, got)
                self.assertEqual(got["error"]["code"], code, got)
                got = server.request("inicheck/ping")
                self.assertEqual(got["error"]["code"], -32601)
        self.assertEqual(server.finish(), 0)

    def test_requests_before_initialize_and_after_shutdown(self):
        server = Server()
        got = server.request("textDocument/hover", {
            "textDocument": {"uri": "file:///A.INI"},
            "position": {"line": 0, "character": 0}})
        self.assertEqual(got["error"]["code"], -32002)
        # Notifications before initialize are dropped; initialize still works.
        server.notify("textDocument/didOpen", {"textDocument": {
            "uri": "file:///A.INI", "version": 1, "text": "x"}})
        self.assertIn("capabilities", server.initialize()["result"])
        server.request("shutdown")
        got = server.request("textDocument/documentSymbol", {
            "textDocument": {"uri": "file:///A.INI"}})
        self.assertEqual(got["error"]["code"], -32600)
        server.notify("exit")
        self.assertEqual(server.wait(), 0)

    def test_messages_in_pieces_and_together(self):
        server = Server()
        server.initialize()
        # One byte at a time, then two messages in one write, then a header
        # with another field and the name in other cases.
        data = message({"jsonrpc": "2.0", "id": 1, "method": "x/one"})
        for i in range(len(data)):
            server.send_bytes(data[i:i + 1])
        self.assertEqual(server.receive()["id"], 1)
        server.send_bytes(
            message({"jsonrpc": "2.0", "id": 2, "method": "x/two"}) +
            message({"jsonrpc": "2.0", "id": 3, "method": "x/three"}))
        self.assertEqual([server.receive()["id"], server.receive()["id"]],
                         [2, 3])
        body = json.dumps({"jsonrpc": "2.0", "id": 4, "method": "x"}).encode()
        server.send_bytes(b"content-length: %d\r\nContent-Type: application/"
                          b"vscode-jsonrpc; charset=utf-8\r\n\r\n" % len(body)
                          + body)
        self.assertEqual(server.receive()["id"], 4)
        # Unknown notifications get no answer: the next answer is the
        # request's.
        server.notify("$/cancelRequest", {"id": 1})
        server.notify("workspace/didChangeConfiguration", {"settings": {}})
        self.assertEqual(server.request("shutdown")["result"], None)
        server.notify("exit")
        self.assertEqual(server.wait(), 0)


class Diagnostics(unittest.TestCase):

    def test_an_edit_adds_a_finding_and_one_fixes_it(self):
        server = Server()
        server.initialize()
        uri, params = open_document(server, "SETUP.INI", GOOD)
        self.assertEqual(params["diagnostics"], [])
        self.assertEqual(params["version"], 1)
        broken = GOOD.replace("[TYPE]\r\nH", "[TYPE]\r\nh")
        server.notify("textDocument/didChange", {
            "textDocument": {"uri": uri, "version": 2},
            "contentChanges": [{"text": broken}]})
        params = server.diagnostics(uri)
        self.assertEqual(params["version"], 2)
        [diagnostic] = params["diagnostics"]
        self.assertEqual(diagnostic, {
            "range": {"start": {"line": 5, "character": 0},
                      "end": {"line": 5, "character": 1}},
            "severity": 1, "code": "INI205", "source": "inicheck",
            "message": "The TYPE of installation MUST be H or F. "
                       "Error in line 6."})
        # An edit of a range (a client may send one) puts it right again.
        server.notify("textDocument/didChange", {
            "textDocument": {"uri": uri, "version": 3},
            "contentChanges": [{"range": {
                "start": {"line": 5, "character": 0},
                "end": {"line": 5, "character": 1}}, "text": "F"}]})
        self.assertEqual(findings(server.diagnostics(uri)), [(1, "INI107")])
        server.notify("textDocument/didClose", {"textDocument": {"uri": uri}})
        self.assertEqual(server.diagnostics(uri)["diagnostics"], [])
        self.assertEqual(server.finish(), 0)

    def test_the_buffer_is_the_file(self):
        # Each character is one byte of the file; one that code page 437
        # lacks is "?", which no name allows. Line ends are those of the
        # checker, and a file-level finding is on the first line.
        title78 = "Caf\u00e9 \u20ac " + "x" * 71
        cases = [
            ("a title of 78 characters, some beyond ASCII",
             "[TOPLINE]\r\n%s\r\n" % title78, []),
            ("one more character",
             "[TOPLINE]\r\n%sy\r\n" % title78, [(2, "INI201")]),
            ("a name with a character code page 437 lacks",
             "[SUBS]\rAPP\u20ac\r", [(2, "INI301")]),
            ("an accented name", "[SUBS]\nCAF\u00c9\n", [(2, "INI301")]),
            ("lines ended by CR alone", "[SIZE]\r1,000\r2\r3\r",
             [(2, "INI207"), (3, "INI209"), (4, "INI209")]),
            ("character 26 ends the file", "[SIZE]\n1\x1a\n1,000\n", []),
        ]
        server = Server()
        server.initialize()
        for name, text, wanted in cases:
            with self.subTest(name):
                _, params = open_document(server, "A.INI", text)
                got = [f for f in findings(params) if not f[1] in
                       ("INI101", "INI102", "INI103", "INI107")]
                self.assertEqual(got, wanted)
        server.finish()

    def test_ranges_count_in_the_negotiated_encoding(self):
        # A finding's columns are bytes of the file, a character each; the
        # range counts UTF-16 units (two for a character beyond the basic
        # plane) or UTF-8 bytes. A finding without columns spans its line.
        text = ("[TOPLINE]\n\u00e9\U0001F600" + "x" * 78 + "\n"
                "[SUBS]\n\U0001F600\u00e9\n")
        utf8 = {"general": {"positionEncodings": ["utf-8"]}}
        cases = [
            ("a title's characters past 78, UTF-16", {}, "INI201", 1,
             [(1 + 2 + 76, 1 + 2 + 78)]),
            ("a title's characters past 78, UTF-8", utf8, "INI201", 1,
             [(2 + 4 + 76, 2 + 4 + 78)]),
            ("two invalid characters, UTF-16", {}, "INI301", 3,
             [(0, 2), (2, 3)]),
            ("two invalid characters, UTF-8", utf8, "INI301", 3,
             [(0, 4), (4, 6)]),
            ("the file's missing headings span line 1", {}, "INI101", 0,
             [(0, len("[TOPLINE]"))] * 4),
        ]
        for name, capabilities, code, line, spans in cases:
            with self.subTest(name):
                server = Server()
                server.initialize(capabilities)
                _, params = open_document(server, "A.INI", text)
                got = [(d["range"]["start"]["character"],
                        d["range"]["end"]["character"])
                       for d in params["diagnostics"] if d["code"] == code
                       and d["range"]["start"]["line"] == line]
                self.assertEqual(got, spans)
                server.finish()

    def test_a_save_with_another_text_is_checked(self):
        server = Server()
        server.initialize()
        uri, _ = open_document(server, "SETUP.INI", GOOD)
        server.notify("textDocument/didSave", {
            "textDocument": {"uri": uri},
            "text": GOOD.replace("[SIZE]\r\n1024", "[SIZE]\r\n1,024")})
        self.assertEqual(findings(server.diagnostics(uri)), [(8, "INI207")])
        # A save of the text the server holds, or without one, is no edit:
        # the next diagnostics are those of the change after it.
        server.notify("textDocument/didSave", {"textDocument": {"uri": uri}})
        server.notify("textDocument/didChange", {
            "textDocument": {"uri": uri, "version": 5},
            "contentChanges": [{"text": GOOD}]})
        self.assertEqual(server.diagnostics(uri)["version"], 5)
        self.assertEqual(server.finish(), 0)

    def test_every_repository_file_as_batch_checks_it(self):
        files = sorted(p for d in ("tests/data", "examples")
                       for p in (ROOT / d).rglob("*") if p.is_file())
        self.assertTrue(files)
        server = Server()
        server.initialize()
        for path in files:
            with self.subTest(str(path.relative_to(ROOT))):
                data = path.read_bytes()
                _, params = open_document(server, path.name,
                                          data.decode("cp437"))
                want = batch_json(data, path.name)
                got = params["diagnostics"]
                self.assertEqual(
                    [(d["range"]["start"]["line"] + 1, d["code"],
                      d["message"]) for d in got],
                    [(e["line"], e["code"], e["message"]) for e in want])
                # Columns count bytes of the file's line; the range counts
                # UTF-16 units of its text.
                for d, e in zip(got, want):
                    line = data.splitlines()[e["line"] - 1]
                    def units(column):
                        return len(line[:column - 1].decode("cp437"))
                    if "column" in e:
                        self.assertEqual(d["range"]["start"]["character"],
                                         units(e["column"]))
                        self.assertEqual(d["range"]["end"]["character"],
                                         units(e["endColumn"]))
        server.finish()

    def test_a_message_quoting_a_name_beyond_ascii(self):
        # The file's name is quoted in some messages, in code page 437 as
        # the report prints it: each character of the message is the one
        # batch mode's JSON string holds.
        names = ["CAF\u00c9.INI", "\u00ff\u2591\u20ac.ini",
                 "a\x01b\x7f\"q\\.ini"]
        server = Server()
        server.initialize()
        for name in names:
            with self.subTest(name):
                data = b"x\r\n[TOPLINE]\r\n"
                _, params = open_document(server, urllib.parse.quote(name),
                                          data.decode("cp437"))
                got = [(d["code"], d["message"])
                       for d in params["diagnostics"]]
                want = [(e["code"], e["message"])
                        for e in batch_json(data, name)]
                self.assertEqual(got, want)
                self.assertIn("INI102", [code for code, _ in got])
        server.finish()


def rules():
    """The rule table as the SARIF driver lists it: code to (meaning, fix)."""
    run = subprocess.run([INICHECK, "--batch", "--format=sarif", "-"],
                         input=b"", capture_output=True, check=False)
    driver = json.loads(run.stdout)["runs"][0]["tool"]["driver"]
    return {r["id"]: (r["fullDescription"]["text"], r["help"]["text"])
            for r in driver["rules"]}


def apply_edits(text, edits):
    """`text` with TextEdits of one line each applied (UTF-16 positions of
    BMP text are character offsets)."""
    lines = text.split("\r\n")
    for edit in sorted(edits, key=lambda e: e["range"]["start"]["character"],
                       reverse=True):
        start, end = edit["range"]["start"], edit["range"]["end"]
        assert start["line"] == end["line"]
        line = lines[start["line"]]
        lines[start["line"]] = (line[:start["character"]] + edit["newText"] +
                                line[end["character"]:])
    return "\r\n".join(lines)


HEADINGS = ["[TOPLINE]", "[BOTLINE]", "[TYPE]", "[SIZE]", "[DISPLAYSUB]",
            "[SUBS]", "[AUTO]", "[CONFIG]", "[OVERWRITE]", "[HFILES]",
            "[360]", "[720]", "[120]", "[144]", "[EXECUTE]", "[COLORS]",
            "[EXIT]", "[BACKUPEXT]", "[PAUSE]", "[EXITMESSAGE]"]


class Requests(unittest.TestCase):

    def setUp(self):
        self.server = Server()
        self.server.initialize()

    def tearDown(self):
        self.assertEqual(self.server.finish(), 0)

    def at(self, method, uri, line, character):
        return self.server.request(method, {
            "textDocument": {"uri": uri},
            "position": {"line": line, "character": character}})["result"]

    def test_hover_on_a_heading_and_on_a_finding(self):
        table = rules()
        text = GOOD.replace("[TYPE]\r\nH", "[TYPE]\r\nh")
        uri, _ = open_document(self.server, "SETUP.INI", text)
        heading = self.at("textDocument/hover", uri, 4, 2)["contents"]["value"]
        self.assertIn("[TYPE]", heading)
        for code in ("INI205", "INI206"):
            self.assertIn(code, heading)
        finding = self.at("textDocument/hover", uri, 5, 0)["contents"]["value"]
        meaning, fix = table["INI205"]
        for part in ("INI205", "Error in line 6.", meaning, fix):
            self.assertIn(part, finding)
        # A line with nothing to tell, and a line past the end.
        self.assertIsNone(self.at("textDocument/hover", uri, 1, 0))
        self.assertIsNone(self.at("textDocument/hover", uri, 99, 0))

    def test_completion(self):
        text = ("[TYPE]\r\n\r\n[DISPLAYSUB]\r\n\r\n[SUBS]\r\n\r\n  [TY\r\n"
                "[SIZE]\r\n")
        uri, _ = open_document(self.server, "SETUP.INI", text)
        cases = [
            ("a heading after [", 6, 3, HEADINGS, (2, 3)),
            ("a heading after [ and letters", 6, 5, HEADINGS, (2, 5)),
            ("the installation type", 1, 0, ["H", "F"], None),
            ("the DISPLAYSUB value", 3, 0, ["Y", "N"], None),
            ("a [SUBS] line takes names, not fixed values", 5, 0, [], None),
            ("not after a closed heading", 7, 6, [], None),
        ]
        for name, line, character, labels, edit_range in cases:
            with self.subTest(name):
                items = self.at("textDocument/completion", uri, line, character)
                self.assertEqual([i["label"] for i in items], labels)
                if edit_range:
                    for item in items:
                        r = item["textEdit"]["range"]
                        self.assertEqual(
                            (r["start"]["character"], r["end"]["character"]),
                            edit_range)
                        self.assertEqual(item["textEdit"]["newText"],
                                         item["label"])

    def test_document_symbols_are_the_sections(self):
        text = "junk\r\n[TOPLINE]\r\nTitle\r\n[SUBS]\r\nA\r\nB\r\n[EXIT]\r\n"
        uri, _ = open_document(self.server, "SETUP.INI", text)
        symbols = self.server.request("textDocument/documentSymbol", {
            "textDocument": {"uri": uri}})["result"]
        self.assertEqual(
            [(s["name"], s["range"]["start"]["line"],
              s["range"]["end"]["line"], s["selectionRange"]["start"]["line"])
             for s in symbols],
            [("[TOPLINE]", 1, 2, 1), ("[SUBS]", 3, 5, 3), ("[EXIT]", 6, 7, 6)])

    def test_quick_fixes_put_right_what_they_fix(self):
        cases = [
            ("a lower-case type", "[TYPE]\r\nh", 1, "INI205"),
            ("a lower-case DISPLAYSUB value", "[DISPLAYSUB]\r\n  n ", 1,
             "INI210"),
            ("a size with commas", "[SIZE]\r\n1,024,000", 1, "INI207"),
            ("a subdirectory with a leading backslash", "[SUBS]\r\n\\\\APP",
             1, "INI302"),
            ("a subdirectory with a trailing backslash", "[SUBS]\r\nAPP\\",
             1, "INI303"),
        ]
        for name, fragment, line, code in cases:
            with self.subTest(name):
                text = fragment + "\r\n[BOTLINE]\r\nX\r\n"
                uri, params = open_document(self.server, "A.INI", text)
                self.assertIn((line + 1, code), findings(params))
                actions = self.server.request("textDocument/codeAction", {
                    "textDocument": {"uri": uri},
                    "range": {"start": {"line": line, "character": 0},
                              "end": {"line": line, "character": 0}},
                    "context": {"diagnostics": []}})["result"]
                [action] = actions
                self.assertEqual(action["kind"], "quickfix")
                self.assertEqual(action["diagnostics"][0]["code"], code)
                fixed = apply_edits(text, action["edit"]["changes"][uri])
                server_fixed = open_document(self.server, "A.INI", fixed)[1]
                before = [f for f in findings(params) if f != (line + 1, code)]
                self.assertEqual(findings(server_fixed), before)

    def test_no_quick_fix_where_a_person_must_decide(self):
        cases = [
            ("a type that is neither letter", "[TYPE]\r\nX"),
            ("a size that is no number", "[SIZE]\r\n1,0a"),
            ("a leading backslash in a file list", "[HFILES]\r\nE,1,\\APP,A.EXE"),
            ("a name too long", "[SUBS]\r\nLONGERTHAN8"),
        ]
        for name, fragment in cases:
            with self.subTest(name):
                uri, params = open_document(self.server, "A.INI", fragment)
                self.assertTrue(params["diagnostics"])
                actions = self.server.request("textDocument/codeAction", {
                    "textDocument": {"uri": uri},
                    "range": {"start": {"line": 0, "character": 0},
                              "end": {"line": 9, "character": 0}},
                    "context": {"diagnostics": []}})["result"]
                self.assertEqual(actions, [])

    def test_requests_about_documents_not_open(self):
        uri = "file:///NOT/OPEN.INI"
        self.assertIsNone(self.at("textDocument/hover", uri, 0, 0))
        self.assertEqual(self.at("textDocument/completion", uri, 0, 0), [])
        self.assertEqual(self.server.request("textDocument/documentSymbol", {
            "textDocument": {"uri": uri}})["result"], [])


# Lines 12 and 13 of it name files of distribution disks 1 and 2.
MEDIA_INI = ("[TOPLINE]\r\nMy Application\r\n[BOTLINE]\r\nMy Company\r\n"
             "[TYPE]\r\nH\r\n[SIZE]\r\n1024\r\n[SUBS]\r\nAPP\r\n"
             "[HFILES]\r\nC,1,APP,README.TXT\r\nC,2,APP,SETUP.EXE\r\n")


class MediaSet(unittest.TestCase):
    """The media check joins the findings, against the set the client's
    initialization options name or disk folders or images beside the
    document."""

    def setUp(self):
        self.dir = pathlib.Path(tempfile.mkdtemp(prefix="inicheck-lsp-"))

    def tearDown(self):
        shutil.rmtree(self.dir)

    def disk_folder(self, where, name, files):
        (where / name).mkdir(parents=True)
        for file in files:
            (where / name / file).write_bytes(b"x")

    def check(self, options, where):
        server = Server()
        server.request("initialize", {
            "processId": None, "rootUri": None, "capabilities": {},
            "initializationOptions": options})
        server.notify("initialized", {})
        uri = where.as_uri() + "/SETUP.INI"
        server.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri, "languageId": "ini", "version": 1,
            "text": MEDIA_INI}})
        params = server.diagnostics(uri)
        self.assertEqual(server.finish(), 0)
        return [(d["range"]["start"]["line"] + 1, d["code"], d["message"])
                for d in params["diagnostics"]]

    def test_disk_folders_beside_the_document(self):
        self.disk_folder(self.dir, "DISK1", ["readme.txt"])
        self.disk_folder(self.dir, "DISK2", [])
        self.assertEqual(self.check({}, self.dir), [
            (13, "INI1001", "SETUP.EXE is not on distribution disk 2.")])

    def test_a_folder_of_plain_files_is_not_a_set(self):
        (self.dir / "README.TXT").write_bytes(b"x")
        self.assertEqual(self.check({}, self.dir), [])

    def test_the_set_the_options_name_images_included(self):
        images = self.dir / "images"
        images.mkdir()
        staging = self.dir / "staging"
        staging.mkdir()
        (staging / "SETUP.EXE").write_bytes(b"x" * 10)
        for disk, files in (("DISK1.IMG", []), ("DISK2.IMG", ["SETUP.EXE"])):
            image = str(images / disk)
            subprocess.run(["mformat", "-C", "-i", image, "-f", "720", "::"],
                           check=True, capture_output=True)
            for file in files:
                subprocess.run(["mcopy", "-i", image, str(staging / file),
                                "::"], check=True, capture_output=True)
        document = self.dir / "elsewhere"
        document.mkdir()
        self.assertEqual(self.check({"media": str(images)}, document), [
            (12, "INI1001", "README.TXT is not on distribution disk 1.")])

    def test_a_set_not_recognised_is_told_once(self):
        server = Server()
        missing = str(self.dir / "none")
        server.send_bytes(message({
            "jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {
                "processId": None, "rootUri": None, "capabilities": {},
                "initializationOptions": {"media": missing}}}))
        # The message comes before the answer it goes with.
        told = server.receive()
        self.assertEqual(told["method"], "window/showMessage")
        self.assertEqual(told["params"], {
            "type": 1, "message": "inicheck: --media=" + missing +
            ": No such file or directory"})
        self.assertEqual(server.receive()["id"], 1)
        server.notify("initialized", {})
        uri, params = open_document(server, "SETUP.INI", MEDIA_INI)
        self.assertEqual(params["diagnostics"], [])
        self.assertEqual(server.finish(), 0)


if __name__ == "__main__":
    INICHECK = os.path.realpath(sys.argv.pop(1))
    unittest.main(verbosity=2)

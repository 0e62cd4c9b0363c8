#!/usr/bin/env python3
"""Times the language server's answer to an edit: a change of the whole
text of FILE sent (as a client sends each keystroke with full text sync)
until the notification with its diagnostics has arrived whole, RUNS times;
prints the median in milliseconds, the number of diagnostics, and the
median time this client then takes to parse the notification (its own
cost, not the server's: Python's json needs about 2 ms a megabyte).
Usage: lsp_recheck.py INICHECK FILE [RUNS]"""
import json
import os
import statistics
import subprocess
import sys
import time


def frame(obj):
    body = json.dumps(obj).encode()
    return b"Content-Length: %d\r\n\r\n" % len(body) + body


class Reader:
    def __init__(self, stream):
        self.fd = stream.fileno()
        # A bytearray grows in place: a message of megabytes comes in many
        # pipe-sized pieces.
        self.buffer = bytearray()

    def body(self):
        """The next message's body and when it had arrived whole."""
        while b"\r\n\r\n" not in self.buffer:
            self.buffer += os.read(self.fd, 1 << 20)
        end = self.buffer.index(b"\r\n\r\n")
        length = int(bytes(self.buffer[:end]).split(b":")[1])
        del self.buffer[:end + 4]
        while len(self.buffer) < length:
            self.buffer += os.read(self.fd, 1 << 20)
        arrived = time.perf_counter()
        body = bytes(self.buffer[:length])
        del self.buffer[:length]
        return body, arrived

    def message(self):
        return json.loads(self.body()[0])

    def diagnostics(self, version):
        """The diagnostics of `version`, when they had arrived, and how
        long parsing them took."""
        while True:
            body, arrived = self.body()
            start = time.perf_counter()
            got = json.loads(body)
            parsed = time.perf_counter() - start
            if (got.get("method") == "textDocument/publishDiagnostics" and
                    got["params"].get("version") == version):
                return got["params"]["diagnostics"], arrived, parsed


def main():
    inicheck, path = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 21
    text = open(path, "rb").read().decode("cp437")
    server = subprocess.Popen([inicheck, "--lsp"], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE)
    reader = Reader(server.stdout)
    send = server.stdin
    send.write(frame({"jsonrpc": "2.0", "id": 1, "method": "initialize",
                      "params": {"capabilities": {}}}))
    send.flush()
    reader.message()
    uri = "file:///bench/SETUP.INI"
    send.write(frame({"jsonrpc": "2.0", "method": "textDocument/didOpen",
                      "params": {"textDocument": {
                          "uri": uri, "languageId": "ini", "version": 0,
                          "text": text}}}))
    send.flush()
    reader.diagnostics(0)
    times = []
    parse_times = []
    count = 0
    for version in range(1, runs + 1):
        # A keystroke: one character more or less at the end.
        changed = text + ("x" if version % 2 else "")
        message = frame({"jsonrpc": "2.0", "method": "textDocument/didChange",
                         "params": {"textDocument": {"uri": uri,
                                                     "version": version},
                                    "contentChanges": [{"text": changed}]}})
        start = time.perf_counter()
        send.write(message)
        send.flush()
        diagnostics, arrived, parsed = reader.diagnostics(version)
        count = len(diagnostics)
        times.append(arrived - start)
        parse_times.append(parsed)
    send.write(frame({"jsonrpc": "2.0", "id": 2, "method": "shutdown"}) +
               frame({"jsonrpc": "2.0", "method": "exit"}))
    send.close()
    server.wait()
    print("%.2f %d %.2f" % (statistics.median(times) * 1000, count,
                            statistics.median(parse_times) * 1000))


main()

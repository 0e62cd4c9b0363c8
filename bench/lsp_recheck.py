#!/usr/bin/env python3
"""Times the language server's answer to an edit: a change of the whole
text of FILE sent (as a client sends each keystroke with full text sync)
until its diagnostics have been read back, RUNS times; prints the median
in milliseconds and the number of diagnostics.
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
        self.buffer = b""

    def message(self):
        while b"\r\n\r\n" not in self.buffer:
            self.buffer += os.read(self.fd, 1 << 20)
        header, self.buffer = self.buffer.split(b"\r\n\r\n", 1)
        length = int(header.split(b":")[1])
        while len(self.buffer) < length:
            self.buffer += os.read(self.fd, 1 << 20)
        body, self.buffer = self.buffer[:length], self.buffer[length:]
        return json.loads(body)

    def diagnostics(self, version):
        while True:
            got = self.message()
            if (got.get("method") == "textDocument/publishDiagnostics" and
                    got["params"].get("version") == version):
                return got["params"]["diagnostics"]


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
        count = len(reader.diagnostics(version))
        times.append(time.perf_counter() - start)
    send.write(frame({"jsonrpc": "2.0", "id": 2, "method": "shutdown"}) +
               frame({"jsonrpc": "2.0", "method": "exit"}))
    send.close()
    server.wait()
    print("%.2f %d" % (statistics.median(times) * 1000, count))


main()

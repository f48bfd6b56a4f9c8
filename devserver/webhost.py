"""An HTTP/1.1 host (http.server, one thread per request) serving a table of
pages and, under /soundpack/, the files of a folder. Every response carries
"Connection: close" and the connection closes after it.

`deliver` is the one place a body goes onto the wire; its delivery mode
(DELIVERIES) is a switch for tests:

- length: Content-Length and the whole body (the default);
- chunked: Transfer-Encoding: chunked, in chunks of up to 1000 bytes with
  an extension on the first;
- close: no length; the body ends when the connection closes;
- cut: the true Content-Length, then half the body and a clean close;
- wrong-length: a Content-Length one byte short, then the whole body;
- slow: the whole body with a length, 512 bytes every 10 ms.

cut and wrong-length touch only the pack's files, not its manifest, so an
update run gets as far as fetching them.
"""

import http.server
import logging
import os
import threading
import time
import urllib.parse

from webpages import page

log = logging.getLogger("devserver")

NOT_FOUND = page("Not found", "There is no page at this address.")
DELIVERIES = ("length", "chunked", "close", "cut", "wrong-length", "slow")
PACK_PREFIX = "/soundpack/"
MANIFEST = "file_manifest_audio.txt.gz"


class _Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    pages = {}     # set per host by WebHost
    host_name = ""
    pack_folder = None
    delivery = "length"

    def do_GET(self):
        self._respond(send_body=True)

    def do_HEAD(self):
        self._respond(send_body=False)

    def _respond(self, send_body):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.startswith(PACK_PREFIX) and self.pack_folder:
            data = self._pack_file(path[len(PACK_PREFIX):])
            if data is not None:
                name = path[len(PACK_PREFIX):]
                mode = self.delivery
                if name == MANIFEST and mode in ("cut", "wrong-length"):
                    mode = "length"
                self.deliver(200, "application/octet-stream", data, send_body, mode)
                return
        body = self.pages.get(path)
        status = 200 if body is not None else 404
        self.deliver(status, "text/html; charset=utf-8", NOT_FOUND if body is None else body, send_body)

    def _pack_file(self, name):
        """The bytes of a file inside the pack folder, or None."""
        folder = os.path.realpath(self.pack_folder)
        path = os.path.realpath(os.path.join(folder, name))
        if os.path.commonpath([folder, path]) != folder or not os.path.isfile(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def deliver(self, status, content_type, body, send_body, mode="length"):
        self.close_connection = True
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        if mode == "chunked":
            self.send_header("Transfer-Encoding", "chunked")
        elif mode == "wrong-length":
            self.send_header("Content-Length", str(max(len(body) - 1, 0)))
        elif mode != "close":
            self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        if not send_body:
            return
        if mode == "chunked":
            for start in range(0, len(body), 1000):
                piece = body[start:start + 1000]
                extension = ";piece=first" if start == 0 else ""
                self.wfile.write(b"%x%s\r\n%s\r\n" % (len(piece), extension.encode(), piece))
            self.wfile.write(b"0\r\n\r\n")
        elif mode == "cut":
            self.wfile.write(body[:len(body) // 2])
        elif mode == "slow":
            for start in range(0, len(body), 512):
                self.wfile.write(body[start:start + 512])
                self.wfile.flush()
                time.sleep(0.01)
        else:
            self.wfile.write(body)

    def log_message(self, format, *args):
        log.info("%s: %s %s", self.host_name, self.address_string(), format % args)


class WebHost:
    def __init__(self, name, pages, pack_folder=None, delivery="length"):
        self._handler = type("Handler", (_Handler,), {"pages": pages, "host_name": name,
                                                      "pack_folder": pack_folder, "delivery": delivery})
        self._server = None
        self._thread = None

    def start(self, host, port):
        """Listen on host:port (0 picks a free port), serve in a thread; return the port."""
        self._server = http.server.ThreadingHTTPServer((host, port), self._handler)
        self._server.daemon_threads = True
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()
        return self._server.server_address[1]

    def stop(self):
        if self._server:
            self._server.shutdown()
            self._server.server_close()
            self._thread.join(5)

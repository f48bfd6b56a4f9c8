"""The web host and the information host."""

import gzip
import hashlib
import http.client
import os
import sys
import tempfile
import unittest

from harness import DevServer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "devserver"))
import sound_effects  # noqa: E402  pylint: disable=wrong-import-position


def get(port, path, method="GET"):
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    try:
        conn.request(method, path, headers={"Connection": "close"})
        response = conn.getresponse()
        return response, response.read()
    finally:
        conn.close()


class WebHostTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = DevServer(plain=True)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def test_pages(self):
        cases = [
            ("web", "/", 200, b"<title>Tarn Hollow</title>"),
            ("web", "/?zv", 200, b"<title>Tarn Hollow</title>"),  # the query does not matter
            ("web", "/forum", 200, b"Forums"),
            ("info", "/", 200, b"Information"),
            ("info", "/help", 200, b"Help"),
            ("web", "/help", 404, b"Not found"),
        ]
        for host, path, status, text in cases:
            with self.subTest(host=host, path=path):
                port = self.server.web_port if host == "web" else self.server.info_port
                response, body = get(port, path)
                self.assertEqual((response.version, response.status), (11, status))
                self.assertEqual(int(response.getheader("Content-Length")), len(body))
                self.assertEqual(response.getheader("Connection"), "close")
                self.assertIn(text, body)

    def test_head_sends_the_headers_only(self):
        response, body = get(self.server.web_port, "/", "HEAD")
        self.assertEqual(response.status, 200)
        self.assertEqual(body, b"")
        self.assertGreater(int(response.getheader("Content-Length")), 0)


def raw_get(port, path):
    """The response's header block and body bytes as the server sent them."""
    import socket
    with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
        s.sendall(b"GET %s HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n" % path.encode())
        data = b""
        while True:
            piece = s.recv(65536)
            if not piece:
                break
            data += piece
    head, _, body = data.partition(b"\r\n\r\n")
    return head.decode(), body


class SoundPackTest(unittest.TestCase):
    def test_manifest_lists_every_file_with_its_hash(self):
        with DevServer(plain=True) as server:
            pack = os.path.join(server.state_dir, "soundpack")
            response, body = get(server.web_port, "/soundpack/file_manifest_audio.txt.gz")
            self.assertEqual(response.status, 200)
            lines = gzip.decompress(body).decode().splitlines()
            self.assertEqual(sorted(line.split(" ", 2)[2] for line in lines),
                             sorted(name + ".ogg" for name in sound_effects.EFFECTS))
            for line in lines:
                digest, size, name = line.split(" ", 2)
                response, data = get(server.web_port, "/soundpack/" + name)
                self.assertEqual((len(data), hashlib.sha256(data).hexdigest()), (int(size), digest))
                with open(os.path.join(pack, name), "rb") as f:
                    self.assertEqual(f.read(), data)
            self.assertEqual(get(server.web_port, "/soundpack/../devserver.py")[0].status, 404)

    def test_delivery_switches(self):
        name = "/soundpack/combat/hit.ogg"
        with tempfile.TemporaryDirectory() as state:
            with DevServer(plain=True, state_dir=state) as server:
                whole = get(server.web_port, name)[1]
            cases = [
                ("chunked", "Transfer-Encoding: chunked", None),
                ("close", None, whole),
                ("cut", "Content-Length: %d" % len(whole), whole[:len(whole) // 2]),
                ("wrong-length", "Content-Length: %d" % (len(whole) - 1), whole),
                ("slow", "Content-Length: %d" % len(whole), whole),
            ]
            for mode, header, body in cases:
                with self.subTest(mode=mode), DevServer("--web-delivery", mode, plain=True, state_dir=state) as server:
                    head, got = raw_get(server.web_port, name)
                    if header:
                        self.assertIn(header, head)
                    else:
                        self.assertNotIn("Content-Length", head)
                    if body is not None:
                        self.assertEqual(got, body)
                    else:
                        self.assertTrue(got.startswith(b"3e8;piece=first\r\n") and got.endswith(b"\r\n0\r\n\r\n"))
                    # The manifest itself is never cut nor mislabelled.
                    self.assertEqual(get(server.web_port, "/soundpack/file_manifest_audio.txt.gz")[0].status, 200)

    def test_revision_changes_one_file(self):
        with tempfile.TemporaryDirectory() as state:
            manifests = []
            for revision in ("1", "2"):
                with DevServer("--pack-revision", revision, plain=True, state_dir=state) as server:
                    body = get(server.web_port, "/soundpack/file_manifest_audio.txt.gz")[1]
                    manifests.append(set(gzip.decompress(body).decode().splitlines()))
            changed = manifests[0] ^ manifests[1]
            self.assertEqual(len(changed), 2)
            self.assertTrue(all(line.endswith(" revision/changed.dat") for line in changed))


if __name__ == "__main__":
    unittest.main()

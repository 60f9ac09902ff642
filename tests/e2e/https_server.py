"""A local HTTPS download server for the e2e tests, with a test certificate
authority made at test time. The CA is trusted only inside a Wine prefix
(trust_in), never on the Linux machine.

    ca = TestCA(folder)                       # openssl: CA + server certificate
    server = HttpsServer(root, ca).start()    # 127.0.0.1, a free port
    ca.trust_in(wine)                         # the prefix's ROOT store
    server.host                               # "127.0.0.1:PORT"
    plain = HttpsServer(root, None).start()   # the same over plain http

Paths: /wftp/<path> serves root/<path> (leading slashes dropped, so the
menu's /wftp//driver/lan.zip works). A missing file answers 404.
server.redirects[path] = location answers 302 to that location.
server.rate = bytes per second holds every transfer to that speed (None:
full speed), paced by bytes over time: no chunk goes out before its time,
and a reader that fell behind gets what it missed at once.
server.stall_after[path] = n sends the first n bytes of the file, then
holds the connection open without a byte until the server closes (or 300
s pass). server.announce[path] = n announces n bytes as the body's length
whatever the file holds, and closes the connection after the file (a body
cut short when n is larger, too long when smaller).
ca.code_signer(name) makes a code-signing certificate the CA issues, whose
sign(data, folder, name) signs a program with osslsigncode.
server.requests lists the paths asked for; server.transfers the files
served, as (path, time of the request, time of the last byte written) in
time.monotonic() seconds.
"""

from __future__ import annotations

import hashlib
import http.server
import shutil
import ssl
import subprocess
import threading
import time
from pathlib import Path

CERT_BLOB_PROPERTY = 0x20  # CERT_CERT_PROP_ID of a system store's blob


def _openssl(*args: str, cwd: Path) -> None:
    subprocess.run(["openssl", *args], cwd=cwd, check=True, capture_output=True)


class TestCA:
    """A certificate authority and a server certificate for localhost /
    127.0.0.1, signed by it, in `folder`."""

    def __init__(self, folder: Path, name: str = "cdmenu test CA"):
        if shutil.which("openssl") is None:
            raise RuntimeError("openssl not found (apt-get install openssl)")
        self.folder = Path(folder)
        self.folder.mkdir(parents=True, exist_ok=True)
        f = self.folder
        _openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                 f"/CN={name}", "-keyout", "ca.key", "-out", "ca.pem",
                 "-addext", "basicConstraints=critical,CA:TRUE",
                 "-addext", "keyUsage=critical,keyCertSign,cRLSign", cwd=f)
        _openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost",
                 "-keyout", "server.key", "-out", "server.csr", cwd=f)
        (f / "server.ext").write_text(
            "basicConstraints=CA:FALSE\n"
            "keyUsage=digitalSignature,keyEncipherment\n"
            "extendedKeyUsage=serverAuth\n"
            "subjectAltName=DNS:localhost,IP:127.0.0.1,DNS:127.0.0.1\n")
        _openssl("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                 "-CAcreateserial", "-days", "2", "-extfile", "server.ext", "-out", "server.pem",
                 cwd=f)
        _openssl("x509", "-in", "ca.pem", "-outform", "DER", "-out", "ca.der", cwd=f)
        self.cert = f / "server.pem"
        self.key = f / "server.key"
        self.ca_der = (f / "ca.der").read_bytes()

    def code_signer(self, name: str) -> "CodeSigner":
        """A code-signing certificate for `name`, issued by this authority."""
        f = self.folder
        stem = name.replace(" ", "_")
        _openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", f"/CN={name}",
                 "-keyout", f"{stem}.key", "-out", f"{stem}.csr", cwd=f)
        (f / f"{stem}.ext").write_text("basicConstraints=CA:FALSE\n"
                                       "keyUsage=critical,digitalSignature\n"
                                       "extendedKeyUsage=codeSigning\n")
        _openssl("x509", "-req", "-in", f"{stem}.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                 "-CAcreateserial", "-days", "2", "-extfile", f"{stem}.ext",
                 "-out", f"{stem}.pem", cwd=f)
        _openssl("x509", "-in", f"{stem}.pem", "-outform", "DER", "-out", f"{stem}.der", cwd=f)
        return CodeSigner(f / f"{stem}.pem", f / f"{stem}.key",
                          hashlib.sha1((f / f"{stem}.der").read_bytes()).hexdigest().upper())

    def trust_in(self, wine) -> None:
        """Adds the CA to the local machine's ROOT store of the session's prefix."""
        thumbprint = hashlib.sha1(self.ca_der).hexdigest().upper()
        blob = (CERT_BLOB_PROPERTY.to_bytes(4, "little") + (1).to_bytes(4, "little") +
                len(self.ca_der).to_bytes(4, "little") + self.ca_der)
        key = r"HKLM\Software\Microsoft\SystemCertificates\Root\Certificates" + "\\" + thumbprint
        wine.reg_add(key, "Blob", "REG_BINARY", blob.hex())


class CodeSigner:
    """A code-signing certificate and its key; sign() signs a program or
    package with it (osslsigncode, SHA-256)."""

    def __init__(self, cert: Path, key: Path, thumbprint: str):
        self.cert, self.key, self.thumbprint = cert, key, thumbprint

    def sign(self, data: bytes, folder: Path, name: str) -> bytes:
        if shutil.which("osslsigncode") is None:
            raise RuntimeError("osslsigncode not found (scripts/install-deps.sh installs it)")
        unsigned, signed = folder / f"{name}.unsigned", folder / name
        unsigned.write_bytes(data)
        signed.unlink(missing_ok=True)
        subprocess.run(["osslsigncode", "sign", "-certs", str(self.cert), "-key", str(self.key),
                        "-h", "sha256", "-in", str(unsigned), "-out", str(signed)],
                       check=True, capture_output=True)
        return signed.read_bytes()


class _Handler(http.server.BaseHTTPRequestHandler):
    server: "_Server"
    protocol_version = "HTTP/1.1"
    # Each paced piece leaves when it is written, not when the reader's
    # acknowledgement of the one before comes back.
    disable_nagle_algorithm = True

    def log_message(self, *args) -> None:  # quiet
        pass

    def do_GET(self) -> None:  # noqa: N802
        asked = time.monotonic()
        owner = self.server.owner
        owner.requests.append(self.path)
        if self.path in owner.redirects:
            self.send_response(302)
            self.send_header("Location", owner.redirects[self.path])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        path = None
        if self.path.startswith("/wftp/"):
            relative = self.path[len("/wftp/"):].lstrip("/")
            candidate = (owner.root / relative).resolve()
            if owner.root in candidate.parents and candidate.is_file():
                path = candidate
        if path is None:
            body = b"<html><body>404 Not Found</body></html>"
            self.send_response(404)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        size = path.stat().st_size
        stall_after = owner.stall_after.get(self.path)
        announced = owner.announce.get(self.path, size)
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(announced))
        if announced != size:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        started = time.monotonic()
        sent = 0
        with path.open("rb") as data:
            while True:
                block = data.read(64 * 1024 if owner.rate is None else 16 * 1024)
                if stall_after is not None and sent + len(block) > stall_after:
                    block = block[:max(0, stall_after - sent)]
                    try:
                        self.wfile.write(block)
                        self.wfile.flush()
                    except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                        return
                    deadline = time.monotonic() + 300
                    while not owner.closing.is_set() and time.monotonic() < deadline:
                        owner.closing.wait(0.2)
                    return
                if not block:
                    break
                try:
                    self.wfile.write(block)
                except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                    return
                sent += len(block)
                if owner.rate:
                    ahead = sent / owner.rate - (time.monotonic() - started)
                    if ahead > 0:
                        time.sleep(ahead)
        owner.transfers.append((self.path, asked, time.monotonic()))


class _Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    owner: "HttpsServer"


class HttpsServer:
    def __init__(self, root: Path, ca: TestCA | None, port: int = 0):
        self.root = Path(root).resolve()
        self.ca = ca
        self.redirects: dict[str, str] = {}
        self.stall_after: dict[str, int] = {}
        self.announce: dict[str, int] = {}
        self.closing = threading.Event()
        self.rate: float | None = None
        self.requests: list[str] = []
        self.transfers: list[tuple[str, float, float]] = []
        self._server = _Server(("127.0.0.1", port), _Handler)
        self._server.owner = self
        if ca is not None:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(str(ca.cert), str(ca.key))
            self._server.socket = context.wrap_socket(self._server.socket, server_side=True)
        self._thread: threading.Thread | None = None

    @property
    def port(self) -> int:
        return self._server.server_address[1]

    @property
    def host(self) -> str:
        return f"127.0.0.1:{self.port}"

    def url(self, remote_path: str) -> str:
        return f"https://{self.host}/wftp/{remote_path}"

    def start(self) -> "HttpsServer":
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()
        return self

    def close(self) -> None:
        self.closing.set()
        self._server.shutdown()
        self._server.server_close()

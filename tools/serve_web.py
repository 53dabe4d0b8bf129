#!/usr/bin/env python3
"""Serves the web version (build/web) the way a real host should.

    python3 tools/serve_web.py [FOLDER] [--bind ADDRESS] [--port N] [--https]

Each file goes out as the brotli or gzip copy the web build wrote beside it (FOLDER/NAME.br,
NAME.gz) when the browser takes that encoding, with its media type, an ETag (a repeated request
gets 304 Not Modified) and a cache rule: a file asked for with its version (NAME?v=...) never
changes, so the browser may keep it for a year; the rest is checked with the server each time.
Nothing outside FOLDER is served.

--https serves over TLS, which a phone needs for the service worker (offline play) and for
installing the page: browsers treat only localhost as secure without it. The first run makes a
certificate authority of this machine's own and a server certificate it signs for this
machine's addresses, in build/web-cert; install ca.pem on the phone once (the server offers it
at /ca.pem; see the README).
"""

import argparse
import email.utils
import http.server
import ipaddress
import os
import socket
import ssl
import subprocess
import sys
import urllib.parse

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
    ".pem": "application/x-x509-ca-cert",
}
# Precompressed copies, best first, as the build writes them.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
FOREVER = "public, max-age=31536000, immutable"


def accepted_encodings(header):
    """The content codings an Accept-Encoding header takes (q=0 refuses one)."""
    taken = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for p in params.split(";"):
            key, _, value = p.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            taken.add(name.strip().lower())
    return taken


class PageHandler(http.server.BaseHTTPRequestHandler):
    server_version = "Emberblade"
    root = "."
    authority = None  # the certificate authority's file, offered at /ca.pem over HTTPS

    def log_message(self, fmt, *args):  # one short line a request, on stderr
        sys.stderr.write("%s %s\n" % (self.address_string(), fmt % args))

    def file_for(self, url_path):
        """The file under the root that a URL path names, or None."""
        parts = [p for p in urllib.parse.unquote(url_path).split("/") if p]
        if any(p.startswith(".") or "\\" in p for p in parts):
            return None
        path = os.path.realpath(os.path.join(self.root, *parts))
        if path != self.root and not path.startswith(self.root + os.sep):
            return None
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        return path if os.path.isfile(path) else None

    def do_HEAD(self):
        self.answer(send_body=False)

    def do_GET(self):
        self.answer(send_body=True)

    def answer(self, send_body):
        url = urllib.parse.urlsplit(self.path)
        path = self.file_for(url.path)
        if url.path == "/ca.pem" and self.authority:
            path = self.authority
        if path is None or path.endswith((".br", ".gz")):
            self.send_error(404)
            return
        sent, encoding = path, None
        taken = accepted_encodings(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in taken and os.path.isfile(path + suffix):
                sent, encoding = path + suffix, name
                break
        info = os.stat(sent)
        etag = '"%x-%x-%s"' % (info.st_mtime_ns, info.st_size, encoding or "identity")
        versioned = "v" in urllib.parse.parse_qs(url.query)
        headers = {
            "Content-Type": TYPES.get(os.path.splitext(path)[1], "application/octet-stream"),
            "Cache-Control": FOREVER if versioned else "no-cache",
            "ETag": etag,
            "Last-Modified": email.utils.formatdate(info.st_mtime, usegmt=True),
            "Vary": "Accept-Encoding",
            "X-Content-Type-Options": "nosniff",
        }
        if encoding:
            headers["Content-Encoding"] = encoding
        if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            for key in ("Cache-Control", "ETag", "Vary"):
                self.send_header(key, headers[key])
            self.end_headers()
            return
        self.send_response(200)
        for key, value in headers.items():
            self.send_header(key, value)
        self.send_header("Content-Length", str(info.st_size))
        self.end_headers()
        if send_body:
            with open(sent, "rb") as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)


def machine_addresses():
    """This machine's addresses that a phone on the same network could reach it by."""
    found = {"127.0.0.1"}
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("192.0.2.1", 9))  # no packet is sent: this only picks the outgoing address
            found.add(s.getsockname()[0])
    except OSError:
        pass
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            found.add(info[4][0])
    except OSError:
        pass
    return sorted(found, key=lambda a: ipaddress.ip_address(a))


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.PIPE)


def certificate(folder, addresses):
    """The server certificate and key in `folder`, made (with the authority) when missing or
    when they do not name every address."""
    os.makedirs(folder, exist_ok=True)
    ca_key, ca = os.path.join(folder, "ca.key"), os.path.join(folder, "ca.pem")
    key, cert = os.path.join(folder, "server.key"), os.path.join(folder, "server.pem")
    names = os.path.join(folder, "names.txt")
    wanted = ",".join(["DNS:localhost"] + ["IP:" + a for a in addresses])
    if not (os.path.isfile(ca) and os.path.isfile(ca_key)):
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "825", "-sha256",
                "-subj", "/CN=Emberblade local test authority", "-keyout", ca_key, "-out", ca,
                "-addext", "basicConstraints=critical,CA:TRUE",
                "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    have = open(names).read() if os.path.isfile(names) else ""
    if have != wanted or not (os.path.isfile(cert) and os.path.isfile(key)):
        request = os.path.join(folder, "server.csr")
        extensions = os.path.join(folder, "server.ext")
        with open(extensions, "w") as f:
            f.write("subjectAltName=%s\nextendedKeyUsage=serverAuth\n"
                    "basicConstraints=CA:FALSE\n" % wanted)
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=Emberblade", "-keyout",
                key, "-out", request)
        # 825 days: the longest that iPhones accept for a server certificate.
        openssl("x509", "-req", "-in", request, "-CA", ca, "-CAkey", ca_key, "-CAcreateserial",
                "-days", "825", "-sha256", "-out", cert, "-extfile", extensions)
        with open(names, "w") as f:
            f.write(wanted)
    return cert, key, ca


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--bind", default="127.0.0.1",
                        help="address to listen on (0.0.0.0: every address, for a phone)")
    parser.add_argument("--port", type=int, default=8000, help="0 picks a free port")
    parser.add_argument("--https", action="store_true", help="serve over TLS (see the README)")
    parser.add_argument("--cert-dir", default=os.path.join(ROOT, "build", "web-cert"))
    args = parser.parse_args()

    folder = os.path.realpath(args.folder)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit("serve_web: no web page in %s (cmake --preset web && cmake --build --preset web)"
                 % folder)
    handler = type("Handler", (PageHandler,), {"root": folder})
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    scheme = "http"
    hosts = [args.bind]
    if args.bind in ("0.0.0.0", ""):
        hosts = machine_addresses()
    if args.https:
        try:
            cert, key, ca = certificate(args.cert_dir, machine_addresses())
        except (OSError, subprocess.CalledProcessError) as e:
            sys.exit("serve_web: cannot make the certificate: %s" % getattr(e, "stderr", e))
        handler.authority = ca
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        scheme = "https"
        print("serve_web: a phone trusts this server once it trusts %s (offered at /ca.pem)" % ca,
              flush=True)
    port = server.server_address[1]
    for host in hosts:
        print("serve_web: %s at %s://%s:%d/" % (folder, scheme, host, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()

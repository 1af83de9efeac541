#!/usr/bin/env python3
"""HTTPS test server for the ticker download, on 127.0.0.1 with the certificate it is given.

Paths: /tickertext/ticker.txt serves --file; /big sends --big-bytes bytes without a length;
/redirect-http and /redirect-https answer 302 to the ticker file over HTTP or HTTPS; any
other path answers 404. Every request is appended to --log as "<path> <Cache-Control>".
Once listening, the port is written to --port-file. Ends by itself after --lifetime seconds.
"""
import argparse
import http.server
import os
import ssl
import threading


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        args = self.server.args
        with open(args.log, "a", encoding="latin-1") as log:
            log.write(f"{self.path} {self.headers.get('Cache-Control', '')}\n")
        if self.path == "/tickertext/ticker.txt":
            with open(args.file, "rb") as source:
                body = source.read()
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        elif self.path == "/big":
            self.send_response(200)
            self.end_headers()
            chunk = b"x" * 65536
            sent = 0
            try:
                while sent < args.big_bytes:
                    self.wfile.write(chunk)
                    sent += len(chunk)
            except OSError:
                pass
        elif self.path in ("/redirect-http", "/redirect-https"):
            scheme = "http" if self.path == "/redirect-http" else "https"
            port = self.server.server_address[1]
            self.send_response(302)
            self.send_header("Location", f"{scheme}://localhost:{port}/tickertext/ticker.txt")
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            self.send_error(404)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--file", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--big-bytes", type=int, default=2 * 1024 * 1024)
    parser.add_argument("--lifetime", type=float, default=600)
    args = parser.parse_args()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.args = args
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)

    temporary = args.port_file + ".part"
    with open(temporary, "w", encoding="ascii") as port_file:
        port_file.write(str(server.server_address[1]))
    os.replace(temporary, args.port_file)

    threading.Timer(args.lifetime, server.shutdown).start()
    server.serve_forever()


if __name__ == "__main__":
    main()

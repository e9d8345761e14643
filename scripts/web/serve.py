#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1, compressed as a web host would, with the types browsers
need (application/wasm for streaming compilation) and no caching that could hide a new
version from the service worker."""
import gzip
import http.server
import os
import sys

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
}


class Handler(http.server.BaseHTTPRequestHandler):
    root = '.'
    compressed = {}

    def do_GET(self):
        self.respond(with_body=True)

    def do_HEAD(self):
        self.respond(with_body=False)

    def respond(self, with_body):
        path = self.path.split('?', 1)[0].split('#', 1)[0]
        if path.endswith('/'):
            path += 'index.html'
        file = os.path.realpath(os.path.join(self.root, path.lstrip('/')))
        if not file.startswith(self.root + os.sep) or not os.path.isfile(file):
            self.send_error(404)
            return
        with open(file, 'rb') as f:
            body = f.read()
        kind = TYPES.get(os.path.splitext(file)[1], 'application/octet-stream')
        self.send_response(200)
        self.send_header('Content-Type', kind)
        self.send_header('Cache-Control', 'no-cache')
        if 'gzip' in self.headers.get('Accept-Encoding', '') and not kind.startswith('image/'):
            key = (file, os.path.getmtime(file))
            if key not in self.compressed:
                self.compressed[key] = gzip.compress(body, 6)
            body = self.compressed[key]
            self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def log_message(self, *args):
        pass


def main():
    root = os.path.realpath(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    Handler.root = root
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), Handler)
    print(f'Orchardia is served at http://127.0.0.1:{server.server_port}/ (Ctrl-C stops)', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()

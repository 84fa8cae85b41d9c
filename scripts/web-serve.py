#!/usr/bin/env python3
"""Serves the browser build's folder of static files on 127.0.0.1.

    scripts/web-serve.py FOLDER [PORT]

PORT 0 (the default) lets the system choose a free one. The address is
printed on the first line of standard output once the server listens, so
that a caller can wait for it. Responses are gzip-compressed when the
browser accepts it, as a web server in front of a real site would send
them (scripts/web-sizes.sh measures the same transfer), and the program's
.wasm file goes out as application/wasm, which the browser wants in order
to compile it while it downloads.
"""
import gzip
import http.server
import os
import sys

# Compressed bodies, made once per file and kept while it is unchanged.
_compressed = {}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm', '.data': 'application/octet-stream',
                             '.js': 'text/javascript'})

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        accepts = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not accepts or not os.path.isfile(path):
            return super().send_head()
        info = os.stat(path)
        key = (path, info.st_mtime_ns, info.st_size)
        body = _compressed.get(key)
        if body is None:
            with open(path, 'rb') as source:
                body = gzip.compress(source.read(), compresslevel=6, mtime=0)
            _compressed[key] = body
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        self.wfile.write(body)
        return None

    def log_message(self, format, *args):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    handler = lambda *args, **kwargs: Handler(*args, directory=folder, **kwargs)
    with http.server.ThreadingHTTPServer(('127.0.0.1', port), handler) as server:
        print('http://127.0.0.1:%d/' % server.server_address[1], flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == '__main__':
    main()

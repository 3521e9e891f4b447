#!/usr/bin/env python3
"""Serves the web edition's folder on 127.0.0.1 (make web-serve, and the tests).

Usage: serve.py DIR PORT (0 for a free one; the port is printed).
A file is sent as its .br or .gz beside it where the browser takes that
encoding, with the type of the file itself. Every file is revalidated at
each load (by a tag of its time and size); the service worker keeps the
offline copy.
"""
import functools
import http.server
import os
import sys

TYPES = {'.wasm': 'application/wasm', '.js': 'text/javascript', '.html': 'text/html; charset=utf-8',
         '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.ico': 'image/x-icon'}
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        accepted = {e.split(';')[0].strip() for e in self.headers.get('Accept-Encoding', '').split(',')}
        for encoding, suffix in ENCODINGS:
            if encoding in accepted and os.path.isfile(path + suffix) and \
                    os.path.getmtime(path + suffix) >= os.path.getmtime(path):
                return self.send_file(path + suffix, self.guess_type(path), encoding)
        if os.path.isfile(path):
            return self.send_file(path, self.guess_type(path), None)
        return super().send_head()

    def send_file(self, path, content_type, encoding):
        stat = os.stat(path)
        # A tag, no date: the tag changes with every write, also within the
        # second a date would name (a service worker's script is asked for by
        # its date alone, and a new one must not be taken for the old).
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}"'
        if self.headers.get('If-None-Match') == tag:
            self.send_response(304)
            self.send_header('ETag', tag)
            self.send_header('Cache-Control', 'no-cache')
            self.end_headers()
            return None
        f = open(path, 'rb')
        self.send_response(200)
        self.send_header('Content-Type', content_type)
        self.send_header('Content-Length', str(stat.st_size))
        self.send_header('ETag', tag)
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        return f

    def log_message(self, *args):
        pass


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    handler = functools.partial(Handler, directory=sys.argv[1])
    with http.server.ThreadingHTTPServer(('127.0.0.1', int(sys.argv[2])), handler) as server:
        print(f'QKT Calc on http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C ends)', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == '__main__':
    main()

// SPDX-License-Identifier: GPL-3.0-or-later
// A small static server for the built page, bound to 127.0.0.1 on a free port: the types a
// browser needs (wasm for streaming compilation, the manifest, fonts), gzip when asked for, and
// a log of what was served so a test can tell what a visit downloaded. `online = false` makes
// it refuse every request, like a network that is gone.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.wav': 'audio/wav',
  '.txt': 'text/plain; charset=utf-8',
};
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.json', '.webmanifest', '.wasm', '.svg', '.txt']);

export function contentType(file) {
  return TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

/** Starts serving `root`; resolves to { url, log, online, delays, close() }. `isolated` serves
 *  the page cross-origin isolated, which gives it the browser's fine-grained clock
 *  (measurements). `extra` maps paths to texts served beside the root's files (a host's own
 *  files). `delays` (changeable later) holds back the answer for a path by that many
 *  milliseconds, as a slow network would. */
export async function serve(root, { gzip = true, isolated = false, extra = {}, delays = {} } = {}) {
  root = path.resolve(root);
  const state = { log: [], online: true, delays };
  const packedCache = new Map();   // file -> { mtimeMs, packed }
  const gzipOf = (file, body, mtimeMs) => {
    const hit = packedCache.get(file);
    if (hit && hit.mtimeMs === mtimeMs) return hit.packed;
    const packed = zlib.gzipSync(body, { level: 9 });
    packedCache.set(file, { mtimeMs, packed });
    return packed;
  };
  const server = http.createServer((req, res) => {
    if (!state.online) {
      req.socket.destroy();
      return;
    }
    const wait = state.delays[decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname).replace(/^\/+/, '')];
    if (wait) {
      setTimeout(() => answer(req, res), wait);
      return;
    }
    answer(req, res);
  });
  const answer = (req, res) => {
    if (!state.online) {
      req.socket.destroy();
      return;
    }
    const url = new URL(req.url, 'http://127.0.0.1');
    let rel = decodeURIComponent(url.pathname).replace(/^\/+/, '');
    if (rel === '' || rel.endsWith('/')) rel += 'index.html';
    if (Object.hasOwn(extra, rel)) {
      const text = Buffer.from(extra[rel]);
      state.log.push({ path: rel, status: 200, bytes: text.length, gzipBytes: text.length });
      res.writeHead(200, { 'Content-Type': contentType(rel), 'Cache-Control': 'no-cache' });
      res.end(req.method === 'HEAD' ? undefined : text);
      return;
    }
    const file = path.resolve(root, rel);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      state.log.push({ path: rel, status: 404, bytes: 0, gzipBytes: 0 });
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
      return;
    }
    const body = fs.readFileSync(file);
    const stat = fs.statSync(file);
    const etag = `"${stat.size.toString(16)}-${stat.mtimeMs.toString(16)}"`;
    const headers = { 'Content-Type': contentType(file), 'Cache-Control': 'no-cache', ETag: etag };
    if (isolated) {
      headers['Cross-Origin-Opener-Policy'] = 'same-origin';
      headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
    }
    const ext = path.extname(file).toLowerCase();
    const packed = gzipOf(file, body, stat.mtimeMs);
    if (req.headers['if-none-match'] === etag) {
      state.log.push({ path: rel, status: 304, bytes: 0, gzipBytes: 0 });
      res.writeHead(304, headers);
      res.end();
      return;
    }
    const useGzip = gzip && COMPRESSIBLE.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    state.log.push({ path: rel, status: 200, bytes: body.length, gzipBytes: packed.length });
    if (useGzip) {
      headers['Content-Encoding'] = 'gzip';
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : packed);
    } else {
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    }
  };
  // Keep-alive sockets would outlive close(): track and end them.
  const sockets = new Set();
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    log: state.log,
    delays: state.delays,
    set online(v) {
      state.online = v;
      if (!v) for (const s of sockets) s.destroy();
    },
    get online() { return state.online; },
    close() {
      for (const s of sockets) s.destroy();
      return new Promise((resolve) => server.close(() => resolve()));
    },
  };
}

// Starts a server program on a free loopback port and launches Debian's
// Chromium through playwright-core, one of each per test file.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

export const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

// Runs `bin` with port 0 (any free port); resolves once it prints "listening on <port>".
export function startServer(bin, args = [], env = {}) {
  // A cache folder of its own: a server clears the session folders it finds there at start.
  const cache = env.ORVIX_CACHE ?? mkdtempSync(join(tmpdir(), 'orvix-cache-'));
  return new Promise((resolve, reject) => {
    const child = spawn(bin, [...args, '0'], { env: { ...process.env, ORVIX_ADDRESS: '127.0.0.1', ORVIX_CACHE: cache, ...env }, stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    const timer = setTimeout(() => { child.kill('SIGKILL'); reject(new Error(`${bin} did not start`)); }, 60000);
    child.on('error', (e) => { clearTimeout(timer); reject(e); });
    child.on('exit', (code) => { clearTimeout(timer); reject(new Error(`${bin} exited with ${code}`)); });
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /listening on (\d+)/.exec(out);
      if (m) {
        clearTimeout(timer);
        child.removeAllListeners('exit');
        resolve({
          url: `http://127.0.0.1:${m[1]}`,
          stop: () => new Promise((done) => {
            child.once('exit', () => {
              if (env.ORVIX_CACHE === undefined) rmSync(cache, { recursive: true, force: true });
              done();
            });
            child.kill('SIGTERM');
          }),
        });
      }
    });
  });
}

// Playwright gives each launch a fresh temporary profile (user-data-dir).
// `popupBlocker`: keep Chromium's pop-up blocker, which Playwright turns off.
export async function launchBrowser({ popupBlocker = false } = {}) {
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    ignoreDefaultArgs: popupBlocker ? ['--disable-popup-blocking'] : [],
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  return {
    browser,
    close: () => browser.close(),
  };
}

// What a browser meets when things go wrong: a failed asynchronous request
// tells the user, and too many cookies never lock a browser out.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { ORVIX_BIN, serveForFile } from './support/session.mjs';

const TESTAPP = process.env.ORVIX_TESTAPP ||
  fileURLToPath(new URL('../../build/tests/e2e/testapp/orvix_testapp', import.meta.url));
const FILES = fileURLToPath(new URL('../../Files', import.meta.url));

const testApp = serveForFile(TESTAPP);
const orvix = serveForFile(ORVIX_BIN, { ORVIX_FILES: process.env.ORVIX_FILES || FILES, ORVIX_UPDATE_HOST: '' });

test('a failed asynchronous request shows the user a message', async () => {
  const { context, page, dialogs } = await testApp.newSession();
  try {
    await page.goto(testApp.server.url + '/');
    const failures = [
      [(route) => route.fulfill({ status: 503, contentType: 'text/html', body: '<h1>Too many sessions</h1>' }), /HTTP 503/],
      [(route) => route.fulfill({ status: 413, contentType: 'text/plain', body: 'Request body too large.' }), /HTTP 413/],
      [(route) => route.abort('connectionreset'), /connection to the server was lost/],
    ];
    for (const [fail, message] of failures) {
      await page.route('**/event', fail);
      const before = dialogs.length;
      await page.click('#AlertsButton');
      for (let i = 0; i < 3000 && dialogs.length === before; i++) await page.waitForTimeout(20);
      assert.equal(dialogs.length, before + 1, String(message));
      assert.match(dialogs[before], message);
      await page.unroute('**/event');
    }
    // The page goes on working once the server answers again.
    await page.fill('#NameEdit', 'back');
    await page.press('#NameEdit', 'Enter');
    await page.waitForFunction(() => document.getElementById('Echo').textContent === 'back');
  } finally {
    await context.close();
  }
});

test('a browser carrying too many of the site cookies still reaches the landing page', async () => {
  const { context, page } = await orvix.newSession();
  try {
    // 19 KB of cookies: past the 16 KB head the server reads.
    const url = orvix.server.url;
    const cookies = [];
    for (let i = 0; i < 6; i++) cookies.push({ name: 'SavedSizing' + i, value: 'x'.repeat(3200), url });
    await context.addCookies(cookies);
    const response = await page.goto(url + '/');
    assert.equal(response.status(), 200);
    assert.match(page.url(), /\/EXEC\/[0-9a-f]{32}\/$/);
    await page.waitForSelector('#Talvernlogo');
    // Each later request of that browser works too.
    const again = await page.reload();
    assert.equal(again.status(), 200);
  } finally {
    await context.close();
  }
});

// The sizing page's time limit in Chromium, with both timers shortened: the
// warning appears, "Okay" hides it, and the session then ends on the landing page.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { launchBrowser, startServer } from './support/harness.mjs';

const BIN = process.env.ORVIX_BIN || fileURLToPath(new URL('../../build/OnlineOrvixEXE', import.meta.url));
const FILES = fileURLToPath(new URL('../../Files', import.meta.url));

let server;
let chrome;

before(async () => {
  server = await startServer(BIN, [], {
    ORVIX_FILES: process.env.ORVIX_FILES || FILES,
    ORVIX_UPDATE_HOST: '',
    ORVIX_TEST_TIMER1_MS: '1000',
    ORVIX_TEST_TIMER2_MS: '2000',
  });
  chrome = await launchBrowser();
});

after(async () => {
  await chrome?.close();
  await server?.stop();
});

test('the time-out warning shows, then the session restarts on the landing page', async () => {
  const context = await chrome.browser.newContext({ viewport: { width: 1360, height: 1010 } });
  const page = await context.newPage();
  const dialogs = [];
  page.on('dialog', async (d) => { dialogs.push(d.message()); await d.accept(); });
  try {
    await page.goto(server.url + '/');
    await page.click('#Talvernlogo', { position: { x: 8, y: 8 } });
    await page.waitForSelector('#ModelTabs');
    const sizingUrl = page.url();
    assert.ok(!(await page.isVisible('#Timeoutregion')));

    await page.waitForSelector('#Timeoutregion', { state: 'visible', timeout: 30000 });
    assert.match(await page.textContent('#Timeoutregion'), /session length has been limited to 40 minutes\./);
    await Promise.all([page.waitForNavigation(), page.click('#IWButton7')]);
    assert.ok(!(await page.isVisible('#Timeoutregion')));

    // The second timer ends the session: the start address opens a new one.
    await page.waitForURL((u) => u.href !== sizingUrl, { timeout: 30000 });
    await page.waitForSelector('#IWImageFile3');  // the landing page's product picture
    assert.equal(await page.$('#ModelTabs'), null);
    const old = await context.request.get(sizingUrl);
    assert.match(await old.text(), /Your session has ended/);  // the old session is gone
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

// The set-up the browser test files share: one server and one Chromium per
// file, a fresh browser session per test, and the sizing page's helpers.
import { after, before } from 'node:test';
import { mkdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { launchBrowser, startServer } from './harness.mjs';

export const ORVIX_BIN = process.env.ORVIX_BIN ||
  fileURLToPath(new URL('../../../build/OnlineOrvixEXE', import.meta.url));
// Where the tests leave screenshots to look at.
export const SHOTS = fileURLToPath(new URL('../../../build/e2e-shots/', import.meta.url));

export const DESKTOP = { viewport: { width: 1360, height: 1010 } };

// Starts `bin` and Chromium before the file's tests and stops both after them.
// The returned object's server and chrome are set once the tests run.
export function serveForFile(bin, env = {}, { shots = false, popupBlocker = false } = {}) {
  const fixture = {
    server: undefined,
    chrome: undefined,
    // A new browser session (its own cookies) with one page, not yet loaded.
    // Alerts are accepted and their texts recorded in `dialogs`.
    async newSession(contextOptions = DESKTOP) {
      const context = await fixture.chrome.browser.newContext(contextOptions);
      const page = await context.newPage();
      const dialogs = [];
      page.on('dialog', async (d) => { dialogs.push(d.message()); await d.accept(); });
      return { context, page, dialogs };
    },
  };
  before(async () => {
    if (shots) mkdirSync(SHOTS, { recursive: true });
    fixture.server = await startServer(bin, [], env);
    fixture.chrome = await launchBrowser({ popupBlocker });
  });
  after(async () => {
    await fixture.chrome?.close();
    await fixture.server?.stop();
  });
  return fixture;
}

// Chooses a division on the landing page by its logo or product picture and
// waits for its sizing page. The logos' lower right lies under the product
// pictures: the click goes to the top left.
export async function openDivision(page, control) {
  await Promise.all([page.waitForNavigation(), page.click(`#${control}`, { position: { x: 8, y: 8 } })]);
  await page.waitForSelector('#ModelTabs');
}

// A new session of app on the main brand's sizing page.
export async function mainBrandSizingPage(app) {
  const session = await app.newSession();
  await session.page.goto(app.server.url + '/');
  await openDivision(session.page, 'IWImageFile3');  // the main brand's product picture
  await session.page.waitForSelector('#ResultGrid');
  return session;
}

// Polls cond until it holds (an alert, say, that a page shows after its load);
// the minute's bound only stops a broken build from hanging.
export async function waitFor(cond) {
  for (let i = 0; i < 3000 && !cond(); i++) await new Promise((r) => setTimeout(r, 20));
}

// The reply to the next asynchronous event.
export function asyncReply(page) {
  return page.waitForResponse((r) => r.url().endsWith('/event') && r.request().method() === 'POST');
}

export const cell = (page, grid, row, col) =>
  page.textContent(`#${grid} tr:nth-child(${row + 1}) td:nth-child(${col + 1})`);

export async function waitForCell(page, grid, row, col, re) {
  await page.waitForFunction(([g, r, c, src]) => {
    const td = document.querySelector(`#${g} tr:nth-child(${r + 1}) td:nth-child(${c + 1})`);
    return td && new RegExp(src).test(td.textContent);
  }, [grid, row, col, re.source]);
}

// Types a value into an edit and presses Enter; resolves once the reply came.
export async function enter(page, edit, value) {
  await page.fill(`#${edit}`, value);
  const reply = page.waitForResponse((r) => r.request().method() === 'POST');
  await page.press(`#${edit}`, 'Enter');
  await reply;
}

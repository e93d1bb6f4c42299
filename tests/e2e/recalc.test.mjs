// The recalculation pass of the sliding-gate and globe tabs in Chromium, on the real server.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { launchBrowser, startServer } from './support/harness.mjs';

const BIN = process.env.ORVIX_BIN ||
  fileURLToPath(new URL('../../build/OnlineOrvixEXE', import.meta.url));
const SHOTS = fileURLToPath(new URL('../../build/e2e-shots/', import.meta.url));

let server;
let chrome;

before(async () => {
  mkdirSync(SHOTS, { recursive: true });
  server = await startServer(BIN, [], { ORVIX_PORT: '0' });
  chrome = await launchBrowser();
});

after(async () => {
  await chrome?.close();
  await server?.stop();
});

// A new session on the main brand's sizing page.
async function sizingPage() {
  const context = await chrome.browser.newContext({ viewport: { width: 1360, height: 1010 } });
  const page = await context.newPage();
  const dialogs = [];
  page.on('dialog', async (d) => { dialogs.push(d.message()); await d.accept(); });
  await page.goto(server.url + '/');
  await page.click('#IWImageFile3');  // the main brand's product picture
  await page.waitForSelector('#ResultGrid');
  return { context, page, dialogs };
}

const cell = (page, grid, row, col) =>
  page.textContent(`#${grid} tr:nth-child(${row + 1}) td:nth-child(${col + 1})`);

async function waitForCell(page, grid, row, col, re) {
  await page.waitForFunction(([g, r, c, src]) => {
    const td = document.querySelector(`#${g} tr:nth-child(${r + 1}) td:nth-child(${c + 1})`);
    return td && new RegExp(src).test(td.textContent);
  }, [grid, row, col, re.source]);
}

async function enter(page, edit, value) {
  await page.fill(`#${edit}`, value);
  const reply = page.waitForResponse((r) => r.request().method() === 'POST');
  await page.press(`#${edit}`, 'Enter');
  await reply;
}

test('the first sizing of each tab shows its Cv', async () => {
  const { context, page, dialogs } = await sizingPage();
  try {
    assert.equal(await cell(page, 'ResultGrid', 1, 0), 'Calculated Cv: ');
    assert.match(await cell(page, 'ResultGrid', 1, 1), /^\d+\.\d+$/);
    assert.equal(await cell(page, 'ResultGrid', 0, 1), 'Results ');
    await page.screenshot({ path: SHOTS + 'sliding-gate.png' });

    await page.click('.o-tab[data-page="Globepage"]');
    await waitForCell(page, 'GlobeResultGrid', 1, 1, /^\d+\.\d+$/);
    assert.equal(await cell(page, 'GlobeResultGrid', 1, 0), 'Calculated Cv: ');
    await page.screenshot({ path: SHOTS + 'globe.png' });
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

test('an outlet pressure above the inlet raises the three-line alert and corrects the edit', async () => {
  const { context, page, dialogs } = await sizingPage();
  try {
    await enter(page, 'OutletPressEdit', '120');
    await page.waitForFunction(() => document.getElementById('OutletPressEdit').value === '99');
    for (let i = 0; i < 50 && dialogs.length < 1; i++) await page.waitForTimeout(20);
    assert.equal(dialogs.length, 1);
    assert.deepEqual(dialogs[0].split(/\r?\n/), [
      'Outlet Pressure must be less than Input Pressure',
      'Outlet Pressure has been temporarily adjusted',
      'Please re-enter',
    ]);
    // The corrected edit holds: Enter again brings no alert.
    await enter(page, 'OutletPressEdit', '99');
    await page.waitForTimeout(100);
    assert.equal(dialogs.length, 1);
  } finally {
    await context.close();
  }
});

test('gas and steam show their rows', async () => {
  const { context, page } = await sizingPage();
  try {
    await Promise.all([page.waitForNavigation(), page.click('#GasRB')]);
    await waitForCell(page, 'ResultGrid', 4, 0, /^Specific heat: $/);
    assert.equal(await cell(page, 'ResultGrid', 5, 0), 'Compressibility: ');
    assert.equal(await cell(page, 'ResultGrid', 9, 0), 'Calculated Xt:');
    assert.match(await cell(page, 'ResultGrid', 1, 1), /^\d+\.\d+$/);
    await enter(page, 'OutletPressEdit', '0');  // choked
    await page.waitForSelector('#NotificationRegion', { state: 'visible' });
    assert.match(await page.textContent('#SonicMessage'), /^The gas has reached maximum velocity/);
    await page.screenshot({ path: SHOTS + 'gas-sonic.png' });

    await Promise.all([page.waitForNavigation(), page.click('#SteamRB')]);
    await waitForCell(page, 'ResultGrid', 3, 1, /^Steam$/);
    for (let row = 4; row <= 7; row++) assert.equal(await cell(page, 'ResultGrid', row, 1), '');
    assert.match(await cell(page, 'ResultGrid', 1, 1), /^\d+\.\d+$/);
    await page.screenshot({ path: SHOTS + 'steam.png' });
  } finally {
    await context.close();
  }
});

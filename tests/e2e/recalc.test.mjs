// The recalculation pass of the sliding-gate and globe tabs in Chromium, on the real server.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  ORVIX_BIN, SHOTS, asyncReply, cell, enter, mainBrandSizingPage, serveForFile, waitForCell,
} from './support/session.mjs';

const app = serveForFile(ORVIX_BIN, { ORVIX_PORT: '0' }, { shots: true });

const sizingPage = () => mainBrandSizingPage(app);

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
    for (let i = 0; i < 3000 && dialogs.length < 1; i++) await page.waitForTimeout(20);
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

// What the results grid shows: per row whether it is drawn, per cell its
// class, text and look.
const gridShown = (page, grid) =>
  page.$eval(`#${grid}`, (t) => [...t.tBodies[0].rows].map((tr) => [
    tr.style.display,
    [...tr.cells].map((td) => [td.className, td.textContent, td.style.backgroundColor, td.style.color,
      td.style.fontWeight, td.style.textAlign || 'left']),
  ]));

test('after recalculations the results grid is what a fresh render draws', async () => {
  const { context, page, dialogs } = await sizingPage();
  try {
    await Promise.all([page.waitForNavigation(), page.click('#GasRB')]);
    await waitForCell(page, 'ResultGrid', 9, 0, /^Calculated Xt:$/);
    // Choked flow shows the pressure-drop row, an open outlet hides it again.
    for (const [edit, value] of [['OutletPressEdit', '0'], ['Flowedit', '900'], ['OutletPressEdit', '60'],
      ['OutletPressEdit', '0']]) await enter(page, edit, value);
    const choked = await gridShown(page, 'ResultGrid');
    assert.equal(choked[10][0], '');
    await page.reload();
    assert.deepEqual(await gridShown(page, 'ResultGrid'), choked);

    await enter(page, 'OutletPressEdit', '60');
    await enter(page, 'Flowedit', '50');
    const open = await gridShown(page, 'ResultGrid');
    assert.equal(open[10][0], 'none');
    assert.notDeepEqual(open, choked);
    await page.reload();
    assert.deepEqual(await gridShown(page, 'ResultGrid'), open);
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

test('a size chosen on the globe tab stays chosen and is the size sized', async () => {
  const { context, page, dialogs } = await sizingPage();
  try {
    await page.click('.o-tab[data-page="Globepage"]');
    await waitForCell(page, 'GlobeResultGrid', 1, 1, /^\d+\.\d+$/);
    await Promise.all([page.waitForNavigation(), page.selectOption('#Globesizecombo', { label: '3.00 in' })]);
    assert.equal(await page.$eval('#Globesizecombo', (s) => s.options[s.selectedIndex].text), '3.00 in');
    // Passes that refill the list keep it: Enter twice.
    await enter(page, 'GlobeFlowedit', '20');
    await enter(page, 'GlobeFlowedit', '30');
    assert.equal(await page.$eval('#Globesizecombo', (s) => s.options[s.selectedIndex].text), '3.00 in');
    assert.equal(await page.inputValue('#GlobeUpDiamEdit'), '3.00 in');  // the pipes follow the size sized
    await page.screenshot({ path: SHOTS + 'globe-size-kept.png' });
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

// Water 300 gpm, 100 to 80 psig on the globe: Cv = 300 / sqrt(20) = 67.08.
test('a fluid round trip comes back to the flow unit the tab used', async () => {
  const { context, page } = await sizingPage();
  const unit = (combo) => page.$eval(`#${combo}`, (s) => s.options[s.selectedIndex].text);
  const fluid = (radio) => Promise.all([page.waitForNavigation(), page.click(`#${radio}`)]);
  try {
    await page.click('.o-tab[data-page="Globepage"]');
    await waitForCell(page, 'GlobeResultGrid', 1, 1, /^\d+\.\d+$/);
    await enter(page, 'GlobeFlowedit', '300');
    await waitForCell(page, 'GlobeResultGrid', 1, 1, /^67\.08$/);
    await fluid('GlobeGasRB');
    assert.equal(await unit('GlobeFlowUnitCombo'), 'Std cubic feet per hr');
    assert.equal(await page.inputValue('#GlobeFlowedit'), '300');
    await fluid('GlobeLiquidRB');
    assert.equal(await unit('GlobeFlowUnitCombo'), 'Gallons per Minute');
    assert.equal(await cell(page, 'GlobeResultGrid', 1, 1), '67.08');

    // Sliding gate: m³/h through gas and steam and back.
    await page.click('.o-tab[data-page="SGpage"]');
    await waitForCell(page, 'ResultGrid', 1, 1, /^\d+\.\d+$/);
    const changed = asyncReply(page);
    await page.selectOption('#FlowUnitCombo', { label: 'Cubic Meters per Hour' });
    await changed;
    for (const [radio, label] of [['GasRB', 'Std cubic meters per hr'], ['SteamRB', 'Pounds per Hour'],
      ['LiquidRB', 'Cubic Meters per Hour']]) {
      await fluid(radio);
      assert.equal(await unit('FlowUnitCombo'), label, radio);
    }
    await page.screenshot({ path: SHOTS + 'fluid-round-trip.png' });
  } finally {
    await context.close();
  }
});

// The fluid panel in Chromium, on the real server: a liquid entered away from its
// listed temperature is applied and sized.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ORVIX_BIN, SHOTS, cell, enter, openDivision, serveForFile, waitForCell } from './support/session.mjs';

const app = serveForFile(ORVIX_BIN, { ORVIX_PORT: '0' }, { shots: true });

test('a liquid applied at 150 °F is listed with its temperature and sized', async () => {
  const { context, page, dialogs } = await app.newSession();
  try {
    await page.goto(app.server.url + '/');
    await page.click('#IWImageFile3');  // the main brand's product picture
    await page.waitForSelector('#ResultGrid');
    const listedCv = await cell(page, 'ResultGrid', 1, 1);
    assert.match(listedCv, /^\d+\.\d+$/);
    assert.equal(await page.isVisible('#AmbientRegion'), false);

    await Promise.all([page.waitForNavigation(), page.click('#NonAmbientRadio')]);
    await page.waitForSelector('#AmbientRegion', { state: 'visible' });
    assert.equal(await page.inputValue('#AmbMaterialEdit'), 'Water @ Ambient Temp (60-85 Deg. F)');
    assert.equal(await page.inputValue('#AmbTempEdit'), '60');
    assert.equal(await page.isVisible('#AutocalcCheckbox'), true);
    await page.screenshot({ path: SHOTS + 'fluid-panel.png' });

    // The water properties at 150 °F, then Apply.
    await page.fill('#AmbTempEdit', '150');
    await Promise.all([page.waitForNavigation(), page.click('#AutocalcCheckbox')]);
    assert.equal(await page.inputValue('#AmbViscEdit'), '0.427');
    assert.equal(await page.inputValue('#AmbSpecHeatEdit'), '3.72');
    await Promise.all([page.waitForNavigation(), page.click('#Ambientapply')]);

    assert.equal(await page.isVisible('#AmbientRegion'), false);
    assert.equal(await cell(page, 'ResultGrid', 3, 1), '(USR) Water @ 150°F');
    const options = await page.$$eval('#MaterialCombo option', (os) => os.map((o) => o.textContent));
    assert.equal(options[0], '(USR) Water @ 150°F');
    assert.equal(await page.$eval('#MaterialCombo', (s) => s.selectedIndex), 0);
    assert.equal(await page.isChecked('#NonAmbientRadio input'), true);
    const cv = await cell(page, 'ResultGrid', 1, 1);
    assert.match(cv, /^\d+\.\d+$/);
    assert.notEqual(cv, listedCv);
    await page.screenshot({ path: SHOTS + 'fluid-applied.png' });
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

test('a fluid with a negative specific gravity is refused and nothing sticks', async () => {
  const { context, page, dialogs } = await app.newSession();
  try {
    await page.goto(app.server.url + '/');
    await page.click('#IWImageFile3');
    await page.waitForSelector('#ResultGrid');
    const listedCv = await cell(page, 'ResultGrid', 1, 1);
    const options = await page.$$eval('#MaterialCombo option', (os) => os.map((o) => o.textContent));

    await Promise.all([page.waitForNavigation(), page.click('#NonAmbientRadio')]);
    await page.waitForSelector('#AmbientRegion', { state: 'visible' });
    await page.fill('#AmbMaterialEdit', 'BadFluid');
    await page.fill('#AmbTempEdit', '150');
    await page.fill('#AmbSpecGravEdit', '-1');
    await Promise.all([page.waitForNavigation(), page.click('#Ambientapply')]);
    for (let i = 0; i < 3000 && dialogs.length < 1; i++) await page.waitForTimeout(20);
    assert.deepEqual(dialogs, ["The fluid's Specific Gravity must be greater than zero"]);
    assert.deepEqual(await page.$$eval('#MaterialCombo option', (os) => os.map((o) => o.textContent)), options);
    assert.equal(await cell(page, 'ResultGrid', 3, 1), 'Water @ Ambient Temp (60-85 Deg. F)');
    assert.equal(await cell(page, 'ResultGrid', 1, 1), listedCv);
    await page.screenshot({ path: SHOTS + 'fluid-refused.png' });

    // The page still calculates: Cancel, then a new flow.
    await Promise.all([page.waitForNavigation(), page.click('#Ambientclose')]);
    await page.waitForSelector('#AmbientRegion', { state: 'hidden' });
    await page.fill('#Flowedit', '20');
    const reply = page.waitForResponse((r) => r.request().method() === 'POST');
    await page.press('#Flowedit', 'Enter');
    await reply;
    await page.waitForFunction((cv) => {
      const td = document.querySelector('#ResultGrid tr:nth-child(2) td:nth-child(2)');
      return td && td.textContent !== cv;
    }, listedCv);
    assert.match(await cell(page, 'ResultGrid', 1, 1), /^\d+\.\d+$/);
    assert.equal(dialogs.length, 1);
  } finally {
    await context.close();
  }
});

// Changes tab and waits for the pass of the change.
async function tab(page, name) {
  const reply = page.waitForResponse((r) => r.request().method() === 'POST');
  await page.click(`.o-tab[data-page="${name}"]`);
  await reply;
}

test('a gas applied on the regulator tab is not sized by the other tabs', async () => {
  const { context, page, dialogs } = await app.newSession();
  try {
    await page.goto(app.server.url + '/');
    await page.click('#IWImageFile3');
    await page.waitForSelector('#ResultGrid');
    // Water, 20 gpm, 100 to 80 psi: 20 × √(1 / 20).
    await enter(page, 'Flowedit', '20');
    await waitForCell(page, 'ResultGrid', 1, 1, /^4\.47$/);

    await tab(page, 'MkBraxelPage');
    await Promise.all([page.waitForNavigation(), page.click('#MkNonAmbientRadio')]);
    await page.waitForSelector('#AmbientRegion', { state: 'visible' });
    await page.fill('#AmbMaterialEdit', 'Propane');
    await page.fill('#AmbTempEdit', '70');
    await page.fill('#AmbSpecGravEdit', '1.52');
    await page.fill('#AmbViscEdit', '0.008');
    await Promise.all([page.waitForNavigation(), page.click('#Ambientapply')]);
    await waitForCell(page, 'MkResultGrid', 3, 1, /^\(USR\) Propane$/);

    await tab(page, 'SGpage');
    await waitForCell(page, 'ResultGrid', 3, 1, /^Water @ Ambient Temp/);
    assert.equal(await cell(page, 'ResultGrid', 7, 1), '1');
    assert.equal(await cell(page, 'ResultGrid', 1, 1), '4.47');
    assert.equal(await page.isChecked('#AmbientRadio input'), true);
    await tab(page, 'Globepage');
    await waitForCell(page, 'GlobeResultGrid', 3, 1, /^Water @ Ambient Temp/);
    assert.equal(await cell(page, 'GlobeResultGrid', 1, 1), '2.24');  // 10 gpm
    await page.screenshot({ path: SHOTS + 'fluid-regulator-other-tabs.png' });
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

test('a gas below absolute zero is refused with one alert and nothing sticks', async () => {
  const { context, page, dialogs } = await app.newSession();
  try {
    await page.goto(app.server.url + '/');
    await page.click('#IWImageFile3');
    await page.waitForSelector('#ResultGrid');
    await Promise.all([page.waitForNavigation(), page.click('#GasRB')]);
    await waitForCell(page, 'ResultGrid', 3, 1, /\S/);
    const listedCv = await cell(page, 'ResultGrid', 1, 1);
    const fluid = await cell(page, 'ResultGrid', 3, 1);
    const options = await page.$$eval('#MaterialCombo option', (os) => os.map((o) => o.textContent));

    await Promise.all([page.waitForNavigation(), page.click('#NonAmbientRadio')]);
    await page.waitForSelector('#AmbientRegion', { state: 'visible' });
    await page.fill('#AmbMaterialEdit', 'Cold gas');
    await page.fill('#AmbTempEdit', '-500');
    await Promise.all([page.waitForNavigation(), page.click('#Ambientapply')]);
    for (let i = 0; i < 3000 && dialogs.length < 1; i++) await page.waitForTimeout(20);
    assert.deepEqual(dialogs, ["The fluid's Temperature must be above absolute zero (-459.67 °F, -273.15 °C)"]);
    assert.deepEqual(await page.$$eval('#MaterialCombo option', (os) => os.map((o) => o.textContent)), options);
    assert.equal(await cell(page, 'ResultGrid', 3, 1), fluid);
    assert.equal(await cell(page, 'ResultGrid', 1, 1), listedCv);

    // The next passes calculate without an alert.
    await Promise.all([page.waitForNavigation(), page.click('#Ambientclose')]);
    await enter(page, 'Flowedit', '2000');
    await page.waitForFunction((cv) => {
      const td = document.querySelector('#ResultGrid tr:nth-child(2) td:nth-child(2)');
      return td && td.textContent !== cv;
    }, listedCv);
    assert.equal(dialogs.length, 1);
  } finally {
    await context.close();
  }
});

// Rows 1 to 5 of a result grid's value column.
const results = (page, grid) =>
  page.$$eval(`#${grid} tr td:nth-child(2)`, (tds) => tds.slice(1, 6).map((td) => td.textContent));

// Steam 2.3 lb/h, 100 to 80 psig on the small-flow tab: trim K at 93.6 % saturated
// (worked in the small-flow page tests). Each tab's "Saturated Steam" radio, after
// 500 °F was applied there, sizes saturated steam again.
test('"Saturated Steam" brings saturated steam back after 500 °F was applied', async () => {
  const { context, page, dialogs } = await app.newSession();
  try {
    await page.goto(app.server.url + '/');
    await openDivision(page, 'Tessellogo');
    await tab(page, 'TesselPage');
    await Promise.all([page.waitForNavigation(), page.click('#TZKSteamRB')]);
    await page.fill('#TZKInletPressEdit', '100');
    await page.fill('#TZKOutletPressEdit', '80');
    await enter(page, 'TZKFlowedit', '2.3');
    await waitForCell(page, 'TZKResultGrid', 5, 1, /^93\.6%$/);
    const tabs = [
      { page: 'TesselPage', grid: 'TZKResultGrid', nameRow: 7, superheated: /^Superheated Steam {2}@ 500°F$/,
        ambient: 'TZKAmbientRadio', nonAmbient: 'TZKNonAmbientRadio', list: 'TZKMaterialCombo' },
      { page: 'Globepage', grid: 'GlobeResultGrid', nameRow: 3, superheated: /^\(USR\) Superheated Steam {2}@ 500°F$/,
        ambient: 'AmbientRadioGL', nonAmbient: 'NonAmbientRadioGL', list: 'GlobeMaterialCombo' },
    ];
    for (const t of tabs) {
      if (t.page !== 'TesselPage') await tab(page, t.page);  // the small-flow tab is open
      await waitForCell(page, t.grid, t.nameRow, 1, /^Steam$/);
      const saturated = await results(page, t.grid);

      await Promise.all([page.waitForNavigation(), page.click(`#${t.nonAmbient}`)]);
      await page.waitForSelector('#AmbientRegion', { state: 'visible' });
      await page.fill('#AmbTempEdit', '500');
      await Promise.all([page.waitForNavigation(), page.click('#Ambientapply')]);
      await waitForCell(page, t.grid, t.nameRow, 1, t.superheated);
      assert.equal(await page.isChecked(`#${t.nonAmbient} input`), true, t.page);

      await Promise.all([page.waitForNavigation(), page.click(`#${t.ambient}`)]);
      await waitForCell(page, t.grid, t.nameRow, 1, /^Steam$/);
      for (const r of ['TZKAmbientRadio', 'AmbientRadioGL']) assert.equal(await page.isChecked(`#${r} input`), true, r);
      assert.equal(await page.isChecked(`#${t.nonAmbient} input`), false, t.page);
      assert.equal(await page.$eval(`#${t.list}`, (s) => s.options[s.selectedIndex].textContent), 'Steam');
      assert.deepEqual(await results(page, t.grid), saturated, t.page);
    }
    assert.equal(await cell(page, 'TZKResultGrid', 5, 1), '93.6%');
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

// Entries as a user types them in Chromium: the pressure drop, a decimal comma,
// and the globe tab's first results.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ORVIX_BIN, SHOTS, asyncReply, cell, enter, mainBrandSizingPage, serveForFile, waitForCell } from './support/session.mjs';

const app = serveForFile(ORVIX_BIN, { ORVIX_PORT: '0' }, { shots: true });

const sizingPage = () => mainBrandSizingPage(app);

async function settle(page, dialogs, count) {
  for (let i = 0; i < 3000 && dialogs.length < count; i++) await page.waitForTimeout(20);
  await page.waitForTimeout(50);
}

async function openGlobeTab(page) {
  const reply = asyncReply(page);
  await page.click('.o-tab[data-page="Globepage"]');
  await reply;
  await waitForCell(page, 'GlobeResultGrid', 1, 1, /^\d+\.\d+$/);
}

test('Delta P takes any drop below the absolute inlet and refuses the rest in words', async () => {
  const { context, page, dialogs } = await sizingPage();
  try {
    assert.equal(await page.textContent('#SGOutletLabel'), 'Outlet pres.');
    await page.fill('#OutletPressEdit', '100');
    await Promise.all([page.waitForNavigation(), page.click('#OutletPressRB2')]);
    assert.equal(await page.textContent('#SGOutletLabel'), 'Delta P');
    // 100 psi from 100 psig: an outlet of 0 psig, sized as such.
    await settle(page, dialogs, 0);
    assert.deepEqual(dialogs, []);
    assert.equal(await page.inputValue('#OutletPressEdit'), '100');
    const cv = await cell(page, 'ResultGrid', 1, 1);
    assert.match(cv, /^\d+\.\d+$/);
    await page.screenshot({ path: SHOTS + 'delta-p.png' });

    const refusals = [
      ['-10', 'Delta P (the pressure drop) must be greater than zero'],
      ['0', 'Delta P (the pressure drop) must be greater than zero'],
      ['120', 'Delta P (the pressure drop) must be less than the absolute inlet pressure'],
    ];
    for (const [drop, alert] of refusals) {
      const before = dialogs.length;
      await enter(page, 'OutletPressEdit', drop);
      await settle(page, dialogs, before + 1);
      assert.deepEqual(dialogs.slice(before), [alert]);
      assert.equal(await page.inputValue('#OutletPressEdit'), drop);  // refused, not corrected
      assert.equal(await cell(page, 'ResultGrid', 1, 1), cv);
    }

    await Promise.all([page.waitForNavigation(), page.click('#OutletPressRB')]);
    assert.equal(await page.textContent('#SGOutletLabel'), 'Outlet pres.');
  } finally {
    await context.close();
  }
});

// Water from 100 to 80 psig on the plain globe needs Cv = flow / sqrt(20):
// 12.5 gpm is Cv 2.80, where 125 gpm would be 27.95.
test('a typed decimal comma is the decimal point in every numeric edit', async () => {
  const { context, page, dialogs } = await sizingPage();
  try {
    await openGlobeTab(page);
    await page.fill('#GlobeFlowedit', '');
    await page.click('#GlobeFlowedit');
    await page.keyboard.type('12,5');
    assert.equal(await page.inputValue('#GlobeFlowedit'), '12.5');
    const reply = asyncReply(page);
    await page.keyboard.press('Enter');
    await reply;
    await waitForCell(page, 'GlobeResultGrid', 1, 1, /^2\.80$/);

    for (const edit of ['GlobeInletPressEdit', 'GlobeOutletPressEdit', 'CageCvEdit']) {
      await page.$eval(`#${edit}`, (el) => { el.value = ''; el.focus(); });
      await page.keyboard.type('1,5');
      assert.equal(await page.inputValue(`#${edit}`), '1.5', edit);
    }
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

// The globe tab opens on .50 in. with its listed Cv 2.5 as the design Cv: the
// default water case needs 2.236 of it, 89 % of a linear travel.
test('the globe tab opens with the travel of the Cv and design Cv it shows', async () => {
  const { context, page, dialogs } = await sizingPage();
  try {
    await openGlobeTab(page);
    assert.equal(await page.inputValue('#CageCvEdit'), '2.5');
    assert.equal(await cell(page, 'GlobeResultGrid', 1, 1), '2.24');
    await waitForCell(page, 'GlobeResultGrid', 11, 1, /^89 %$/);
    await page.screenshot({ path: SHOTS + 'globe-entry.png' });
    await Promise.all([page.waitForNavigation(), page.click('#IWButton1')]);
    await waitForCell(page, 'GlobeResultGrid', 11, 1, /^89 %$/);

    // Enter in the design Cv recalculates: 2.236 of 5 is 45 %.
    await enter(page, 'CageCvEdit', '5');
    await waitForCell(page, 'GlobeResultGrid', 11, 1, /^45 %$/);
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

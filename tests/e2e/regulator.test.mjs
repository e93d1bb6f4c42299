// The regulator tab with its range chooser, and the small-flow tab, in Chromium on the real server.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ORVIX_BIN, SHOTS, cell, enter, openDivision, serveForFile, waitFor, waitForCell } from './support/session.mjs';

const app = serveForFile(ORVIX_BIN, { ORVIX_PORT: '0' }, { shots: true });

// A new session on a division's sizing page, on one of its tabs. Records the
// alerts and the documents the page opens in other windows.
async function open(logo, tab) {
  const { context, page, dialogs } = await app.newSession();
  page.setDefaultTimeout(10000);
  const documents = [];
  // Documents open in the window "Orvix_Report": one popup, navigated again by later passes.
  context.on('page', (p) => {
    documents.push(p.url());
    p.on('framenavigated', (f) => { if (f === p.mainFrame()) documents.push(f.url()); });
  });
  await page.goto(app.server.url + '/');
  await openDivision(page, logo);
  const reply = page.waitForResponse((r) => r.request().method() === 'POST');
  await page.click(`.o-tab[data-page="${tab}"]`);
  await reply;
  return { context, page, dialogs, documents };
}


test('the regulator tab sizes both models with their defaults', async () => {
  const { context, page, dialogs, documents } = await open('Talvernlogo', 'MkBraxelPage');
  try {
    await waitForCell(page, 'Mk4columngrid', 0, 0, /^Body: $/);
    assert.equal(await cell(page, 'Mk4columngrid', 4, 1), '5-35 wc');
    assert.match(await cell(page, 'Mk4columngrid', 2, 1), /^\d+$/);
    assert.equal(await cell(page, 'MkResultGrid', 3, 1), 'Natural Gas');
    assert.equal(await page.isVisible('#P2BraxelCombo'), true);
    await waitFor(() => documents.length > 0);
    assert.match(documents[0], /\/Files\/MKBraxel_0\.pdf#page=3$/);
    await page.screenshot({ path: SHOTS + 'braxel.png' });

    await Promise.all([page.waitForNavigation(), page.click('#MkCendroRB')]);
    await page.waitForSelector('#Mk4columngrid', { state: 'hidden' });
    assert.equal(await page.inputValue('#MkInletPressEdit'), '50');
    // Its set point of 40 in. W.C. in the page's psi.
    assert.equal(await page.inputValue('#MkOutletPressEdit'), '1.44');
    assert.equal(await page.isVisible('#MkOutletPressEdit'), true);
    await waitFor(() => documents.some((u) => u.endsWith('/Files/Cendro_075_Flowdata.pdf')));
    assert.ok(documents.some((u) => u.endsWith('/Files/Cendro_075_Flowdata.pdf')), documents.join());
    await page.screenshot({ path: SHOTS + 'cendro.png' });
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

test('a set point in two spring ranges opens the chooser; the choice fills the capacities and stays chosen', async () => {
  const { context, page, dialogs } = await open('Talvernlogo', 'MkBraxelPage');
  try {
    await Promise.all([page.waitForNavigation(), page.selectOption('#MkSizeComboBox', { index: 3 })]);
    await enter(page, 'MkFlowedit', '1');
    await enter(page, 'MkInletPressEdit', '0.72');
    await page.waitForSelector('#Rangebox', { state: 'visible' });
    assert.match(await page.textContent('#Rangebox'), /8\.0 - 28\.0 in\. WC[\s\S]*14\.0 - 28\.0 in\. WC/);
    assert.equal(await page.isVisible('#RangeButton3'), false);
    // No capacity and no warning while the chooser waits (an empty cell holds a no-break space).
    assert.equal((await cell(page, 'Mk4columngrid', 1, 1)).trim(), '');
    assert.equal((await cell(page, 'Mk4columngrid', 8, 1)).trim(), '');
    assert.equal((await cell(page, 'MkResultGrid', 17, 1)).trim(), '');
    await page.screenshot({ path: SHOTS + 'range-chooser.png' });

    const reply = page.waitForResponse((r) => r.request().method() === 'POST');
    await page.click('#RangeButton1');
    await reply;
    await Promise.all([page.waitForNavigation(), page.click('#RangeOK')]);
    await page.waitForSelector('#Rangebox', { state: 'hidden' });
    await waitForCell(page, 'Mk4columngrid', 1, 1, /^1561$/);
    assert.equal(await cell(page, 'Mk4columngrid', 7, 1), '13301');
    assert.equal(await cell(page, 'Mk4columngrid', 8, 1), '8.0 - 28.0');
    await page.screenshot({ path: SHOTS + 'braxel-capacities.png' });

    // A new demand, another flow unit and Refresh keep the range: 1561.0 and
    // 13300.6 scfh are 26.0 and 222 SCFM (60 scfh each).
    await enter(page, 'MkFlowedit', '200');
    assert.equal(await page.isVisible('#Rangebox'), false);
    assert.equal(await cell(page, 'Mk4columngrid', 1, 1), '1561');
    const unit = page.waitForResponse((r) => r.request().method() === 'POST');
    await page.selectOption('#MkFlowUnitCombo', { index: 4 });
    await unit;
    await waitForCell(page, 'Mk4columngrid', 1, 1, /^26\.0$/);
    assert.equal(await cell(page, 'Mk4columngrid', 7, 1), '222');
    assert.equal(await page.isVisible('#Rangebox'), false);
    await Promise.all([page.waitForNavigation(), page.click('#IWButton2')]);
    await waitForCell(page, 'Mk4columngrid', 1, 1, /^26\.0$/);
    assert.equal(await page.isVisible('#Rangebox'), false);
    assert.equal(await cell(page, 'Mk4columngrid', 8, 1), '8.0 - 28.0');
    assert.equal((await cell(page, 'MkResultGrid', 17, 1)).trim(), '');
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

test('the chooser never offers a range of an earlier model or set point', async () => {
  const { context, page, dialogs } = await open('Talvernlogo', 'MkBraxelPage');
  try {
    await Promise.all([page.waitForNavigation(), page.selectOption('#MkSizeComboBox', { index: 3 })]);
    await Promise.all([page.waitForNavigation(), page.click('#MkCendroRB')]);
    await enter(page, 'MkFlowedit', '1');
    await enter(page, 'MkInletPressEdit', '12.5');
    await enter(page, 'MkOutletPressEdit', '0.55');
    await page.waitForSelector('#Rangebox', { state: 'visible' });
    assert.match(await page.textContent('#Rangebox'), /10\.0 - 17\.0 in\. WC/);
    assert.equal(await page.isVisible('#RangeButton3'), true);

    // No Okay: the Braxel at 20 in. W.C. offers its own two ranges.
    await Promise.all([page.waitForNavigation(), page.click('#MkBraxelRB')]);
    await enter(page, 'MkInletPressEdit', '0.72');
    await page.waitForSelector('#Rangebox', { state: 'visible' });
    const offered = await page.textContent('#Rangebox');
    assert.match(offered, /8\.0 - 28\.0 in\. WC[\s\S]*14\.0 - 28\.0 in\. WC/);
    assert.doesNotMatch(offered, /10\.0 - 17\.0/);
    assert.equal(await page.isVisible('#RangeButton3'), false);
    await page.screenshot({ path: SHOTS + 'range-chooser-refilled.png' });

    // A set point of one range closes it.
    await enter(page, 'MkInletPressEdit', '0.2');
    await page.waitForSelector('#Rangebox', { state: 'hidden' });
    // The Braxel's radio set its own inlet, within its rating.
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

test('the small-flow tab sizes its defaults and warns of a sizing outside the line', async () => {
  const { context, page, dialogs } = await open('Tessellogo', 'TesselPage');
  try {
    await waitForCell(page, 'TZKResultGrid', 1, 1, /^0\.05$/);
    assert.equal(await cell(page, 'TZKResultGrid', 2, 1), 'L');
    assert.match(await cell(page, 'TZKResultGrid', 5, 1), /^\d+(\.\d)?%$/);
    await page.screenshot({ path: SHOTS + 'tessel.png' });
    assert.deepEqual(dialogs, []);

    await enter(page, 'TZKFlowedit', '100');
    await waitForCell(page, 'TZKResultGrid', 1, 1, /^Undetermined$/);
    await waitFor(() => dialogs.length > 0);
    assert.deepEqual(dialogs, ['The current sizing is not a Tessel application. Results obtained will not be ' +
      'accurate. Please re-check your input parameters or switch to the Globe application.']);
    assert.equal(await cell(page, 'TZKResultGrid', 13, 1), 'Not Tessel');
    await page.screenshot({ path: SHOTS + 'tessel-not.png' });
  } finally {
    await context.close();
  }
});

// Texts of the sizing page shown in full and the Refresh buttons never covered,
// measured in Chromium on the real server.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ORVIX_BIN, SHOTS, enter, openDivision, serveForFile } from './support/session.mjs';

const app = serveForFile(ORVIX_BIN, { ORVIX_PORT: '0' }, { shots: true });

async function open(tab) {
  const session = await app.newSession();
  const { page } = session;
  await page.goto(app.server.url + '/');
  await openDivision(page, 'Talvernlogo');
  if (tab) {
    const reply = page.waitForResponse((r) => r.request().method() === 'POST');
    await page.click(`.o-tab[data-page="${tab}"]`);
    await reply;
  }
  return session;
}

// Grid cells holding `text` that are cut: wider than their cell, or outside the
// visible part of their grid's box.
function cutCells(page, grid, text) {
  return page.$$eval(`#${grid} td`, (tds, t) => tds.filter((td) => td.textContent.includes(t)).map((td) => {
    const box = td.closest('.o-gridbox').getBoundingClientRect();
    const r = td.getBoundingClientRect();
    return { text: td.textContent, cut: td.scrollWidth > td.clientWidth || r.bottom > box.bottom + 0.5 };
  }), text);
}

// The element on top at a button's centre is the button.
function onTop(page, id) {
  return page.$eval(`#${id}`, (b) => {
    const r = b.getBoundingClientRect();
    const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return b === top || b.contains(top);
  });
}

test('regulator results: the capacity warning and the spring range label show in full', async () => {
  const { context, page } = await open('MkBraxelPage');
  try {
    await Promise.all([page.waitForNavigation(), page.selectOption('#MkSizeComboBox', { index: 3 })]);
    await enter(page, 'MkFlowedit', '900000');
    await enter(page, 'MkInletPressEdit', '1.2');
    const warning = await cutCells(page, 'MkResultGrid', 'Flow Requirements Exceed Rated Capacity');
    assert.equal(warning.length, 1);
    assert.deepEqual(warning.filter((c) => c.cut), []);

    await Promise.all([page.waitForNavigation(), page.click('#MkCendroRB')]);
    await enter(page, 'MkOutletPressEdit', '0.324');
    const label = await cutCells(page, 'Mk4columngrid', 'Recommended Spring Range');
    assert.equal(label.length, 1);
    assert.deepEqual(label.filter((c) => c.cut), []);
    await page.screenshot({ path: SHOTS + 'layout-regulator.png' });
  } finally {
    await context.close();
  }
});

test('three operating points, no schedules, the sonic notice and the fluid panel', async () => {
  const { context, page } = await open();
  try {
    await Promise.all([page.waitForNavigation(), page.click('#MMNRB')]);
    await Promise.all([page.waitForNavigation(), page.click('#GasRB')]);
    await enter(page, 'OutletPressEdit', '5');
    await page.waitForSelector('#NotificationRegion', { state: 'visible' });
    for (const text of ['ft/sec.', 'Norm: ']) assert.deepEqual((await cutCells(page, 'ResultGrid', text)).filter((c) => c.cut), []);
    assert.equal(await onTop(page, 'RefreshButton'), true);
    await Promise.all([page.waitForNavigation(), page.click('#NonAmbientRadio')]);
    await page.waitForSelector('#AmbientRegion', { state: 'visible' });
    assert.equal(await onTop(page, 'RefreshButton'), true);
    await Promise.all([page.waitForNavigation(), page.click('#Ambientclose')]);

    // Pipes the schedules do not carry: the list's one text fits its box.
    const unlinked = page.waitForResponse((r) => r.request().method() === 'POST');
    await page.click('#LinkDiamsCheck input');
    await unlinked;
    await enter(page, 'UpDiamEdit', '0.3 in');
    assert.equal(await page.$eval('#PipeSchedCombo', (s) => s.options[s.selectedIndex].text), 'No available schedules');
    const fits = await page.$eval('#PipeSchedCombo', (s) => {
      const probe = document.createElement('span');
      probe.style.font = getComputedStyle(s).font;
      probe.style.whiteSpace = 'pre';
      probe.textContent = s.options[s.selectedIndex].text;
      document.body.appendChild(probe);
      const w = probe.getBoundingClientRect().width;
      probe.remove();
      return w + 24 <= s.getBoundingClientRect().width;  // the arrow takes about 20 px
    });
    assert.equal(fits, true);
    await page.screenshot({ path: SHOTS + 'layout-sliding-gate.png' });

    // The globe tab: the small-Cv warning and the sonic notice both show.
    const reply = page.waitForResponse((r) => r.request().method() === 'POST');
    await page.click('.o-tab[data-page="Globepage"]');
    await reply;
    await Promise.all([page.waitForNavigation(), page.click('#GlobeGasRB')]);
    await enter(page, 'GlobeOutletPressEdit', '5');
    await page.waitForSelector('#NotificationRegion', { state: 'visible' });
    assert.equal(await onTop(page, 'IWButton1'), true);
    if (await page.isVisible('#GLSpecialwarningregion')) assert.equal(await onTop(page, 'GLSpecialwarning'), true);
    await page.screenshot({ path: SHOTS + 'layout-globe.png' });
  } finally {
    await context.close();
  }
});

// The widest option of a list, in the list's own font, fits the list with room
// for its arrow, and the list stays inside its box.
function widestOption(page, id) {
  return page.$eval(`#${id}`, (s) => {
    const probe = document.createElement('span');
    probe.style.font = getComputedStyle(s).font;
    probe.style.whiteSpace = 'pre';
    document.body.appendChild(probe);
    let text = '';
    let width = 0;
    for (const o of s.options) {
      probe.textContent = o.text;
      const w = probe.getBoundingClientRect().width;
      if (w > width) { width = w; text = o.text; }
    }
    probe.remove();
    const r = s.getBoundingClientRect();
    let box = s.parentElement;
    while (box && box.getBoundingClientRect().width <= r.width) box = box.parentElement;
    return { text, fits: width + 24 <= r.width, inside: !box || r.right <= box.getBoundingClientRect().right };
  });
}

test('flow-unit lists show their longest gas unit in full on all four tabs', async () => {
  const tabs = [
    { logo: 'Talvernlogo', tab: null, gas: 'GasRB', list: 'FlowUnitCombo', shot: 'sliding-gate' },
    { logo: 'Talvernlogo', tab: 'Globepage', gas: 'GlobeGasRB', list: 'GlobeFlowUnitCombo', shot: 'globe' },
    { logo: 'Tessellogo', tab: 'TesselPage', gas: 'TZKGasRB', list: 'TZKFlowUnitCombo', shot: 'small-flow' },
    { logo: 'Talvernlogo', tab: 'MkBraxelPage', gas: null, list: 'MkFlowUnitCombo', shot: 'regulator' },
  ];
  for (const t of tabs) {
    const session = await app.newSession();
    const { context, page } = session;
    try {
      await page.goto(app.server.url + '/');
      await openDivision(page, t.logo);
      if (t.tab) {
        const reply = page.waitForResponse((r) => r.request().method() === 'POST');
        await page.click(`.o-tab[data-page="${t.tab}"]`);
        await reply;
      }
      if (t.gas) await Promise.all([page.waitForNavigation(), page.click(`#${t.gas}`)]);
      // The longest label of the gas list, selected so that the screenshot shows it.
      const changed = page.waitForResponse((r) => r.request().method() === 'POST');
      await page.selectOption(`#${t.list}`, { index: 13 });
      await changed;
      const w = await widestOption(page, t.list);
      assert.equal(w.text, 'Normal cubic centimeters per m', t.list);
      assert.deepEqual({ fits: w.fits, inside: w.inside }, { fits: true, inside: true }, t.list);
      await page.screenshot({ path: SHOTS + `layout-flow-units-${t.shot}.png`, clip: { x: 0, y: 0, width: 1360, height: 700 } });
    } finally {
      await context.close();
    }
  }
});

// The landing page and the sizing page in Chromium: division choice, division
// switch, tab change, a flow entry with Enter.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { ORVIX_BIN, asyncReply, openDivision, serveForFile } from './support/session.mjs';

const FILES = fileURLToPath(new URL('../../Files', import.meta.url));

const app = serveForFile(ORVIX_BIN, { ORVIX_FILES: process.env.ORVIX_FILES || FILES });

async function openLanding() {
  const session = await app.newSession();
  await session.page.goto(app.server.url + '/');
  await session.page.waitForSelector('#Talvernlogo');
  return session;
}

function visibleTabs(page) {
  return page.$$eval('#ModelTabs .o-tab', (tabs) =>
    tabs.filter((t) => getComputedStyle(t).display !== 'none').map((t) => t.textContent.trim()));
}

function activeTab(page) {
  return page.$eval('#ModelTabs .o-tab-on', (t) => t.textContent.trim());
}

const DIVISIONS = [
  { logo: 'Talvernlogo', picture: 'IWImageFile3', tabs: ['Sliding Gate', 'Globe', 'Mk Braxel/Cendro'] },
  { logo: 'Quenzalogo', picture: 'IWImageFile4', tabs: ['Globe', 'Tessel', 'Mk Fyndel/Gulvet'] },
  { logo: 'Tessellogo', picture: 'IWImageFile5', tabs: ['Globe', 'Tessel'] },
];

test('each division chosen on the landing page shows its tabs', async () => {
  for (const d of DIVISIONS) {
    for (const control of [d.logo, d.picture]) {
      const { context, page, dialogs } = await openLanding();
      try {
        await openDivision(page, control);
        assert.deepEqual(await visibleTabs(page), d.tabs, control);
        assert.equal(await activeTab(page), d.tabs[0]);
        assert.deepEqual(dialogs, []);
      } finally {
        await context.close();
      }
    }
  }
});

test('the division menu switches division on the same page', async () => {
  const { context, page, dialogs } = await openLanding();
  try {
    await openDivision(page, 'Talvernlogo');
    const url = page.url();
    await Promise.all([page.waitForNavigation(), page.click('#Quenzamenu1 .o-mc')]);
    assert.equal(page.url(), url);
    assert.deepEqual(await visibleTabs(page), DIVISIONS[1].tabs);
    assert.ok(await page.isVisible('#QNZreccomendationregion'));
    assert.ok(await page.isVisible('#Quenzalogo'));
    assert.ok(!(await page.isVisible('#Quenzamenu1')));
    await Promise.all([page.waitForNavigation(), page.click('#Tesselmenu1 .o-mc')]);
    assert.deepEqual(await visibleTabs(page), DIVISIONS[2].tabs);
    assert.ok(!(await page.isVisible('#QNZreccomendationregion')));
    await Promise.all([page.waitForNavigation(), page.click('#Talvernbutton')]);
    assert.deepEqual(await visibleTabs(page), DIVISIONS[0].tabs);
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

test('changing the tab shows its page and sets up the globe entry', async () => {
  const { context, page, dialogs } = await openLanding();
  try {
    await openDivision(page, 'Talvernlogo');
    assert.ok(await page.isVisible('#Flowedit'));
    const reply = asyncReply(page);
    await page.click('#ModelTabs .o-tab[data-page="Globepage"]');
    const json = await (await reply).json();
    assert.ok(json.controls, 'an asynchronous reply with controls');
    assert.equal(await activeTab(page), 'Globe');
    assert.ok(await page.isVisible('#GlobeFlowedit'));
    assert.ok(!(await page.isVisible('#Flowedit')));
    assert.equal(await page.textContent('#GlobeFLLabel'), 'Design Cv');
    assert.ok(await page.isVisible('#CageCvEdit'));
    assert.ok(!(await page.isVisible('#GlobeFLedit')));
    const cv = await page.$eval('#GlobeCvCombo', (s) => (s.selectedIndex >= 0 ? s.options[s.selectedIndex].text : ''));
    assert.equal(await page.inputValue('#CageCvEdit'), cv);
    await page.click('#ModelTabs .o-tab[data-page="MkBraxelPage"]');
    await page.waitForSelector('#MkFlowedit', { state: 'visible' });
    assert.equal(await activeTab(page), 'Mk Braxel/Cendro');
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

test('a flow edit takes only number keys and recalculates on Enter', async () => {
  const { context, page, dialogs } = await openLanding();
  try {
    await openDivision(page, 'Talvernlogo');
    await page.waitForSelector('#Flowedit');
    await page.fill('#Flowedit', '');
    await page.type('#Flowedit', '12a.5x');
    assert.equal(await page.inputValue('#Flowedit'), '12.5');
    const reply = asyncReply(page);
    await page.press('#Flowedit', 'Enter');
    const r = await reply;
    assert.equal(r.status(), 200);
    const body = r.request().postData() || '';
    assert.match(body, /Which/);
    await r.json();
    assert.equal(await page.inputValue('#Flowedit'), '12.5');
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

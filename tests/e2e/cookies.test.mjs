// Preferences in Chromium: a switch of Options > Preferences writes the cookie,
// and a new session of the same browser applies it when its page first shows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { openDivision, serveForFile } from './support/session.mjs';

const BIN = process.env.ORVIX_BIN || fileURLToPath(new URL('../../build/OnlineOrvixEXE', import.meta.url));
const FILES = fileURLToPath(new URL('../../Files', import.meta.url));

const app = serveForFile(BIN, { ORVIX_FILES: process.env.ORVIX_FILES || FILES });

async function preference(page, item) {
  await page.hover('#FailureCvs1');
  await page.hover('#Preferences1');
  await Promise.all([page.waitForNavigation(), page.click(`#${item} .o-mc`)]);
}

async function enterFlow(page, value) {
  await page.fill('#Flowedit', value);
  const reply = page.waitForResponse((r) => r.url().endsWith('/event') && r.request().method() === 'POST');
  await page.press('#Flowedit', 'Enter');
  assert.equal((await reply).status(), 200);
}

test('a preset sizing and a switched-off autoload come back in a new session', async () => {
  const { context, page, dialogs } = await app.newSession();
  try {
    await page.goto(app.server.url + '/');
    await openDivision(page, 'Talvernlogo');
    await preference(page, 'AutoloadUserFluids1');
    await preference(page, 'Current1');
    await enterFlow(page, '42');
    // The next switch takes the sizing as it is now.
    await preference(page, 'AutoloadUserFluids1');
    await preference(page, 'AutoloadUserFluids1');
    assert.match(await page.textContent('#Current1'), /√ Set Current Sizing as Preset/);

    const cookies = await context.cookies();
    const pref = cookies.find((c) => c.name === 'UserPreference');
    assert.ok(pref, 'the preference cookie is set');
    assert.equal(pref.path, '/');
    assert.ok(pref.expires * 1000 > Date.now() + 23 * 3600 * 1000 && pref.expires * 1000 < Date.now() + 25 * 3600 * 1000);

    // A new session, and another division chosen: the preset decides.
    await page.goto(app.server.url + '/');
    await page.click('#Tessellogo', { position: { x: 8, y: 8 } });
    await page.waitForSelector('#Flowedit');
    assert.equal(await page.inputValue('#Flowedit'), '42');
    assert.match(await page.textContent('#Current1'), /√ Set Current Sizing as Preset/);
    assert.match(await page.textContent('#ReverttoDefault1'), /^\s*Revert to Default Sizing/);
    assert.match(await page.textContent('#AutoloadUserFluids1'), /^\s*Autoload User Fluids/);
    assert.doesNotMatch(await page.textContent('#AutoloadUserFluids1'), /√/);
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

test('the advanced tools cannot be switched from the console before the login', async () => {
  const { context, page, dialogs } = await app.newSession();
  try {
    await page.goto(app.server.url + '/');
    await openDivision(page, 'Talvernlogo');
    // Full submits of hidden menu items: the page comes back with nothing run.
    for (const item of ['AutoloadAdvancedtools1', 'RecursivePRF2', 'SuppresWarnings1']) {
      await Promise.all([page.waitForNavigation(), page.evaluate((name) => window.Orvix.fire(name, 'click'), item)]);
    }
    assert.deepEqual(dialogs, []);
    assert.deepEqual((await context.cookies()).filter((c) => c.name === 'UserPreference'), []);

    // A new session of the same browser shows no advanced tools.
    await page.goto(app.server.url + '/');
    await openDivision(page, 'Talvernlogo');
    assert.ok(!(await page.isVisible('#Advancedtools1')));
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

test('a preset with a vacuum outlet loads in a new session without an alert', async () => {
  const { context, page, dialogs } = await app.newSession();
  try {
    await page.goto(app.server.url + '/');
    await openDivision(page, 'Talvernlogo');
    await preference(page, 'AutoloadUserFluids1');
    await page.fill('#OutletPressEdit', '-5');
    await enterFlow(page, '10');
    await preference(page, 'Current1');
    assert.deepEqual(dialogs, []);

    await page.goto(app.server.url + '/');
    await openDivision(page, 'Talvernlogo');
    assert.equal(await page.inputValue('#OutletPressEdit'), '-5');
    assert.match(await page.textContent('#Current1'), /√ Set Current Sizing as Preset/);
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

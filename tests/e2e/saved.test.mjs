// Saved sizings in Chromium: File > Save downloads the sizing, the page stays
// usable, File > Load of that file restores it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { DESKTOP, openDivision, serveForFile } from './support/session.mjs';

const BIN = process.env.ORVIX_BIN || fileURLToPath(new URL('../../build/OnlineOrvixEXE', import.meta.url));
const FILES = fileURLToPath(new URL('../../Files', import.meta.url));

const app = serveForFile(BIN, { ORVIX_FILES: process.env.ORVIX_FILES || FILES });

function asyncReply(page) {
  return page.waitForResponse((r) => r.url().endsWith('/event') && r.request().method() === 'POST');
}

async function fileMenu(page, item) {
  await page.hover('#FileMenu');
  await Promise.all([page.waitForNavigation(), page.click(`#${item} .o-mc`)]);
}

async function enterFlow(page, value) {
  await page.fill('#Flowedit', value);
  const reply = asyncReply(page);
  await page.press('#Flowedit', 'Enter');
  assert.equal((await reply).status(), 200);
}

test('a downloaded sizing loads back into the page', async () => {
  const { context, page, dialogs } = await app.newSession({ ...DESKTOP, acceptDownloads: true });
  try {
    await page.goto(app.server.url + '/');
    await openDivision(page, 'Talvernlogo');
    await enterFlow(page, '42');

    await fileMenu(page, 'SaveMenu');
    assert.equal(await page.textContent('#SaveLoadlabel'), 'Save As:');
    await page.fill('#SaveAsEdit', 'my sizing');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#savebutton')]);
    assert.equal(download.suggestedFilename(), 'my sizing.qmz');
    const chunks = [];
    for await (const chunk of await download.createReadStream()) chunks.push(chunk);
    const saved = Buffer.concat(chunks);
    const fields = saved.toString('latin1').split(';');
    assert.equal(fields.length, 27);
    assert.equal(fields[10], '42');
    // The reply was the file: the browser hid the save controls itself.
    assert.ok(!(await page.isVisible('#savebutton')));

    // The page still answers.
    await enterFlow(page, '99');
    assert.equal(await page.inputValue('#Flowedit'), '99');

    await fileMenu(page, 'LoadMenu');
    assert.equal(await page.textContent('#SaveLoadlabel'), 'Load:');
    await page.setInputFiles('#IWFile1', { name: 'my sizing.qmz', mimeType: 'application/qmz', buffer: saved });
    await Promise.all([page.waitForNavigation(), page.click('#Loadbutton')]);
    assert.equal(await page.inputValue('#Flowedit'), '42');
    assert.ok(!(await page.isVisible('#Loadbutton')));
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

test('a saved sizing that fails half-way leaves the page as it was', async () => {
  const { context, page, dialogs } = await app.newSession();
  try {
    await page.goto(app.server.url + '/');
    await openDivision(page, 'Talvernlogo');
    await enterFlow(page, '42');
    const grid = await page.textContent('#ResultGrid');

    // Every field reads, but the gas's properties defeat the calculation once it is in place.
    const record = '3;0;-1;-1;2;-1;0;(USR) Gas~1e300~0~0~0.01~1.4~0~100~1e300~-1~1~2~-1;0;0;10;5;15;-1;-1;' +
      '8.00 in;8.00 in;100;80;-1;0;0;0;0;1;Ann;T-1';
    await fileMenu(page, 'LoadMenu');
    await page.setInputFiles('#IWFile1', { name: 'gas.qmz', mimeType: 'application/qmz', buffer: Buffer.from(record) });
    await Promise.all([page.waitForNavigation(), page.click('#Loadbutton')]);
    for (let i = 0; i < 3000 && dialogs.length === 0; i++) await page.waitForTimeout(20);
    assert.equal(dialogs.length, 1);
    assert.match(dialogs[0], /^The file "gas\.qmz" is not a saved sizing that can be loaded:\r?\nthe sizing could not be restored: These entries give no sizing: check that the flow/);
    assert.equal(await page.inputValue('#Flowedit'), '42');
    assert.equal(await page.inputValue('#NameEditbox'), '');
    assert.ok(await page.isChecked('#LiquidRB'));
    assert.equal(await page.textContent('#ResultGrid'), grid);
    const materials = await page.$$eval('#MaterialCombo option', (os) => os.map((o) => o.textContent));
    assert.ok(!materials.some((m) => m.includes('(USR) Gas')));

    // The page still sizes.
    await enterFlow(page, '43');
    assert.equal(dialogs.length, 1);
  } finally {
    await context.close();
  }
});

test('a file past the upload limit is refused on the sizing page, the session kept', async () => {
  const { context, page, dialogs } = await app.newSession();
  try {
    await page.goto(app.server.url + '/');
    await openDivision(page, 'Talvernlogo');
    await enterFlow(page, '42');
    const address = page.url();
    for (const [name, size] of [['big.qmz', 100 * 1024], ['huge.qmz', 3 * 1024 * 1024]]) {
      dialogs.length = 0;
      await fileMenu(page, 'LoadMenu');
      await page.setInputFiles('#IWFile1', { name, mimeType: 'application/qmz', buffer: Buffer.alloc(size, 0x41) });
      await Promise.all([page.waitForNavigation(), page.click('#Loadbutton')]);
      for (let i = 0; i < 3000 && dialogs.length === 0; i++) await page.waitForTimeout(20);
      assert.deepEqual(dialogs, [`The file "${name}" is larger than 64 KB and cannot be a saved sizing; nothing has been changed`]);
      assert.equal(page.url(), address);
      assert.equal(await page.inputValue('#Flowedit'), '42');
    }
    await enterFlow(page, '43');
    assert.equal(await page.inputValue('#Flowedit'), '43');
  } finally {
    await context.close();
  }
});

test('a vacuum outlet the page sizes is saved and loads back; a flow it refuses is not saved', async () => {
  const { context, page, dialogs } = await app.newSession({ ...DESKTOP, acceptDownloads: true });
  try {
    await page.goto(app.server.url + '/');
    await openDivision(page, 'Talvernlogo');
    await page.fill('#OutletPressEdit', '-5');
    await enterFlow(page, '10');
    assert.deepEqual(dialogs, []);

    await fileMenu(page, 'SaveMenu');
    await page.fill('#SaveAsEdit', 'vacuum');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#savebutton')]);
    const chunks = [];
    for await (const chunk of await download.createReadStream()) chunks.push(chunk);
    const saved = Buffer.concat(chunks);
    assert.equal(saved.toString('latin1').split(';')[18], '-5');

    await page.fill('#OutletPressEdit', '80');
    await enterFlow(page, '10');
    await fileMenu(page, 'LoadMenu');
    await page.setInputFiles('#IWFile1', { name: 'vacuum.qmz', mimeType: 'application/qmz', buffer: saved });
    await Promise.all([page.waitForNavigation(), page.click('#Loadbutton')]);
    assert.equal(await page.inputValue('#OutletPressEdit'), '-5');
    assert.deepEqual(dialogs, []);

    // Flow 0 is refused by the page and stays in its edit: Save says why and sends no file.
    await enterFlow(page, '0');
    for (let i = 0; i < 3000 && dialogs.length === 0; i++) await page.waitForTimeout(20);
    assert.deepEqual(dialogs, ['Flow must be greater than zero']);
    let downloads = 0;
    page.on('download', () => downloads++);
    await fileMenu(page, 'SaveMenu');
    await page.fill('#SaveAsEdit', 'refused');
    await Promise.all([page.waitForNavigation(), page.click('#savebutton')]);
    for (let i = 0; i < 3000 && dialogs.length < 2; i++) await page.waitForTimeout(20);
    assert.equal(dialogs.length, 2);
    assert.match(dialogs[1], /^The sizing cannot be saved:\r?\nthe flow "0" must be greater than zero$/);
    assert.equal(downloads, 0);
  } finally {
    await context.close();
  }
});

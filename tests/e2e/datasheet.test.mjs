// The datasheet page in Chromium, on the real server: Report > Datasheet opens
// it, Report prints it into a PDF window, Cancel goes back to the sizing page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { ORVIX_BIN, SHOTS, openDivision, serveForFile } from './support/session.mjs';

const FILES = fileURLToPath(new URL('../../Files', import.meta.url));
const app = serveForFile(ORVIX_BIN, { ORVIX_PORT: '0', ORVIX_FILES: FILES }, { shots: true });

async function openDatasheet(page) {
  await page.goto(app.server.url + '/');
  await openDivision(page, 'IWImageFile3');
  await page.waitForSelector('#ResultGrid');
  await page.hover('#ReportMenu');
  await Promise.all([page.waitForNavigation(), page.click('#Datasheetmenuitem1 .o-mc')]);
  await page.waitForSelector('#Datatabs');
}

test('Report > Datasheet opens the sheet, Report opens the document in its window', async () => {
  const { context, page, dialogs } = await app.newSession();
  try {
    await openDatasheet(page);
    assert.ok(await page.isVisible('#CustProj'));
    assert.ok(!(await page.isVisible('#Bodytype16')));
    await page.screenshot({ path: SHOTS + 'datasheet-customer.png' });
    await page.click('.o-tab[data-page="Trimpage"]');
    assert.equal(await page.textContent('#TrimFL36Label'), 'F\u029f');
    await page.screenshot({ path: SHOTS + 'datasheet-trim.png' });
    await page.click('.o-tab[data-page="Actuatorpage"]');
    await page.screenshot({ path: SHOTS + 'datasheet-actuator.png' });
    await page.click('.o-tab[data-page="Revisionspage"]');
    await page.fill('#Revrevision1', 'Issued for quotation');
    await page.screenshot({ path: SHOTS + 'datasheet-revisions.png' });
    await page.click('.o-tab[data-page="Customerpage"]');
    await page.fill('#CustProj', 'North plant');

    const popup = context.waitForEvent('page');
    await Promise.all([page.waitForNavigation(), page.click('#Reportbutton')]);
    const win = await popup;
    await win.waitForLoadState();
    assert.match(win.url(), /\/cache\/OrvixDSReport\d{1,4}\.pdf$/);
    const pdf = await context.request.get(win.url());
    assert.equal(pdf.headers()['content-type'], 'application/pdf');
    assert.equal((await pdf.body()).subarray(0, 5).toString(), '%PDF-');
    // The page stays, with what was typed.
    assert.equal(await page.inputValue('#CustProj'), 'North plant');
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

test('Cancel goes back to the sizing page and the next datasheet starts empty', async () => {
  const { context, page, dialogs } = await app.newSession();
  try {
    await openDatasheet(page);
    await page.fill('#CustProj', 'North plant');
    await Promise.all([page.waitForNavigation(), page.click('#IWImageFile2')]);
    await page.waitForSelector('#ResultGrid');
    await page.hover('#ReportMenu');
    await Promise.all([page.waitForNavigation(), page.click('#Datasheetmenuitem1 .o-mc')]);
    await page.waitForSelector('#Datatabs');
    assert.equal(await page.inputValue('#CustProj'), '');
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

test('a flow typed without Enter is the flow the datasheet prints', async () => {
  const { context, page, dialogs } = await app.newSession();
  try {
    await page.goto(app.server.url + '/');
    await openDivision(page, 'IWImageFile3');
    await page.waitForSelector('#ResultGrid');
    await page.fill('#Flowedit', '40');  // no Enter: nothing recalculated yet
    await page.hover('#ReportMenu');
    await Promise.all([page.waitForNavigation(), page.click('#Datasheetmenuitem1 .o-mc')]);
    await page.waitForSelector('#Datatabs');
    // A paste past the entry's maximum stops at 100 characters.
    await page.click('#CustProj');
    await page.keyboard.insertText('x'.repeat(300));
    assert.equal((await page.inputValue('#CustProj')).length, 100);

    const popup = context.waitForEvent('page');
    await Promise.all([page.waitForNavigation(), page.click('#Reportbutton')]);
    const win = await popup;
    await win.waitForLoadState();
    const pdf = await context.request.get(win.url());
    const { execFileSync } = await import('node:child_process');
    const { writeFileSync, mkdtempSync } = await import('node:fs');
    const { tmpdir } = await import('node:os');
    const file = mkdtempSync(tmpdir() + '/orvix-ds-') + '/sheet.pdf';
    writeFileSync(file, await pdf.body());
    const text = execFileSync('pdftotext', ['-layout', file, '-']).toString();
    const flowLine = text.split('\n').find((l) => /Flow Rate/.test(l)) ?? '';
    assert.match(flowLine, /\s40(\s|$)/, text);
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

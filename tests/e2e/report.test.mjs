// Report > PDF in Chromium on the real server: the sizing report opens in its own window.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { ORVIX_BIN, SHOTS, cell, enter, openDivision, serveForFile } from './support/session.mjs';

const app = serveForFile(ORVIX_BIN, { ORVIX_PORT: '0' }, { shots: true });

test('Report > PDF opens the sizing report as a PDF in a new window', async () => {
  const { context, page, dialogs } = await app.newSession();
  page.setDefaultTimeout(10000);
  try {
    await page.goto(app.server.url + '/');
    await openDivision(page, 'Talvernlogo');
    await page.waitForSelector('#ResultGrid');
    await page.fill('#NameEditbox', 'J. Doe');

    const popup = context.waitForEvent('page');
    await page.hover('#ReportMenu');
    await Promise.all([page.waitForNavigation(), page.click('#PDF1 .o-mc')]);
    const win = await popup;
    await win.waitForLoadState('commit').catch(() => {});
    const url = win.url();
    assert.match(url, /\/EXEC\/[0-9a-f]+\/cache\/OrvixReport\d{1,4}\.pdf$/);

    // The document is served to this session as a PDF.
    const reply = await context.request.get(url);
    assert.equal(reply.status(), 200);
    assert.match(reply.headers()['content-type'], /application\/pdf/);
    assert.equal((await reply.body()).subarray(0, 5).toString(), '%PDF-');
    await page.screenshot({ path: SHOTS + 'report-pdf.png' });
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

// The text of the PDF a window opened, as pdftotext reads it.
async function pdfText(context, win) {
  const reply = await context.request.get(win.url());
  const file = mkdtempSync(tmpdir() + '/orvix-report-') + '/report.pdf';
  writeFileSync(file, await reply.body());
  return execFileSync('pdftotext', ['-layout', file, '-']).toString();
}

test('a minimum corrected to the normal flow is that flow on the page and in the PDF', async () => {
  const { context, page, dialogs } = await app.newSession();
  page.setDefaultTimeout(10000);
  try {
    await page.goto(app.server.url + '/');
    await openDivision(page, 'Talvernlogo');
    await page.waitForSelector('#ResultGrid');
    await Promise.all([page.waitForNavigation(), page.click('#MMNRB')]);
    // The minimum edit holds 5, above the new normal flow: it becomes 0.003.
    await enter(page, 'Flowedit', '0.003');
    assert.equal(await page.inputValue('#MinFlowEdit'), '0.003');
    // 0.003 gpm of water over 20 psi: 0.003 / sqrt(20) = 0.00067.
    const row = /^Norm: 0\.00067\s+\(Min: 0\.00067\)/;
    assert.match(await cell(page, 'ResultGrid', 1, 1), row);

    const popup = context.waitForEvent('page');
    await page.hover('#ReportMenu');
    await Promise.all([page.waitForNavigation(), page.click('#PDF1 .o-mc')]);
    const win = await popup;
    await win.waitForLoadState('commit').catch(() => {});
    const text = await pdfText(context, win);
    assert.match(text, /Minimum Flow:\s+0\.003 gpm/, text);
    assert.match(text, /Minimum Cv:\s+0\.00067\b/, text);
    // The page still shows the sizing the document printed.
    assert.equal(await page.inputValue('#MinFlowEdit'), '0.003');
    assert.match(await cell(page, 'ResultGrid', 1, 1), row);
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

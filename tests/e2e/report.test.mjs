// Report > PDF in Chromium on the real server: the sizing report opens in its own window.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ORVIX_BIN, SHOTS, openDivision, serveForFile } from './support/session.mjs';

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

// With the browser's pop-up blocker on, a finished document is still reachable:
// the page offers a link to it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ORVIX_BIN, SHOTS, openDivision, serveForFile } from './support/session.mjs';

const app = serveForFile(ORVIX_BIN, { ORVIX_PORT: '0' }, { shots: true, popupBlocker: true });

test('a blocked document window leaves a link to the document', async () => {
  const { context, page, dialogs } = await app.newSession();
  page.setDefaultTimeout(10000);
  try {
    await page.goto(app.server.url + '/');
    await openDivision(page, 'Talvernlogo');
    await page.waitForSelector('#ResultGrid');
    const pages = context.pages().length;
    await page.hover('#ReportMenu');
    await Promise.all([page.waitForNavigation(), page.click('#PDF1 .o-mc')]);
    const link = page.locator('#o-blocked a');
    await link.waitFor();
    assert.equal(context.pages().length, pages, 'the blocker let a window through');
    const href = await link.getAttribute('href');
    assert.match(href, /\/EXEC\/[0-9a-f]+\/cache\/OrvixReport\d{1,4}\.pdf$/);
    const reply = await context.request.get(new URL(href, app.server.url).href);
    assert.equal(reply.status(), 200);
    assert.equal((await reply.body()).subarray(0, 5).toString(), '%PDF-');
    await page.screenshot({ path: SHOTS + 'report-blocked.png' });
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

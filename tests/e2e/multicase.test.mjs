// A multi-case run in Chromium on the real server: the accept button walks
// through the cases and the last accept opens the multi-case document.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ORVIX_BIN, SHOTS, asyncReply, openDivision, serveForFile, waitFor } from './support/session.mjs';

const app = serveForFile(ORVIX_BIN, { ORVIX_PORT: '0' }, { shots: true });


test('a two-case run accepts a liquid and a gas and opens the report', async () => {
  const { context, page, dialogs } = await app.newSession();
  page.setDefaultTimeout(10000);
  const documents = [];
  context.on('page', (p) => documents.push(p));
  try {
    await page.goto(app.server.url + '/');
    await openDivision(page, 'Talvernlogo');
    assert.equal(await page.isVisible('#MCbuttonAccept'), false);

    await page.hover('#Multicasemenu1 .o-mc');
    await Promise.all([page.waitForNavigation(), page.click('#Case2menu .o-mc')]);
    assert.equal(await page.isVisible('#MCbuttonAccept'), true);
    assert.equal((await page.textContent('#MCbuttonAccept')).trim(), 'Case No. 1 Accept?');

    await Promise.all([page.waitForNavigation(), page.click('#MCbuttonAccept')]);
    assert.equal((await page.textContent('#MCbuttonAccept')).trim(), 'Case No. 2 Accept?');
    await page.screenshot({ path: SHOTS + 'multicase-accept.png' });
    assert.equal(documents.length, 0);

    await Promise.all([page.waitForNavigation(), page.click('#GasRB')]);
    await Promise.all([page.waitForNavigation(), page.click('#MCbuttonAccept')]);
    assert.equal(await page.isVisible('#MCbuttonAccept'), false);
    await waitFor(() => documents.length > 0 && /\/cache\/testReport\d{1,4}\.pdf$/.test(documents[0].url()));
    assert.equal(documents.length, 1);
    const url = documents[0].url();
    assert.match(url, /\/EXEC\/[^/]+\/cache\/testReport\d{1,4}\.pdf$/);
    const pdf = await context.request.get(url);
    assert.equal(pdf.status(), 200);
    assert.equal((await pdf.body()).subarray(0, 5).toString(), '%PDF-');
    assert.deepEqual(dialogs, []);
  } finally {
    await context.close();
  }
});

test('an Enhanced MNM accept on the small-flow tab is refused with an alert and the run goes on', async () => {
  const { context, page, dialogs } = await app.newSession();
  page.setDefaultTimeout(10000);
  try {
    await page.goto(app.server.url + '/');
    await openDivision(page, 'Quenzalogo');
    await Promise.all([page.waitForNavigation(), page.click('#GlobeEnhMNM')]);
    assert.equal((await page.textContent('#MCbuttonAccept')).trim(), 'Minimum Conditions; Accept?');
    await Promise.all([page.waitForNavigation(), page.click('#MCbuttonAccept')]);
    assert.equal((await page.textContent('#MCbuttonAccept')).trim(), 'Normal Conditons; Accept?');

    await Promise.all([asyncReply(page), page.click('.o-tab[data-page="TesselPage"]')]);
    await page.waitForSelector('#TZKResultGrid', { state: 'visible' });
    assert.deepEqual(dialogs, []);
    await Promise.all([page.waitForNavigation(), page.click('#MCbuttonAccept')]);
    await waitFor(() => dialogs.length > 0);
    assert.deepEqual(dialogs, [
      'A small-flow sizing cannot be accepted as a minimum, normal or maximum case; use the Sliding Gate or Globe tab',
    ]);
    assert.equal((await page.textContent('#MCbuttonAccept')).trim(), 'Normal Conditons; Accept?');
    await page.screenshot({ path: SHOTS + 'mnm-small-flow-refused.png' });
  } finally {
    await context.close();
  }
});

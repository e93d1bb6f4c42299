// The page framework in Chromium, on its test page (tests/e2e/testapp).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { asyncReply, serveForFile } from './support/session.mjs';

const TESTAPP = process.env.ORVIX_TESTAPP ||
  fileURLToPath(new URL('../../build/tests/e2e/testapp/orvix_testapp', import.meta.url));

const app = serveForFile(TESTAPP);

async function openPage(options = {}) {
  const session = await app.newSession({ acceptDownloads: true, ...options });
  const response = await session.page.goto(app.server.url + '/');
  return { ...session, response };
}

test('two browsers get separate sessions', async () => {
  const a = await openPage();
  const b = await openPage();
  try {
    assert.match(a.page.url(), /\/EXEC\/[0-9a-f]{32}\/$/);
    assert.notEqual(a.page.url(), b.page.url());
    await a.page.fill('#NameEdit', 'only in a');
    await a.page.press('#NameEdit', 'Enter');
    await a.page.waitForFunction(() => document.getElementById('Echo').textContent === 'only in a');
    await b.page.reload();
    assert.equal(await b.page.textContent('#Echo'), '');
  } finally {
    await a.context.close();
    await b.context.close();
  }
});

test('an asynchronous Enter returns only the changed controls', async () => {
  const { context, page } = await openPage();
  try {
    await page.fill('#Flowedit', '21');
    const reply = asyncReply(page);
    await page.press('#Flowedit', 'Enter');
    const json = await (await reply).json();
    assert.deepEqual(Object.keys(json.controls).sort(), ['Result', 'ResultGrid']);
    await page.waitForFunction(() => document.getElementById('Result').textContent === '42');
    assert.equal(await page.textContent('#ResultGrid tr:nth-child(2) td:nth-child(2)'), '42');
    assert.equal(await page.inputValue('#Flowedit'), '21');
    // The numeric filter lets digits, '.' and '-' through, nothing else.
    await page.fill('#Flowedit', '');
    await page.type('#Flowedit', '1a2.5x-');
    assert.equal(await page.inputValue('#Flowedit'), '12.5-');
  } finally {
    await context.close();
  }
});

test('two alerts arrive in order', async () => {
  const { context, page, dialogs } = await openPage();
  try {
    await page.click('#AlertsButton');
    await page.waitForFunction(() => true);
    for (let i = 0; i < 3000 && dialogs.length < 2; i++) await page.waitForTimeout(20);
    assert.deepEqual(dialogs, ['first', 'second']);
  } finally {
    await context.close();
  }
});

test('a full submit re-renders the page with its alert', async () => {
  const { context, page, dialogs } = await openPage();
  try {
    assert.equal(await page.textContent('#Renders'), '1');
    await page.fill('#NameEdit', '<b>Ann</b>');
    await Promise.all([page.waitForNavigation(), page.click('#SubmitButton')]);
    assert.equal(await page.textContent('#Renders'), '2');
    assert.equal(await page.textContent('#Counter'), '1');
    assert.equal(await page.textContent('#Echo'), '<b>Ann</b>');
    assert.equal(await page.inputValue('#NameEdit'), '<b>Ann</b>');
    for (let i = 0; i < 3000 && dialogs.length < 1; i++) await page.waitForTimeout(20);
    assert.deepEqual(dialogs, ['submitted 1']);
  } finally {
    await context.close();
  }
});

test('twin radios on two tab pages change together', async () => {
  const { context, page } = await openPage();
  try {
    await page.click('.o-tab[data-page="PageB"]');
    assert.ok(await page.isVisible('#GlobeFlowRB'));
    await Promise.all([page.waitForNavigation(), page.click('#GlobeFlowRB input')]);
    assert.equal(await page.textContent('#Status'), 'radio: GlobeFlowRB');
    assert.ok(await page.isChecked('#GlobeFlowRB input'));
    await page.click('.o-tab[data-page="PageA"]');
    assert.ok(await page.isChecked('#FlowRB input'));
    assert.ok(!(await page.isChecked('#CvRB input')));
    // In the browser too, before the request leaves.
    const [, twinChecked] = await Promise.all([
      page.waitForNavigation(),
      page.evaluate(() => { document.querySelector('#CvRB input').click(); return document.querySelector('#GlobeCvRB input').checked; }),
    ]);
    assert.ok(twinChecked);
    await page.click('.o-tab[data-page="PageB"]');
    assert.ok(await page.isChecked('#GlobeCvRB input'));
  } finally {
    await context.close();
  }
});

test('a cookie set by one reply is read by the next request', async () => {
  const { context, page } = await openPage();
  try {
    await page.fill('#NameEdit', 'hello world;x=1');
    await page.click('#CookieButton');
    await page.waitForFunction(() => document.getElementById('Status').textContent === 'cookie set');
    const cookies = await context.cookies();
    assert.ok(cookies.some((c) => c.name === 'TestCookie' && c.path === '/'));
    await page.click('#ReadCookieButton');
    await page.waitForFunction(() => document.getElementById('Status').textContent.startsWith('cookie: '));
    assert.equal(await page.textContent('#Status'), 'cookie: hello world;x=1');
  } finally {
    await context.close();
  }
});

test('an upload and a download round-trip', async () => {
  const { context, page } = await openPage();
  try {
    const content = 'size,cv\n1,12.5\n';
    await page.setInputFiles('#Upload', { name: 'sizing.csv', mimeType: 'text/csv', buffer: Buffer.from(content) });
    await Promise.all([page.waitForNavigation(), page.click('#UploadButton')]);
    assert.equal(await page.textContent('#Status'), `uploaded ${content.length} bytes: sizing.csv`);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#DownloadButton')]);
    assert.equal(download.suggestedFilename(), 'sizing.csv');
    const chunks = [];
    for await (const chunk of await download.createReadStream()) chunks.push(chunk);
    assert.equal(Buffer.concat(chunks).toString(), content);
  } finally {
    await context.close();
  }
});

test('timers fire asynchronous events and stop when disabled', async () => {
  const { context, page } = await openPage();
  try {
    await page.click('#TimerButton');
    await page.waitForFunction(() => document.getElementById('Ticks').textContent === '3');
    await page.waitForTimeout(300);
    assert.equal(await page.textContent('#Ticks'), '3');
  } finally {
    await context.close();
  }
});

test('an ended session answers with the time-out page', async () => {
  const { context, page } = await openPage();
  try {
    const sessionUrl = page.url();
    const other = await context.newPage();
    await other.goto(sessionUrl);
    await Promise.all([other.waitForURL(/doc\.htm$/), other.click('#EndButton')]);
    // The first tab's next asynchronous event gets a script that loads the time-out page.
    await Promise.all([page.waitForURL(/Timeout\.htm$/), page.click('#AlertsButton')]);
    assert.match(await page.textContent('h1'), /timed out/);
    // A full request of the ended session too, and no new session starts.
    await page.goto(sessionUrl);
    assert.match(page.url(), /\/Files\/Timeout\.htm$/);
  } finally {
    await context.close();
  }
});

test('a refused browser gets no session', async () => {
  const { context, page, response } = await openPage({ userAgent: 'curl/8.4.0' });
  try {
    assert.equal(response.status(), 403);
    assert.match(await page.textContent('body'), /not supported/);
    assert.equal(new URL(page.url()).pathname, '/');
  } finally {
    await context.close();
  }
});

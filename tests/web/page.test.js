// page.test.js -- what the page says where it cannot run the game as
// usual: opened from a file, no WebAssembly, no storage kept or storage
// refused as in a private window (the game plays on), a browser that will
// not promise to keep the scores, a broken kept score file (read by the
// game's own rules), and its thanks for playing once the player leaves
// from the title menu.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const b = require('./browser.js');

const site = b.siteForTests(test);

const noticeText = page => page.evaluate(() => {
  const notice = document.getElementById('notice');
  return notice.hidden ? '' : notice.textContent;
});

test('opened from a file, the page asks for the local server', async () => {
  const page = await site.browser.newPage();
  await page.goto('file://' + path.join(b.folders.web, 'site', 'index.html'));
  assert.match(await noticeText(page), /web server.*scripts\/web-play\.sh/);
  await page.close();
});

test('without WebAssembly the page says the browser cannot run the game', async () => {
  const page = await site.browser.newPage();
  await page.addInitScript(() => { delete window.WebAssembly; });
  await page.goto(site.server.url);
  assert.match(await noticeText(page), /cannot run WebAssembly/);
  assert.strictEqual(await page.evaluate(() => !!document.querySelector('script[src="colourtilt.js"]')),
                     false, 'the game is not loaded');
  await page.close();
});

test('without kept storage the game plays and the page says scores are not kept', async () => {
  const page = await b.openGame(site.browser, site.server.url, {
    before: () => Object.defineProperty(window, 'indexedDB', {value: undefined}),
  });
  await b.startPlaying(page);
  assert.ok(await page.evaluate(() => Module.frames) > 10, 'the game plays');
  assert.match(await page.evaluate(() => document.getElementById('status').textContent),
               /scores will not be kept/);
  assert.deepStrictEqual(page.errors, []);
  await page.context().close();
});

// Storage refused as browsers refuse it: the open throws (storage blocked
// for the site), or the open's request fails (a private window).
const refusals = [
  ['the open throws', () => {
    IDBFactory.prototype.open = () => {
      throw new DOMException('access to the Indexed Database API is denied', 'SecurityError');
    };
  }],
  ["the open's request fails", () => {
    IDBFactory.prototype.open = () => {
      const request = {error: new DOMException('a private window keeps nothing', 'InvalidStateError')};
      Promise.resolve().then(() => request.onerror({target: request, preventDefault() {}}));
      return request;
    };
  }],
];

test('where the browser refuses storage the game plays and the page says so', async () => {
  for (const [what, refuse] of refusals) {
    const page = await b.openGame(site.browser, site.server.url, {before: refuse});
    await b.startPlaying(page);
    assert.ok(await page.evaluate(() => Module.frames) > 10, `${what}: the game plays`);
    assert.match(await page.evaluate(() => document.getElementById('status').textContent),
                 /scores will not be kept/, what);
    assert.deepStrictEqual(page.errors, [], what);
    await page.context().close();
  }
});

// The browser's answer when the first key asks it to keep the page's storage.
function answerKeep(keeps) {
  window.keepAsked = 0;
  StorageManager.prototype.persisted = () => Promise.resolve(false);
  StorageManager.prototype.persist = () => {
    window.keepAsked++;
    return Promise.resolve(keeps);
  };
}

test('the first key asks the browser to keep the scores; the page says when it will not', async () => {
  for (const [keeps, said] of [[false, /may clear the high scores/], [true, null]]) {
    const page = await b.openGame(site.browser, site.server.url,
                                  {before: `${answerKeep}\nanswerKeep(${keeps});`});
    assert.strictEqual(await page.evaluate(() => window.keepAsked), 0, 'not asked before a key');
    await b.press(page, 'Shift');
    await page.waitForFunction(() => window.keepAsked === 1);
    const status = await page.evaluate(() => document.getElementById('status').textContent);
    if (said)
      assert.match(status, said, `the browser keeps: ${keeps}`);
    else
      assert.doesNotMatch(status, /clear|kept/, `the browser keeps: ${keeps}`);
    assert.deepStrictEqual(page.errors, []);
    await page.context().close();
  }
});

// A score file with a bad number, an empty line, bytes of no text and a
// negative score, cut off after its second place.
const brokenScores = Buffer.from('ANN\n99x\n\n\xff\xfe\nBOB\n-5\n', 'latin1');

test('a broken kept score file is read by the game as on the desktop', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'colourtilt-scores-'));
  fs.writeFileSync(path.join(folder, 'score.dat'), brokenScores);
  execFileSync(path.join(b.folders.native, 'tools', 'screenshots'),
               [path.join(b.folders.native, 'data'), folder, path.join(folder, 'score.dat')]);
  const desktop = b.pngAsRgb(path.join(folder, 'highscores.png'));
  fs.rmSync(folder, {recursive: true});

  const context = await site.browser.newContext();
  let page = await b.openGame(site.browser, site.server.url, {context});
  await page.evaluate(bytes => {
    FS.writeFile('/kept/score.dat', new Uint8Array(bytes));
    Module.keepFiles();
  }, Array.from(brokenScores));
  await page.waitForFunction(() => Module.keptWrites > 0, null, {polling: 100});
  await page.close();
  page = await b.openGame(site.browser, site.server.url, {context});
  await b.play(page, 3100);
  await b.press(page, 'Enter', 200);
  assert.strictEqual(b.firstDifference(await b.readPicture(page), desktop), null);
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

test('"q" on the title menu ends the game with thanks for playing', async () => {
  const page = await b.openGame(site.browser, site.server.url);
  await b.play(page, 3100);
  await b.press(page, 'q', 500);
  assert.match(await noticeText(page), /Thanks for playing/);
  assert.strictEqual(await page.evaluate(() => document.getElementById('canvas').hidden), true);
  assert.deepStrictEqual(page.errors, []);
  await page.context().close();
});

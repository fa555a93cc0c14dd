// offline.test.js -- the page as an app: the browser finds it installable,
// its manifest names the game, a standalone or fullscreen display held
// sideways, and icons of the sizes it says, which load and are the art
// target's; its service worker lets a page loaded once play with no
// network, a new build's worker (cmake/webcache.cmake run on the changed
// site, as the build runs it) takes over and drops the old build's cache,
// and a worker that cannot install leaves the page playing from the network.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const b = require('./browser.js');

const top = path.join(__dirname, '..', '..');

// Writes the service worker of the site in `folder`, as the build does.
function writeWorker(folder) {
  execFileSync('cmake', ['-DSITE_DIR=' + folder,
                         '-DTEMPLATE=' + path.join(top, 'src', 'platform', 'web', 'sw.js.in'),
                         '-P', path.join(top, 'cmake', 'webcache.cmake')]);
}

// A copy of the built site in a folder of the test's own, served, and a
// browser: `body` is given them, and they go when it is done.
async function onSiteCopy(body) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'colourtilt-site-'));
  fs.cpSync(path.join(b.folders.web, 'site'), folder, {recursive: true});
  const server = await b.serve(folder);
  const browser = await b.launch();
  try {
    await body({folder, server, browser});
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(folder, {recursive: true});
  }
}

// The game on `page` starts and a jump changes the picture.
async function assertPlays(page) {
  await b.startPlaying(page);
  const before = await b.readPicture(page);
  await b.press(page, 'x', 400);
  assert.ok(!(await b.readPicture(page)).equals(before), 'the game plays');
  assert.deepStrictEqual(page.errors, []);
}

const workerInCharge = page => page.waitForFunction(
  () => navigator.serviceWorker.controller !== null, null, {timeout: 60000});
const cacheNames = page => page.evaluate(() => caches.keys());

// Waits (a hang limit only) until one cache is left and it is not `old`.
async function onlyCacheBut(page, old) {
  for (let tries = 0; tries < 600; tries++) {
    const names = await cacheNames(page);
    if (names.length === 1 && names[0] !== old)
      return names[0];
    await new Promise(resolve => setTimeout(resolve, 100));
  }
  throw new Error(`the old cache ${old} stayed: ` + (await cacheNames(page)).join(', '));
}

test('the browser finds the page installable, and its manifest and icons are right', async () => {
  const server = await b.serve(path.join(b.folders.web, 'site'));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'colourtilt-profile-'));
  const context = await b.launchWithProfile(profile);
  try {
    const page = await context.newPage();
    await page.goto(server.url);
    await workerInCharge(page);
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepStrictEqual(manifest.errors, [], "the browser's reading of the manifest");
    assert.deepStrictEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors,
                           [], 'installable');
    const fields = JSON.parse(manifest.data);
    assert.strictEqual(fields.name, 'Colour Tilt');
    assert.ok(fields.short_name && fields.start_url, 'a short name and a start');
    assert.ok(['standalone', 'fullscreen'].includes(fields.display), fields.display);
    assert.match(fields.orientation, /^landscape/);
    const sizes = fields.icons.map(icon => icon.sizes).sort();
    assert.deepStrictEqual(sizes, ['192x192', '512x512']);
    for (const icon of fields.icons) {
      const size = Number(icon.sizes.split('x')[0]);
      const shown = await page.evaluate(src => new Promise((resolve, reject) => {
        const image = new Image();
        image.onload = () => resolve([image.naturalWidth, image.naturalHeight]);
        image.onerror = () => reject(new Error('the icon did not load: ' + src));
        image.src = src;
      }), icon.src);
      assert.deepStrictEqual(shown, [size, size], `${icon.src} loads at its size`);
      const served = Buffer.from(await (await page.request.get(server.url + icon.src)).body());
      const drawn = fs.readFileSync(path.join(top, 'packaging', 'icons', `icon-${size}.png`));
      assert.ok(served.equals(drawn), `${icon.src} is the art target's icon`);
    }
  } finally {
    await context.close();
    server.stop();
    fs.rmSync(profile, {recursive: true});
  }
});

test('a page loaded once plays with no network', () => onSiteCopy(async ({server, browser}) => {
  const context = await browser.newContext();
  let page = await b.openGame(browser, server.url, {context});
  await workerInCharge(page);
  await page.close();
  await context.setOffline(true);
  server.stop();
  page = await b.openGame(browser, server.url, {context});
  await assertPlays(page);
}));

test("a new build's worker takes over and drops the old build's cache",
     () => onSiteCopy(async ({folder, server, browser}) => {
  const page = await browser.newPage();
  await page.goto(server.url);
  await workerInCharge(page);
  const [old] = await cacheNames(page);
  assert.match(old, /^colourtilt-[0-9a-f]{16}$/);

  // The new build: other page words, so another cache.
  fs.appendFileSync(path.join(folder, 'page.css'), '/* a new build */\n');
  writeWorker(folder);
  await page.reload();
  const fresh = await onlyCacheBut(page, old);
  await page.reload();
  const css = await page.evaluate(() => fetch('page.css').then(r => r.text()));
  assert.match(css, /a new build/, "the page is served the new build's files");
  assert.deepStrictEqual(await cacheNames(page), [fresh]);
}));

// Notes every state the page's worker goes through once the page asks for it.
function watchWorker() {
  window.workerStates = [];
  const register = navigator.serviceWorker.register.bind(navigator.serviceWorker);
  navigator.serviceWorker.register = (...args) => register(...args).then(registration => {
    const worker = registration.installing || registration.waiting || registration.active;
    window.workerStates.push(worker.state);
    worker.addEventListener('statechange', () => window.workerStates.push(worker.state));
    return registration;
  });
}

test('a worker that cannot install leaves the page playing from the network',
     () => onSiteCopy(async ({folder, server, browser}) => {
  // The worker keeps an icon the site has lost: its install fails.
  fs.rmSync(path.join(folder, 'icon-512.png'));
  const context = await browser.newContext();
  let page = await b.openGame(browser, server.url, {context, before: watchWorker});
  await page.waitForFunction(() => ['redundant', 'activated'].includes(window.workerStates.at(-1)),
                             null, {timeout: 60000, polling: 100});
  assert.strictEqual(await page.evaluate(() => window.workerStates.at(-1)), 'redundant',
                     'the worker did not install');
  await page.close();
  page = await b.openGame(browser, server.url, {context});
  assert.strictEqual(await page.evaluate(() => navigator.serviceWorker.controller), null,
                     'no worker serves the page');
  await assertPlays(page);
}));

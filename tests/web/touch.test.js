// touch.test.js -- the touch controls on a phone's page, touched through
// the browser's own touch input: each of the twelve presses its button's
// key, the key the game reads; fingers that slide from one control to
// another, crowd the controls, hold one button together, are taken by the
// system (touchcancel) or are down when the page is hidden leave no button
// held; a connected gamepad hides the controls. The game's clock stands
// still throughout, so the keys reach the page and nothing else happens.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const b = require('./browser.js');

const site = b.siteForTests(test);

// Every key the page's document gets, as "+code" (down) and "-code" (up).
function logKeys() {
  window.keysSeen = [];
  for (const [type, sign] of [['keydown', '+'], ['keyup', '-']])
    document.addEventListener(type, event => window.keysSeen.push(sign + event.keyCode));
}

const keysSeen = page => page.evaluate(() => window.keysSeen.splice(0));
const heldControls = page => page.evaluate(() =>
  Array.from(document.querySelectorAll('#touch .held'), c => c.getAttribute('aria-label')));

async function openPhone(phone, options = {}) {
  const context = await site.browser.newContext(phone);
  const before = [logKeys].concat(options.before || []);
  const page = await b.openGame(site.browser, site.server.url, {context, before});
  const fingers = await b.Fingers.on(page);
  await fingers.tap({x: 5, y: 5});
  assert.strictEqual(await page.locator('#cover').isVisible(), false, 'the first tap took the cover');
  await keysSeen(page);
  return {page, fingers};
}

// The console's buttons and the desktop's keys that press them.
const buttonKeyCodes = [['Up', 38], ['Down', 40], ['Left', 37], ['Right', 39], ['X', 88],
                    ['Y', 69], ['A', 83], ['B', 68], ['L', 219], ['R', 221], ['START', 13],
                    ['SELECT', 81]];

for (const [held, phone] of Object.entries(b.phones)) {
  test(`each touch control presses its button's key, on a phone held ${held}`, async () => {
    const {page, fingers} = await openPhone(phone);
    for (const [name, keyCode] of buttonKeyCodes) {
      assert.ok(await page.getByRole('button', {name, exact: true}).isVisible(), `${name} shown`);
      await fingers.tap(name);
      assert.deepStrictEqual(await keysSeen(page), ['+' + keyCode, '-' + keyCode], name);
    }
    assert.deepStrictEqual(page.errors, []);
    await page.context().close();
  });
}

// Each case: what the fingers do, and every key the game gets meanwhile.
const fingerCases = [
  ['a finger that comes down on A and slides onto B', async (f) => {
    const id = await f.put('A');
    await f.slide(id, 'A', 'B');
    await f.lift(id);
  }, ['+83', '-83', '+68', '-68']],
  ['a finger slid round the d-pad from Up through Right to Down', async (f) => {
    const id = await f.put('Up');
    await f.slide(id, 'Up', 'Right');
    await f.slide(id, 'Right', 'Down');
    await f.lift(id);
  }, ['+38', '-38', '+39', '-39', '+40', '-40']],
  ['a finger that comes down on START and lifts on SELECT', async (f) => {
    const id = await f.put('START');
    await f.slide(id, 'START', 'SELECT');
    await f.lift(id);
  }, ['+13', '-13']],
  ["a finger on the d-pad's centre, between the four ways", async (f) => {
    const up = await f.centreOf('Up'), down = await f.centreOf('Down');
    await f.tap({x: up.x, y: (up.y + down.y) / 2});
  }, []],
  ['five fingers at once, lifted in another order', async (f) => {
    const ids = {};
    for (const name of ['Up', 'A', 'B', 'L', 'R'])
      ids[name] = await f.put(name);
    for (const name of ['B', 'Up', 'R', 'A', 'L'])
      await f.lift(ids[name]);
  }, ['+38', '+83', '+68', '+219', '+221', '-68', '-38', '-221', '-83', '-219']],
  ['two fingers on A: it is let go with the second', async (f, page) => {
    const first = await f.put('A');
    const second = await f.put('A');
    await f.lift(first);
    assert.deepStrictEqual(await heldControls(page), ['A'], 'A held by the second finger');
    await f.lift(second);
  }, ['+83', '-83']],
  ['three fingers taken by the system (touchcancel)', async (f) => {
    for (const name of ['L', 'R', 'Left'])
      await f.put(name);
    await f.cancel();
  }, ['+219', '+221', '+37', '-219', '-221', '-37']],
  ['a finger down on X when the page is hidden', async (f, page) => {
    const id = await f.put('X');
    await page.evaluate(b.setTabHidden, true);
    await f.lift(id);
  }, ['+88', '-88']],
];

test('fingers that slide, crowd or are taken leave no button held', async () => {
  const {page, fingers} = await openPhone(b.phones.upright);
  for (const [what, touches, keys] of fingerCases) {
    await touches(fingers, page);
    assert.deepStrictEqual(await keysSeen(page), keys, what);
    assert.deepStrictEqual(await heldControls(page), [], `${what}: nothing left held`);
  }
  assert.deepStrictEqual(page.errors, []);
  await page.context().close();
});

test('a connected gamepad hides the touch controls, and they come back without it', async () => {
  const {page, fingers} = await openPhone(b.phones.sideways, {before: b.fakeGamepad});
  const shown = () => page.getByRole('button', {name: 'A', exact: true}).isVisible();
  await b.play(page, 50);
  assert.strictEqual(await shown(), false, 'hidden while the pad is connected');
  await page.evaluate(() => { window.padsConnected = []; });
  await b.play(page, 50);
  assert.strictEqual(await shown(), true, 'shown once it is gone');
  await keysSeen(page);
  const id = await fingers.put('A');
  await page.evaluate(() => { window.padsConnected = [window.testPad]; });
  await b.play(page, 50);
  assert.deepStrictEqual(await heldControls(page), [], 'the finger on A let go');
  await fingers.lift(id);
  assert.deepStrictEqual(await keysSeen(page), ['+83', '-83'], 'A pressed and let go once');
  assert.deepStrictEqual(page.errors, []);
  await page.context().close();
});

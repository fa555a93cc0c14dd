// input.test.js -- the page's keys and pads: a held key is one press, a
// hidden tab pauses the game and holds its clock, so does a phone that
// sleeps or switches apps (its page frozen until it shows again), a page
// hidden away from play leaves the next game unpaused, a gamepad's buttons
// are the desktop's keys. Each game runs on the page's fake clock, so the
// same keys at the same times play the same game.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const b = require('./browser.js');

const site = b.siteForTests(test);

// A new game, `keys` done on the first frame of play, the picture after.
async function pictureAfter(keys, options) {
  const page = await b.openGame(site.browser, site.server.url, options);
  await b.startPlaying(page);
  await keys(page);
  await b.play(page, 400);
  const picture = await b.readPicture(page);
  assert.deepStrictEqual(page.errors, []);
  await page.context().close();
  return picture;
}

test('a held key jumps once, however long the browser repeats it', async () => {
  const still = await pictureAfter(async page => b.play(page, 440));
  const once = await pictureAfter(async page => {
    await page.keyboard.down('x');
    await b.play(page, 400);
    await page.keyboard.up('x');
    await b.play(page, 40);
  });
  const held = await pictureAfter(async page => {
    await page.keyboard.down('x');
    for (let repeat = 0; repeat < 10; repeat++) {
      await b.play(page, 40);
      await page.keyboard.down('x');
    }
    await page.keyboard.up('x');
    await b.play(page, 40);
  });
  const twice = await pictureAfter(async page => {
    await page.keyboard.down('x');
    await b.play(page, 200);
    await page.keyboard.up('x');
    await page.keyboard.down('x');
    await b.play(page, 200);
    await page.keyboard.up('x');
    await b.play(page, 40);
  });
  assert.ok(!once.equals(still), 'a press jumps');
  assert.ok(!twice.equals(once), 'two presses jump twice');
  assert.strictEqual(b.firstDifference(held, once), null, 'the held key jumped once');
});

test('a hidden tab pauses the game and its clock waits for the player', async () => {
  const page = await b.openGame(site.browser, site.server.url);
  await b.startPlaying(page);
  const clockPanel = async () => b.region(await b.readPicture(page), 240, 55, 80, 35);
  const before = await clockPanel();
  const pausedBar = b.region(await b.readPicture(page), 96, 215, 130, 20);
  // The headless browser never hides its tabs itself: the page is told, as
  // a browser tells it when the player switches tabs.
  await page.evaluate(b.setTabHidden, true);
  await b.play(page, 200);
  const paused = b.region(await b.readPicture(page), 96, 215, 130, 20);
  assert.ok(!paused.equals(pausedBar), 'the pause screen came up');
  await b.play(page, 20000);
  await page.evaluate(b.setTabHidden, false);
  await b.press(page, 'Enter', 100);
  assert.ok((await clockPanel()).equals(before), 'twenty seconds away cost no time');
  await b.play(page, 3000);
  assert.ok(!(await clockPanel()).equals(before), 'the clock runs again');
  assert.deepStrictEqual(page.errors, []);
  await page.context().close();
});

// A phone asleep or switched to another app: the page hears it is hidden,
// then runs nothing (no timer fires) for twenty seconds, then hears it
// shows again, all before the game has its next turn.
test('a phone that sleeps pauses the game, and its sleep costs the clock nothing', async () => {
  const page = await b.openGame(site.browser, site.server.url);
  await b.startPlaying(page);
  const clockPanel = async () => b.region(await b.readPicture(page), 240, 55, 80, 35);
  const pauseBar = async () => b.region(await b.readPicture(page), 96, 215, 130, 20);
  const before = await clockPanel();
  const playing = await pauseBar();
  await page.evaluate(b.setTabHidden, true);
  await page.clock.setSystemTime(await page.evaluate(() => Date.now()) + 20000);
  await page.evaluate(b.setTabHidden, false);
  await b.play(page, 200);
  assert.ok(!(await pauseBar()).equals(playing), 'the pause screen came up');
  await b.press(page, 'Enter', 100);
  assert.ok((await clockPanel()).equals(before), 'twenty seconds asleep cost no time');
  await b.play(page, 3000);
  assert.ok(!(await clockPanel()).equals(before), 'the clock runs again');
  assert.deepStrictEqual(page.errors, []);
  await page.context().close();
});

test('a page hidden on the title menu leaves the next game unpaused', async () => {
  const page = await b.openGame(site.browser, site.server.url);
  await b.play(page, 3100);
  await page.evaluate(b.setTabHidden, true);
  await b.play(page, 500);
  await page.evaluate(b.setTabHidden, false);
  await b.press(page, 'x', 200);
  await b.press(page, 'x', 1200);
  const clockPanel = async () => b.region(await b.readPicture(page), 240, 55, 80, 35);
  const first = await clockPanel();
  await b.play(page, 3000);
  assert.ok(!(await clockPanel()).equals(first), 'the clock runs: the game is not paused');
  assert.deepStrictEqual(page.errors, []);
  await page.context().close();
});

// The keys the page's document gets from the pad.
function logKeys() {
  window.keysSeen = [];
  document.addEventListener('keydown', event => window.keysSeen.push(event.keyCode));
}

test("a gamepad's buttons and stick are the desktop's keys", async () => {
  const page = await b.openGame(site.browser, site.server.url,
                                {before: [b.fakeGamepad, logKeys]});
  const table = [[0, 88, 'south jumps (x)'], [2, 69, 'west fires Y (e)'],
                 [3, 83, 'north fires A (s)'], [1, 68, 'east fires B (d)'],
                 [9, 13, 'Start (Return)'], [8, 81, 'Back is SELECT (q)'],
                 [4, 219, 'left shoulder is L ([)'], [5, 221, 'right shoulder is R (])'],
                 [12, 38, 'd-pad up'], [13, 40, 'd-pad down'], [14, 37, 'd-pad left'],
                 [15, 39, 'd-pad right']];
  for (const [button, keyCode, what] of table) {
    await page.evaluate(button => { window.keysSeen = []; testPad.buttons[button].pressed = true; },
                        button);
    await b.play(page, 50);
    await page.evaluate(button => { testPad.buttons[button].pressed = false; }, button);
    await b.play(page, 50);
    assert.deepStrictEqual(await page.evaluate(() => window.keysSeen), [keyCode], what);
  }
  for (const [axis, value, keyCode] of [[0, -0.9, 37], [0, 0.9, 39], [1, -0.9, 38], [1, 0.9, 40]]) {
    await page.evaluate(([axis, value]) => { window.keysSeen = []; testPad.axes[axis] = value; },
                        [axis, value]);
    await b.play(page, 50);
    await page.evaluate(axis => { testPad.axes[axis] = 0; }, axis);
    await b.play(page, 50);
    assert.deepStrictEqual(await page.evaluate(() => window.keysSeen), [keyCode], `stick ${axis}`);
  }
  await page.context().close();
});

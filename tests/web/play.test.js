// play.test.js -- a whole game on the real page, played on the page's fake
// clock with real keys on a desktop, and with the touch controls alone on a
// phone held upright and held sideways: the title, a level won by walking
// onto one colour (by touch, every turn a slide across the d-pad), the won
// item put in a slot and fired in the next level, pause and resume, the
// game given up with L and R held together, a name entered; after a reload
// the entry is on the high-score screen, kept in the browser's storage.
'use strict';
const test = require('node:test');
const {describe, it} = test;
const assert = require('node:assert');
const path = require('path');
const b = require('./browser.js');

const shots = () => b.folders.nativeShots;
const native = name => b.pngAsRgb(path.join(shots(), name + '.png'));

const players = [
  {name: 'keys', context: {}, player: b.keyPlayer},
  {name: 'touch on a phone held upright', context: b.phones.upright, player: b.touchPlayer},
  {name: 'touch on a phone held sideways', context: b.phones.sideways, player: b.touchPlayer},
];

async function playWholeGame(browser, url, {context: contextOptions, player: playerOn}) {
  const colours = b.squareColours();
  const context = await browser.newContext(contextOptions);
  let page = await b.openGame(browser, url, {context});
  let player = await playerOn(page);
  await player.begin();
  assert.ok(b.firstDifference(await b.readPicture(page), native('splash')) === null, 'splash');
  await b.play(page, 3100);
  // The buttons of the desktop's title screenshot: the difficulty on Hard.
  await player.press('Down');
  await player.press('Right');
  assert.strictEqual(b.firstDifference(await b.readPicture(page), native('title')), null, 'title');
  await player.press('Left');
  await player.press('Up');
  await player.press('START', 200);
  const tableBefore = await b.readPicture(page);
  await player.press('START', 200);

  // Level 1: the intro waits for a press, READY stays a second.
  await player.press('X', 200);
  await player.press('X', 1200);
  const moves = await b.winLevel(page, player, colours, native('levelcomplete'));
  assert.ok(moves > 5, 'the level took moves to win');
  const complete = await b.readPicture(page);

  // The won item into the slot of A, then on to level 2 and fire it.
  await player.press('A', 200);
  const chosen = await b.readPicture(page);
  assert.ok(!chosen.equals(complete), 'the item went into its slot');
  await player.press('START', 200);
  await player.press('X', 200);
  await player.press('X', 1200);
  const panel = () => b.readPicture(page).then(rgb => b.region(rgb, 240, 0, 80, 60));
  const panelBefore = await panel();
  await player.press('A', 200);
  assert.ok(!(await panel()).equals(panelBefore), 'firing the item changed its slot');
  await b.play(page, 6000);

  // Pause and resume; pause again and give the game up with L and R held.
  const pauseBar = b.region(native('pause'), 96, 215, 130, 20);
  await player.press('START', 200);
  assert.ok(b.region(await b.readPicture(page), 96, 215, 130, 20).equals(pauseBar), 'paused');
  await player.press('START', 300);
  assert.ok(!b.region(await b.readPicture(page), 96, 215, 130, 20).equals(pauseBar), 'resumed');
  await player.press('START', 200);
  await player.holdTogether(['L', 'R'], 300);
  await b.play(page, 300);

  // The name entry of the game-over screen: "B" in the first place.
  const title = b.region(native('nameentry'), 0, 0, 320, 40);
  assert.ok(b.region(await b.readPicture(page), 0, 0, 320, 40).equals(title), 'game over');
  await player.press('Up', 100);
  await player.press('Up', 100);
  await player.press('START', 500);
  const tableAfter = await b.readPicture(page);
  assert.ok(!tableAfter.equals(tableBefore), 'the table took the new entry');
  await page.waitForFunction(() => Module.keptWrites > 0);

  // A new visit: the kept table is the one shown after the game.
  await page.close();
  page = await b.openGame(browser, url, {context});
  player = await playerOn(page);
  await player.begin();
  await b.play(page, 3100);
  await player.press('START', 200);
  assert.strictEqual(b.firstDifference(await b.readPicture(page), tableAfter), null,
                     'the entry is on the high-score screen after a reload');
  assert.deepStrictEqual(page.errors, []);
  await context.close();
}

describe('a whole game on the page', {concurrency: true}, () => {
  const site = b.siteForTests(test);
  for (const entry of players)
    it(`played by ${entry.name}, and its high score kept across a reload`, async () => {
      assert.ok(shots(), 'COLOURTILT_NATIVE_SHOTS names the desktop screenshots');
      await playWholeGame(site.browser, site.server.url, entry);
    });
});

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

// The six square colours as the screen shows them: a pixel of each square
// of squares.png, cut to 16 bits and widened as on the screen.
function squareColours() {
  const rgb = b.pngAsRgb(path.join(__dirname, '..', '..', 'data', 'graphics', 'squares.png'));
  const widen5 = v => (v & 0xf8) | (v >> 5), widen6 = v => (v & 0xfc) | (v >> 6);
  const colours = [];
  for (let c = 0; c < 6; c++) {
    const i = (2 * 112 + 16 * c + 2) * 3;
    colours.push([widen5(rgb[i]), widen6(rgb[i + 1]), widen5(rgb[i + 2])].join(','));
  }
  assert.strictEqual(new Set(colours).size, 6, 'the six squares tell apart');
  return colours;
}

// The squares around the player (who stands on the square at 112, 112);
// the one above is under the player's picture.
const neighbours = [{button: 'Left', x: 96, y: 112}, {button: 'Right', x: 128, y: 112},
                    {button: 'Down', x: 112, y: 128}];
const change = [3, 2, -8, -10, -8, 2];

function colourAt(rgb, colours, x, y) {
  const i = ((y + 2) * 320 + x + 2) * 3;
  return colours.indexOf([rgb[i], rgb[i + 1], rgb[i + 2]].join(','));
}

function levelCompleteShown(rgb, banner) {
  return b.region(rgb, 0, 0, 320, 30).equals(banner);
}

// Walks onto the target colour (or its wheel neighbours) until the level
// is won; a hang limit of moves far beyond the level's time.
async function winLevel(page, player, colours) {
  const banner = b.region(native('levelcomplete'), 0, 0, 320, 30);
  let target = -1;
  for (let move = 0; move < 1500; move++) {
    const rgb = await b.readPicture(page);
    if (levelCompleteShown(rgb, banner))
      return move;
    let best = {button: 'Up', gain: -5};
    for (const n of neighbours) {
      const colour = colourAt(rgb, colours, n.x, n.y);
      if (colour < 0)
        continue;
      if (target < 0)
        target = colour;
      const gain = change[(colour - target + 6) % 6];
      if (gain > best.gain)
        best = {button: n.button, gain};
    }
    await player.turn(best.button, 35);
    await player.press('X', 35);
    await b.play(page, 200);
  }
  throw new Error('the level was never won');
}

const players = [
  {name: 'keys', context: {}, player: b.keyPlayer},
  {name: 'touch on a phone held upright', context: b.phones.upright, player: b.touchPlayer},
  {name: 'touch on a phone held sideways', context: b.phones.sideways, player: b.touchPlayer},
];

async function playWholeGame(browser, url, {context: contextOptions, player: playerOn}) {
  const colours = squareColours();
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
  const moves = await winLevel(page, player, colours);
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

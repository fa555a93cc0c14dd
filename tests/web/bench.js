// bench.js -- the browser version's figures in headless chromium, in real
// time (a measurement, never a test): download size, page load to the first
// picture, frame length (median and 99th percentile) in play, and the main
// thread's busy share in play and on every waiting screen: the title menu,
// the high scores, the level intro, level complete, the pause, the name
// entry and the table with the new entry (a game with a level won by
// walking), and game over without a place (a second game, given up at
// once). Run by scripts/web-bench.sh, which hands it the desktop's picture
// of the level complete screen (COLOURTILT_NATIVE_SHOTS).
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const b = require('./browser.js');

function downloadSize(site) {
  let raw = 0, compressed = 0;
  const lines = [];
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const gz = zlib.gzipSync(bytes, {level: 9}).length;
    raw += bytes.length;
    compressed += gz;
    lines.push(`  ${name.padEnd(18)} ${String(bytes.length).padStart(9)} B  (${gz} B gzip -9)`);
  }
  return {raw, compressed, lines};
}

// The main thread's busy seconds so far (all its tasks), from chromium.
async function busySeconds(cdp) {
  const {metrics} = await cdp.send('Performance.getMetrics');
  return metrics.find(m => m.name === 'TaskDuration').value;
}

async function busyShare(page, cdp, seconds) {
  const busy0 = await busySeconds(cdp), wall0 = Date.now();
  await page.waitForTimeout(seconds * 1000);
  return (await busySeconds(cdp) - busy0) / ((Date.now() - wall0) / 1000);
}

// The bench's game is where it says it is: a region of the screen as the
// desktop's picture of that screen has it.
async function expectScreen(page, name, [x, y, w, h]) {
  const shot = b.pngAsRgb(path.join(b.folders.nativeShots, name + '.png'));
  if (!b.region(await b.readPicture(page), x, y, w, h).equals(b.region(shot, x, y, w, h)))
    throw new Error(`the bench's game is not on the ${name} screen`);
}

// Level 1 won by walking. The real clock deals another grid each run, and
// the walk may lose one: then the page is loaded again for a new game,
// three games at most.
async function winLevelOne(page, player, url) {
  const shot = name => b.pngAsRgb(path.join(b.folders.nativeShots, name + '.png'));
  for (let game = 1; ; game++) {
    try {
      return await b.winLevel(page, player, b.squareColours(), shot('levelcomplete'), shot('gameover'));
    } catch (error) {
      if (!error.lost || game === 3)
        throw error;
      console.log(`(game ${game} lost level 1 on the real clock: the page is loaded again)`);
      await page.goto(url);
      await page.waitForFunction(() => window.Module && Module.firstFrameAt, null, {timeout: 60000});
      await page.waitForTimeout(3500);
      await player.press('X', 500);
      await player.press('X', 1500);
    }
  }
}

// L and R held together: the game given up.
async function giveUp(page) {
  await page.keyboard.down('[');
  await page.keyboard.down(']');
  await page.waitForTimeout(500);
  await page.keyboard.up('[');
  await page.keyboard.up(']');
  await page.waitForTimeout(500);
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

async function main() {
  const site = path.join(b.folders.web, 'site');
  const size = downloadSize(site);
  const server = await b.serve(site);
  const browser = await b.launch();
  const page = await browser.newPage();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(server.url);
  await page.waitForFunction(() => window.Module && Module.firstFrameAt, null, {timeout: 60000});
  const firstFrame = await page.evaluate(() => Module.firstFrameAt);
  await page.waitForTimeout(3500);
  const waiting = {};
  waiting['title menu'] = await busyShare(page, cdp, 5);
  await page.keyboard.press('Enter');
  await page.waitForTimeout(500);
  waiting['high scores'] = await busyShare(page, cdp, 5);
  await page.keyboard.press('Enter');
  await page.waitForTimeout(500);

  // Game one: level 1 won by walking, level 2 played, paused and given
  // up with a place in the table, the name entered.
  const player = b.realTimeKeyPlayer(page);
  await player.press('X', 500);
  waiting['level intro'] = await busyShare(page, cdp, 5);
  await player.press('X', 1500);
  await winLevelOne(page, player, server.url);
  await page.evaluate(() => {
    const shown = Module.onFlip;
    window.flips = [];
    Module.onFlip = () => { window.flips.push(performance.now()); shown(); };
  });
  await page.waitForTimeout(500);
  waiting['level complete'] = await busyShare(page, cdp, 5);
  await player.press('A', 200);
  await player.press('START', 200);
  await player.press('X', 200);
  await player.press('X', 1500);
  await page.evaluate(() => { window.flips = []; });
  const walk = setInterval(() => page.keyboard.press('x').catch(() => {}), 400);
  const playBusy = await busyShare(page, cdp, 10);
  clearInterval(walk);
  const flips = await page.evaluate(() => window.flips);
  await page.waitForTimeout(500);
  await player.press('START', 500);
  const pauseBar = [96, 215, 130, 20];
  await expectScreen(page, 'pause', pauseBar);
  waiting['pause'] = await busyShare(page, cdp, 5);
  await giveUp(page);
  // Game over's prompt, at the bottom: the name entry's, or the one
  // without a place.
  const prompt = [0, 200, 320, 40];
  await expectScreen(page, 'nameentry', prompt);
  waiting['name entry'] = await busyShare(page, cdp, 5);
  await player.press('START', 500);
  waiting['high scores, the new entry'] = await busyShare(page, cdp, 5);

  // Game two, given up at once: game over without a place.
  await player.press('START', 500);
  await player.press('X', 500);
  await player.press('X', 1500);
  await player.press('START', 500);
  await expectScreen(page, 'pause', pauseBar);
  await giveUp(page);
  await expectScreen(page, 'gameover', prompt);
  waiting['game over'] = await busyShare(page, cdp, 5);
  const frames = flips.slice(1).map((t, i) => t - flips[i]).sort((x, y) => x - y);

  console.log(`download: ${size.raw} B (${size.compressed} B gzip -9)`);
  size.lines.forEach(line => console.log(line));
  console.log(`page load to first picture: ${firstFrame.toFixed(0)} ms`);
  console.log(`frames in play: ${frames.length}, median ${percentile(frames, 0.5).toFixed(1)} ms, ` +
              `99th percentile ${percentile(frames, 0.99).toFixed(1)} ms`);
  console.log(`main thread busy: ${(100 * playBusy).toFixed(1)} % in play`);
  for (const [screen, share] of Object.entries(waiting))
    console.log(`  ${screen.padEnd(26)} ${(100 * share).toFixed(1)} %`);
  await browser.close();
  server.stop();
}

main().catch(error => {
  console.error(error);
  process.exit(1);
});

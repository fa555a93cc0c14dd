// bench.js -- the browser version's figures in headless chromium, in real
// time (a measurement, never a test): download size, page load to the first
// picture, frame length (median and 99th percentile) in play, and the main
// thread's busy share in play and on every waiting screen a game without a
// won level meets (the title menu, the high scores, the level intro, the
// pause, game over). Run by scripts/web-bench.sh.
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

  await page.evaluate(() => {
    const shown = Module.onFlip;
    window.flips = [];
    Module.onFlip = () => { window.flips.push(performance.now()); shown(); };
  });
  await page.keyboard.press('x');
  await page.waitForTimeout(500);
  waiting['level intro'] = await busyShare(page, cdp, 5);
  await page.keyboard.press('x');
  await page.waitForTimeout(1500);
  await page.evaluate(() => { window.flips = []; });
  const walk = setInterval(() => page.keyboard.press('x').catch(() => {}), 400);
  const playBusy = await busyShare(page, cdp, 10);
  clearInterval(walk);
  const flips = await page.evaluate(() => window.flips);
  await page.waitForTimeout(500);
  await page.keyboard.press('Enter');
  await page.waitForTimeout(500);
  waiting['pause'] = await busyShare(page, cdp, 5);
  await page.keyboard.down('[');
  await page.keyboard.down(']');
  await page.waitForTimeout(500);
  await page.keyboard.up('[');
  await page.keyboard.up(']');
  await page.waitForTimeout(500);
  waiting['game over'] = await busyShare(page, cdp, 5);
  const frames = flips.slice(1).map((t, i) => t - flips[i]).sort((x, y) => x - y);

  console.log(`download: ${size.raw} B (${size.compressed} B gzip -9)`);
  size.lines.forEach(line => console.log(line));
  console.log(`page load to first picture: ${firstFrame.toFixed(0)} ms`);
  console.log(`frames in play: ${frames.length}, median ${percentile(frames, 0.5).toFixed(1)} ms, ` +
              `99th percentile ${percentile(frames, 0.99).toFixed(1)} ms`);
  console.log(`main thread busy: ${(100 * playBusy).toFixed(1)} % in play`);
  for (const [screen, share] of Object.entries(waiting))
    console.log(`  ${screen.padEnd(12)} ${(100 * share).toFixed(1)} %`);
  await browser.close();
  server.stop();
}

main().catch(error => {
  console.error(error);
  process.exit(1);
});

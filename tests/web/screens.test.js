// screens.test.js -- every fixed screen of the game, rendered in the
// browser by tools/screenshots.cpp built for the web, is the desktop's
// picture (made by the same program in the same run) pixel for pixel.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const b = require('./browser.js');

const fixedScreens = ['splash', 'title', 'help1', 'help2', 'help3', 'highscores', 'intro', 'ready',
                      'play', 'pause', 'levelcomplete', 'levelcomplete-chosen', 'nameentry',
                      'newhighscore', 'gameover'];

test('every fixed screen in the browser is the desktop picture', async () => {
  assert.ok(b.folders.nativeShots, 'COLOURTILT_NATIVE_SHOTS names the desktop screenshots');
  const server = await b.serve(path.join(b.folders.web, 'tests'));
  const browser = await b.launch();
  try {
    const page = await b.runTestPage(browser, server.url, 'shots.html',
      names => window.Module && names.every(name => Module.shots[name]), fixedScreens);
    const shots = await page.evaluate(() => Module.shots);
    for (const name of fixedScreens) {
      assert.ok(shots[name], `the browser took the ${name} screen`);
      const native = b.pngAsRgb(path.join(b.folders.nativeShots, name + '.png'));
      const web = b.rgbaToRgb(Buffer.from(shots[name]));
      assert.strictEqual(b.firstDifference(web, native), null, `${name} differs`);
    }
    assert.deepStrictEqual(Object.keys(shots).sort(),
                           fs.readdirSync(b.folders.nativeShots).map(f => f.replace('.png', '')).sort());
  } finally {
    await browser.close();
    server.stop();
  }
});

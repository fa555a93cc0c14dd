// text.test.js -- every string the game draws, at both font sizes, solid
// and shaded, rendered by the browser's text layer is what the desktop's
// SDL_ttf renders, pixel for pixel (tests/web/textdump.cpp, built both ways).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {execFileSync} = require('child_process');
const path = require('path');
const b = require('./browser.js');

test("the browser's text layer draws every game string as SDL_ttf does", async () => {
  const font = '/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf';
  const native = execFileSync(path.join(b.folders.native, 'tests', 'textdump'), [font],
                              {encoding: 'utf8', maxBuffer: 1 << 26}).trimEnd().split('\n');
  const server = await b.serve(path.join(b.folders.web, 'tests'));
  const browser = await b.launch();
  try {
    const page = await b.runTestPage(browser, server.url, 'text.html',
                                    () => window.Module && Module.done);
    const web = await page.evaluate(() => Module.lines);
    assert.strictEqual(native[native.length - 1], 'end of texts');
    assert.ok(native.length > 600, 'the desktop printed every text');
    assert.strictEqual(web.length, native.length);
    for (let i = 0; i < native.length; i++)
      assert.strictEqual(web[i], native[i], `line ${i + 1}: ${native[i].slice(0, 40)}`);
  } finally {
    await browser.close();
    server.stop();
  }
});

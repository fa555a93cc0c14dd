// layout.test.js -- the picture follows the screen: on a phone held upright
// and sideways the touch controls are shown and the picture is the largest
// that fits at a whole number of screen pixels to the game pixel, at least
// one CSS pixel, with the controls below it or at its edges and off the
// grid's centre; fullscreen held sideways fills the height; a desktop page
// shows no controls and its picture grows and shrinks with the window, by
// whole numbers, never cut off, and where not even 1x fits, to the largest
// fit with sharp pixels.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const b = require('./browser.js');

const site = b.siteForTests(test);

const controlNames = ['Up', 'Down', 'Left', 'Right', 'X', 'Y', 'A', 'B', 'L', 'R', 'START',
                      'SELECT'];

// Where things are, in CSS pixels: the canvas, the room the page gives the
// game, the viewport, the fullscreen button and every touch control shown.
function measure(names) {
  const box = element => {
    const r = element.getBoundingClientRect();
    return {left: r.left, top: r.top, right: r.right, bottom: r.bottom,
            width: r.width, height: r.height};
  };
  const canvas = document.getElementById('canvas');
  const controls = {};
  for (const name of names) {
    const control = document.querySelector(`#touch [aria-label="${name}"]`);
    if (control.offsetParent !== null)
      controls[name] = box(control);
  }
  const picture = box(canvas);
  // The centre of the grid: game pixel (120, 120) of the 320 x 240 picture.
  const centre = {x: picture.left + picture.width * 120 / 320,
                  y: picture.top + picture.height * 120 / 240};
  const under = document.elementFromPoint(centre.x, centre.y);
  return {picture, controls, centre, centreShown: under === canvas,
          game: box(document.getElementById('game')),
          view: {left: 0, top: 0, right: innerWidth, bottom: innerHeight},
          button: box(document.getElementById('fullscreen')),
          ratio: devicePixelRatio,
          rendering: getComputedStyle(canvas).imageRendering,
          fullscreen: document.fullscreenElement !== null};
}

const inside = (a, b) => a.left >= b.left - 0.01 && a.top >= b.top - 0.01 &&
                         a.right <= b.right + 0.01 && a.bottom <= b.bottom + 0.01;
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom &&
                          b.top < a.bottom;
const contains = (a, point) => point.x >= a.left && point.x <= a.right &&
                               point.y >= a.top && point.y <= a.bottom;

// Screen pixels to a game pixel, and whether that is a whole number.
function screenPixels(m) {
  const pixels = m.picture.width * m.ratio / 320;
  return {pixels, whole: Math.abs(pixels - Math.round(pixels)) < 1e-3};
}

// The picture is the largest at whole screen pixels that fits the room the
// game has, at least 1x: one screen pixel more to the game pixel does not fit.
function assertLargestSharpFit(m, room, what) {
  const {pixels, whole} = screenPixels(m);
  assert.ok(whole, `${what}: ${pixels} screen pixels to the game pixel`);
  assert.ok(m.picture.width >= 320 && m.picture.height >= 240, `${what}: at least 1x`);
  assert.ok(inside(m.picture, m.game) && inside(m.picture, m.view), `${what}: the picture fits`);
  const larger = (Math.round(pixels) + 1) / m.ratio;
  assert.ok(320 * larger > room.width + 0.01 || 240 * larger > room.height + 0.01,
            `${what}: a step larger would fit too`);
  assert.strictEqual(m.rendering, 'pixelated', `${what}: sharp pixels`);
}

async function openPhone(phone) {
  const context = await site.browser.newContext(phone);
  const page = await b.openGame(site.browser, site.server.url, {context});
  const fingers = await b.Fingers.on(page);
  await fingers.tap({x: 5, y: 5});
  return {page, fingers};
}

test('held upright, the controls are shown below the picture, which fits above them', async () => {
  const {page} = await openPhone(b.phones.upright);
  const m = await page.evaluate(measure, controlNames);
  assert.deepStrictEqual(Object.keys(m.controls), controlNames, 'every control shown');
  let top = Infinity;
  for (const [name, box] of Object.entries(m.controls)) {
    assert.ok(inside(box, m.game), `${name} is on the page`);
    assert.ok(!overlap(box, m.picture), `${name} is off the picture`);
    top = Math.min(top, box.top);
  }
  assertLargestSharpFit(m, {width: m.game.width, height: top - m.game.top}, 'upright');
  assert.deepStrictEqual(page.errors, []);
  await page.context().close();
});

test("held sideways, the controls sit at the picture's edges, off the grid's centre", async () => {
  const {page} = await openPhone(b.phones.sideways);
  const m = await page.evaluate(measure, controlNames);
  assert.deepStrictEqual(Object.keys(m.controls), controlNames, 'every control shown');
  for (const [name, box] of Object.entries(m.controls)) {
    assert.ok(inside(box, m.game), `${name} is on the page`);
    assert.ok(!contains(box, m.centre), `${name} is off the grid's centre`);
  }
  assert.ok(m.centreShown, "the grid's centre is the picture's, nothing over it");
  assertLargestSharpFit(m, m.game, 'sideways');
  assert.deepStrictEqual(page.errors, []);
  await page.context().close();
});

test('fullscreen held sideways fills the height', async () => {
  // A phone of four screen pixels to the CSS pixel, 360 high: below the
  // page's line of words the picture is 5 screen pixels to the game pixel
  // (300 high), fullscreen the full 6 (360).
  const phone = {viewport: {width: 740, height: 360}, deviceScaleFactor: 4, isMobile: true,
                 hasTouch: true};
  const {page, fingers} = await openPhone(phone);
  const height = async () => (await page.evaluate(measure, [])).picture.height;
  assert.strictEqual(await height(), 300, 'on the page');
  await fingers.tap('Fullscreen (f)');
  await page.waitForFunction(() => document.fullscreenElement !== null &&
                                   document.getElementById('canvas').clientHeight === 360);
  const m = await page.evaluate(measure, controlNames);
  assert.deepStrictEqual(Object.keys(m.controls), controlNames, 'the controls stay');
  assert.ok(m.centreShown, "the grid's centre is the picture's");
  await page.keyboard.press('f');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await page.waitForFunction(() => document.getElementById('canvas').clientHeight === 300);
  assert.deepStrictEqual(page.errors, []);
  await page.context().close();
});

test('on a desktop no touch controls show, and the picture follows the window', async () => {
  const context = await site.browser.newContext({viewport: {width: 1920, height: 1080}});
  const page = await b.openGame(site.browser, site.server.url, {context});
  const sizes = [[1920, 1080, 1280, 960], [1366, 768, 960, 720], [1920, 1080, 1280, 960]];
  for (const [width, height, pictureWidth, pictureHeight] of sizes) {
    await page.setViewportSize({width, height});
    await page.waitForFunction(w => document.getElementById('canvas').clientWidth === w,
                               pictureWidth);
    const m = await page.evaluate(measure, controlNames);
    const what = `${width} x ${height}`;
    assert.deepStrictEqual(Object.keys(m.controls), [], `${what}: no touch controls`);
    assert.strictEqual(m.picture.height, pictureHeight, `${what}: the picture's height`);
    assert.ok(inside(m.picture, m.view) && inside(m.button, m.view), `${what}: nothing cut off`);
    assert.ok(!overlap(m.picture, m.button), `${what}: the button is below the picture`);
  }
  // A window too small for 1x: the largest fit, still sharp.
  await page.setViewportSize({width: 300, height: 260});
  await page.waitForFunction(() => document.getElementById('canvas').clientWidth < 300);
  const m = await page.evaluate(measure, []);
  assert.ok(inside(m.picture, m.game), 'the small picture fits');
  assert.ok(Math.abs(m.picture.width - m.game.width) < 1 ||
            Math.abs(m.picture.height - m.game.height) < 1, 'and fills the room one way');
  assert.ok(Math.abs(m.picture.width / m.picture.height - 4 / 3) < 0.01, 'at 4:3');
  assert.strictEqual(m.rendering, 'pixelated', 'with sharp pixels');
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

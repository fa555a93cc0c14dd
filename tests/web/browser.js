// browser.js -- what every web test and the bench share: the page served
// on localhost by serve.py at a free port, Debian's chromium found on PATH
// (or in CHROMIUM) driven by playwright-core, the game's picture read back,
// players by keys and by touch, and a level won by walking.
'use strict';
const {chromium} = require('playwright-core');
const {spawn, execFileSync} = require('child_process');
const path = require('path');
const readline = require('readline');

function chromiumPath() {
  if (process.env.CHROMIUM)
    return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
}

// Serves folder; resolves to {url, stop}.
function serve(folder) {
  const server = spawn('python3', [path.join(__dirname, 'serve.py'), folder],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.on('exit', code => reject(new Error('server ended with ' + code)));
    readline.createInterface({input: server.stdout}).once('line', url => {
      resolve({url, stop: () => server.kill()});
    });
  });
}

// Sound plays without the player's gesture, unless the test asks for the
// gesture an ordinary browser wants (a page's sound starts once the page
// has had a gesture of the player's; a test's own evaluate counts as one).
function chromiumArgs(options) {
  const autoplay = options.soundNeedsGesture ? 'document-user-activation-required'
                                             : 'no-user-gesture-required';
  return ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
          '--disable-component-update', '--disable-sync', '--autoplay-policy=' + autoplay];
}

async function launch(options = {}) {
  return chromium.launch({executablePath: chromiumPath(), args: chromiumArgs(options)});
}

// A browser with a profile of its own in `folder`, as an installed one has
// (a new context is a private window, where no page is installed).
async function launchWithProfile(folder) {
  return chromium.launchPersistentContext(folder, {executablePath: chromiumPath(),
                                                   args: chromiumArgs({})});
}

// The canvas as the player sees it: RGB bytes, 320 x 240 (handed over as
// base64, far quicker than a list of numbers).
async function readPicture(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, 320, 240).data;
    const rgb = [];
    for (let i = 0; i < data.length; i += 4)
      rgb.push(String.fromCharCode(data[i], data[i + 1], data[i + 2]));
    return btoa(rgb.join(''));
  });
  return Buffer.from(base64, 'base64');
}

module.exports = {serve, launch, launchWithProfile, readPicture};

// Loads a test page of build-web/tests/ and waits until `finished` holds
// in it (a limit only a hang reaches).
async function runTestPage(browser, url, page_name, finished, argument) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', error => errors.push(error.message));
  await page.goto(url + page_name);
  await page.waitForFunction(finished, argument, {timeout: 300000});
  if (errors.length)
    throw new Error('the page failed: ' + errors.join('; '));
  return page;
}

// A PNG as RGB bytes, through ImageMagick.
function pngAsRgb(file) {
  return execFileSync('convert', [file, '-depth', '8', 'rgb:-'], {maxBuffer: 1 << 24});
}

// Where two RGB pictures of 320 x 240 differ: null, or the first pixel's
// place and both colours.
function firstDifference(a, b) {
  if (a.length !== b.length)
    return `sizes ${a.length} and ${b.length}`;
  for (let i = 0; i < a.length; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
      const p = i / 3;
      return `pixel (${p % 320}, ${Math.floor(p / 320)}): ${a.slice(i, i + 3).join(',')} ` +
             `against ${b.slice(i, i + 3).join(',')}`;
    }
  }
  return null;
}

function rgbaToRgb(rgba) {
  const rgb = Buffer.alloc(rgba.length / 4 * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  return rgb;
}

// The folders the web tests read: the built site and test pages, and the
// desktop build's references made in the same run.
const top = path.resolve(__dirname, '..', '..');
const folders = {
  web: process.env.COLOURTILT_WEB_BUILD || path.join(top, 'build-web'),
  native: process.env.COLOURTILT_NATIVE_BUILD || path.join(top, 'build'),
  nativeShots: process.env.COLOURTILT_NATIVE_SHOTS,
};

Object.assign(module.exports, {runTestPage, pngAsRgb, firstDifference, rgbaToRgb, folders});

// A page of the game on the page's fake clock: time moves only when the
// test says, so every run of the same keys deals and plays the same game.
async function openGame(browser, url, options = {}) {
  const context = options.context || await browser.newContext();
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', error => page.errors.push(error.message));
  for (const script of [].concat(options.before || []))
    await page.addInitScript(script);
  // The clock stands still from the start: the game starts as soon as it
  // is loaded, on its first tick, whatever the machine's speed.
  await page.clock.install({time: 1000000});
  await page.clock.pauseAt(1001000);
  await page.goto(url);
  for (let tries = 0; tries < 1200; tries++) {
    if (await page.evaluate(() => window.Module && Module.frames > 0))
      return page;
    await new Promise(resolve => setTimeout(resolve, 100));
  }
  throw new Error('the game never drew its first picture: ' + page.errors.join('; '));
}

// Lets the game run for ms of its time.
async function play(page, ms) {
  await page.clock.runFor(ms);
}

// One key pressed and let go, and the game given ms to take it.
async function press(page, key, ms = 100) {
  await page.keyboard.down(key);
  await page.keyboard.up(key);
  await play(page, ms);
}

// The RGB bytes of a w x h rectangle of a 320-wide picture.
function region(rgb, x, y, w, h) {
  const out = Buffer.alloc(w * h * 3);
  for (let row = 0; row < h; row++)
    rgb.copy(out, row * w * 3, ((y + row) * 320 + x) * 3, ((y + row) * 320 + x + w) * 3);
  return out;
}

// The game's site served and one browser open for all the tests of a file.
function siteForTests(test) {
  const site = {};
  test.before(async () => {
    site.server = await serve(path.join(folders.web, 'site'));
    site.browser = await launch();
  });
  test.after(async () => {
    await site.browser.close();
    site.server.stop();
  });
  return site;
}

Object.assign(module.exports, {openGame, play, press, region, siteForTests});

// From the page's load to the first frame of play of level 1.
async function startPlaying(page) {
  await play(page, 3100);
  await press(page, 'x', 200);
  await press(page, 'x', 200);
  await play(page, 1200);
}

Object.assign(module.exports, {startPlaying});

// The phones the touch tests hold, upright and sideways: a 390 x 844 screen
// of three device pixels to the CSS pixel, with touch and a phone's viewport.
const phones = {
  upright: {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
            hasTouch: true},
  sideways: {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, isMobile: true,
             hasTouch: true},
};

// Fingers on a touch page, through the browser's own touch input (the
// DevTools protocol's touch events, which the page gets as real touches,
// hit-tested where they land). A start or a move lists every finger down,
// an end the finger lifted.
class Fingers {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.touching = new Map();
    this.nextId = 1;
  }

  static async on(page) {
    return new Fingers(page, await page.context().newCDPSession(page));
  }

  // The centre of the touch control named `name` (its aria-label).
  async centreOf(name) {
    const box = await this.page.getByRole('button', {name, exact: true}).boundingBox();
    return {x: box.x + box.width / 2, y: box.y + box.height / 2};
  }

  async send(type, fingers = this.touching) {
    const touchPoints = [...fingers].map(([id, at]) => ({id, x: at.x, y: at.y}));
    await this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints});
  }

  // A finger put down at `at` ({x, y}, or a control's name); its id.
  async put(at) {
    const id = this.nextId++;
    this.touching.set(id, typeof at === 'string' ? await this.centreOf(at) : at);
    await this.send('touchStart');
    return id;
  }

  async move(id, at) {
    this.touching.set(id, typeof at === 'string' ? await this.centreOf(at) : at);
    await this.send('touchMove');
  }

  // Lifts one finger; the others stay down.
  async lift(id) {
    const at = this.touching.get(id);
    this.touching.delete(id);
    await this.send('touchEnd', [[id, at]]);
  }

  // The system takes every finger (a call, a gesture of its own).
  async cancel() {
    this.touching.clear();
    await this.send('touchCancel');
  }

  // From control `from` to control `to` in `steps` moves along the line.
  async slide(id, from, to, steps = 4) {
    const a = await this.centreOf(from), z = await this.centreOf(to);
    for (let s = 1; s <= steps; s++)
      await this.move(id, {x: a.x + (z.x - a.x) * s / steps, y: a.y + (z.y - a.y) * s / steps});
  }

  async tap(at) {
    await this.lift(await this.put(at));
  }
}

// The console's buttons as the desktop's keys press them.
const buttonKeys = {Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
                    X: 'x', Y: 'e', A: 's', B: 'd', START: 'Enter', SELECT: 'q', L: '[', R: ']'};

// A player at the keyboard: each button by its key.
function keyPlayer(page) {
  return {
    begin: async () => {},
    press: (name, ms = 100) => press(page, buttonKeys[name], ms),
    turn: (name, ms = 100) => press(page, buttonKeys[name], ms),
    rest: ms => play(page, ms),
    holdTogether: async (names, ms) => {
      for (const name of names)
        await page.keyboard.down(buttonKeys[name]);
      await play(page, ms);
      for (const name of names)
        await page.keyboard.up(buttonKeys[name]);
    },
  };
}

// A player on the touch controls: the first tap takes the cover away, a
// turn is a finger slid across the d-pad from Up to the way wanted, and
// held buttons are one finger each.
async function touchPlayer(page) {
  const fingers = await Fingers.on(page);
  return {
    fingers,
    begin: () => fingers.tap({x: 5, y: 5}),
    press: async (name, ms = 100) => {
      await fingers.tap(name);
      await play(page, ms);
    },
    turn: async (name, ms = 100) => {
      const id = await fingers.put('Up');
      if (name !== 'Up')
        await fingers.slide(id, 'Up', name);
      await fingers.lift(id);
      await play(page, ms);
    },
    rest: ms => play(page, ms),
    holdTogether: async (names, ms) => {
      const ids = [];
      for (const name of names)
        ids.push(await fingers.put(name));
      await play(page, ms);
      for (const id of ids)
        await fingers.lift(id);
    },
  };
}

Object.assign(module.exports, {phones, Fingers, buttonKeys, keyPlayer, touchPlayer});

// A player at the keyboard in real time, for the bench: the page's own
// clock runs, and each press is given ms of it.
function realTimeKeyPlayer(page) {
  const press = async (name, ms = 100) => {
    await page.keyboard.down(buttonKeys[name]);
    await page.keyboard.up(buttonKeys[name]);
    await page.waitForTimeout(ms);
  };
  return {press, turn: press, rest: ms => page.waitForTimeout(ms)};
}

// The six square colours as the screen shows them: a pixel of each square
// of squares.png, cut to 16 bits and widened as on the screen.
function squareColours() {
  const rgb = pngAsRgb(path.join(top, 'data', 'graphics', 'squares.png'));
  const widen5 = v => (v & 0xf8) | (v >> 5), widen6 = v => (v & 0xfc) | (v >> 6);
  const colours = [];
  for (let c = 0; c < 6; c++) {
    const i = (2 * 112 + 16 * c + 2) * 3;
    colours.push([widen5(rgb[i]), widen6(rgb[i + 1]), widen5(rgb[i + 2])].join(','));
  }
  if (new Set(colours).size !== 6)
    throw new Error('the six squares do not tell apart');
  return colours;
}

// The squares around the player (who stands on the square at 112, 112);
// the one above is under the player's picture.
const neighbours = [{button: 'Left', x: 96, y: 112}, {button: 'Right', x: 128, y: 112},
                    {button: 'Down', x: 112, y: 128}];
// What a landing on each colour does to the target's weight, by its
// distance round the wheel.
const change = [3, 2, -8, -10, -8, 2];

function colourAt(rgb, colours, x, y) {
  const i = ((y + 2) * 320 + x + 2) * 3;
  return colours.indexOf([rgb[i], rgb[i + 1], rgb[i + 2]].join(','));
}

// Walks onto the target colour (or its wheel neighbours) until the level
// is won, that is until the top of the screen is the level complete
// screen's (completeShot, the desktop's picture of it); the moves it took.
// On the real clock the level can be lost: where the desktop's picture of
// game over is given (gameOverShot), its prompt on the screen ends the walk
// with an error whose `lost` is true. A hang limit of moves far beyond the
// level's time.
async function winLevel(page, player, colours, completeShot, gameOverShot) {
  const banner = region(completeShot, 0, 0, 320, 30);
  const gameOver = gameOverShot && region(gameOverShot, 0, 200, 320, 40);
  let target = -1;
  for (let move = 0; move < 1500; move++) {
    const rgb = await readPicture(page);
    if (region(rgb, 0, 0, 320, 30).equals(banner))
      return move;
    if (gameOver && region(rgb, 0, 200, 320, 40).equals(gameOver))
      throw Object.assign(new Error('the level was lost: its clock ran out'), {lost: true});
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
    await player.rest(200);
  }
  throw new Error('the level was never won');
}

Object.assign(module.exports, {realTimeKeyPlayer, squareColours, winLevel});

// Tells the page it is hidden or shown again, as a browser tells it when the
// player switches tabs or apps (the headless browser never hides a page).
function setTabHidden(hidden) {
  Object.defineProperty(document, 'visibilityState',
                        {value: hidden ? 'hidden' : 'visible', configurable: true});
  Object.defineProperty(document, 'hidden', {value: hidden, configurable: true});
  document.dispatchEvent(new Event('visibilitychange'));
}

// An init script: a pad in the standard layout whose buttons and stick the
// test sets (window.testPad), connected while window.padsConnected lists it.
function fakeGamepad() {
  const pad = {connected: true, mapping: 'standard', index: 0, id: 'test pad',
               axes: [0, 0, 0, 0], buttons: []};
  for (let i = 0; i < 17; i++)
    pad.buttons.push({pressed: false, value: 0});
  window.testPad = pad;
  window.padsConnected = [pad];
  navigator.getGamepads = () => window.padsConnected;
}

Object.assign(module.exports, {setTabHidden, fakeGamepad});

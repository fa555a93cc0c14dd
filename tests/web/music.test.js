// music.test.js -- the music the page plays, taken from WebAudio as the
// page hands it over, is the desktop's mix of the module at the game's
// settings (tests/web/musicrender.cpp, libmikmod's wav writer) sample for
// sample, once the browser's start delay is skipped: on a desktop, and on a
// phone whose browser plays sound only after a gesture, once the first tap
// on the page's cover has started it.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const b = require('./browser.js');

// Every buffer the page starts playing, in order, both channels.
function captureSound() {
  window.capturedSound = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function(...args) {
    if (this.buffer && this.buffer.numberOfChannels === 2)
      window.capturedSound.push([Array.from(this.buffer.getChannelData(0)),
                                 Array.from(this.buffer.getChannelData(1))]);
    return start.apply(this, args);
  };
}

function nativeSamples(seconds) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'colourtilt-music-'));
  const wav = path.join(folder, 'music.wav');
  execFileSync(path.join(b.folders.native, 'tests', 'musicrender'),
               [path.join(__dirname, '..', '..', 'data', 'myold64.mod'), wav, String(seconds)]);
  const bytes = fs.readFileSync(wav);
  fs.rmSync(folder, {recursive: true});
  assert.strictEqual(bytes.toString('ascii', 36, 40), 'data');
  return new Int16Array(bytes.buffer.slice(bytes.byteOffset + 44, bytes.byteOffset + bytes.length));
}

function firstSound(samples) {
  return samples.findIndex(value => value !== 0);
}

// Where `opening` starts in the first `within` samples of `samples`, or -1.
function findStart(samples, opening, within) {
  for (let i = 0; i < within && i + opening.length <= samples.length; i++) {
    let k = 0;
    while (k < opening.length && samples[i + k] === opening[k])
      k++;
    if (k === opening.length)
      return i;
  }
  return -1;
}

// Waits for two seconds of the page's sound and holds it to the desktop's mix.
async function assertDesktopMix(page, native) {
  const wanted = 2 * 44100 * 2;
  await page.waitForFunction(frames => {
    let got = 0;
    for (const [left] of window.capturedSound)
      got += left.length;
    return got >= frames;
  }, wanted, {timeout: 120000, polling: 200});
  const buffers = await page.evaluate(() => window.capturedSound);
  const web = [];
  for (const [left, right] of buffers)
    for (let i = 0; i < left.length; i++)
      web.push(Math.round(left[i] * 32768), Math.round(right[i] * 32768));
  // The page mixes a few buffers before the song starts (the driver's
  // start delay): the song starts where the desktop's first notes are.
  const nativeStart = firstSound(native);
  assert.ok(nativeStart >= 0, 'the desktop mix has sound');
  const webStart = findStart(web, native.subarray(nativeStart, nativeStart + 256), 44100);
  assert.ok(webStart >= 0, "the song's start is in the page's first half second");
  const compared = Math.min(web.length - webStart, 2 * 44100 * 2);
  assert.ok(compared >= 2 * 44100 * 2, "two seconds of the page's sound");
  for (let i = 0; i < compared; i++) {
    if (web[webStart + i] !== native[nativeStart + i])
      assert.fail(`sample ${i} after the start differs: ${web[webStart + i]} against ` +
                  `${native[nativeStart + i]}`);
  }
}

test("the page's music is the desktop's mix, sample for sample", async () => {
  const native = nativeSamples(6);
  const server = await b.serve(path.join(b.folders.web, 'site'));
  const browser = await b.launch();
  try {
    const page = await browser.newPage();
    await page.addInitScript(captureSound);
    await page.goto(server.url);
    await page.waitForFunction(() => window.Module && Module.frames > 0, null, {timeout: 60000});
    // Sound starts with the player's first key, as browsers ask.
    await page.keyboard.press('Shift');
    await assertDesktopMix(page, native);
  } finally {
    await browser.close();
    server.stop();
  }
});

// What the page's sound is doing, read without a gesture: the protocol's
// own evaluate, where the test harness's would count as the player's.
async function soundState(cdp) {
  const {result} = await cdp.send('Runtime.evaluate', {returnByValue: true, expression: `({
    shown: !!window.Module && Module.frames > 0,
    state: SDL.audioContext.state, played: SDL.audioContext.currentTime,
    status: document.getElementById('status').textContent,
    cover: !document.getElementById('cover').hidden})`});
  return result.value;
}

// Reads the sound's state until `done` holds of it (a limit only a hang reaches).
async function soundStateWhen(cdp, done) {
  for (let tries = 0; tries < 600; tries++) {
    const state = await soundState(cdp).catch(() => null);
    if (state && done(state))
      return state;
    await new Promise(resolve => setTimeout(resolve, 100));
  }
  throw new Error('the sound never came to the state wanted');
}

test('on a phone the first tap starts the music, and it is the desktop mix', async () => {
  const native = nativeSamples(6);
  const server = await b.serve(path.join(b.folders.web, 'site'));
  const browser = await b.launch({soundNeedsGesture: true});
  try {
    const context = await browser.newContext(b.phones.upright);
    const page = await context.newPage();
    await page.addInitScript(captureSound);
    const fingers = await b.Fingers.on(page);
    await page.goto(server.url);
    const waiting = await soundStateWhen(fingers.cdp, state => state.shown);
    assert.deepStrictEqual([waiting.state, waiting.played, waiting.cover], ['suspended', 0, true],
                           'before the tap the sound waits, nothing played, the cover up');
    assert.match(waiting.status, /start the music/);
    // A tap's touchstart is no gesture to the browser, its end is: the
    // page must start the sound there.
    // The status line hears of the running sound a moment after it runs.
    await fingers.tap({x: 195, y: 300});
    const running = await soundStateWhen(fingers.cdp,
                                         state => state.played > 0 && !/music/.test(state.status));
    assert.strictEqual(running.state, 'running');
    assert.strictEqual(running.cover, false, 'the tap took the cover away');
    await assertDesktopMix(page, native);
  } finally {
    await browser.close();
    server.stop();
  }
});

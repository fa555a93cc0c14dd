// page.js -- the page around the game: loads it, fits its 320 x 240 picture
// to the window by whole numbers, fullscreen, the keyboard filter, the
// gamepad, the pause on a hidden tab, the kept score file, and the words
// the page shows when it cannot run the game or the game has ended.
'use strict';

var canvas = document.getElementById('canvas');
// Every flip reads the picture back to cut it to 16-bit colour: a canvas
// kept in memory for reading is the fast one for that.
canvas.getContext('2d', {willReadFrequently: true});
var stage = document.getElementById('stage');
var statusLine = document.getElementById('status');
var notice = document.getElementById('notice');

function showNotice(text) {
  canvas.hidden = true;
  notice.hidden = false;
  notice.textContent = text;
}

function say(text) {
  statusLine.textContent = text;
}

// The largest whole number of screen pixels per game pixel that fits.
function fitPicture() {
  var width = stage.clientWidth, height = stage.clientHeight;
  var scale = Math.max(1, Math.floor(Math.min(width / 320, height / 240)));
  canvas.style.width = 320 * scale + 'px';
  canvas.style.height = 240 * scale + 'px';
}

function toggleFullscreen() {
  if (document.fullscreenElement)
    document.exitFullscreen();
  else if (stage.requestFullscreen)
    stage.requestFullscreen();
}

// Held keys repeat in the browser; on the console a held button is one
// press, so repeats never reach the game. "f" is the page's own key.
function filterKeys(event) {
  if (event.repeat) {
    event.stopImmediatePropagation();
    event.preventDefault();
    return;
  }
  if (event.type === 'keydown' && event.key === 'f' && !event.ctrlKey && !event.altKey) {
    event.stopImmediatePropagation();
    event.preventDefault();
    toggleFullscreen();
  }
}

// A key event as the game reads keys: the media layer looks at keyCode.
function sendKey(type, keyCode) {
  var event = new KeyboardEvent(type, {bubbles: true, cancelable: true});
  Object.defineProperty(event, 'keyCode', {get: function() { return keyCode; }});
  Object.defineProperty(event, 'which', {get: function() { return keyCode; }});
  document.dispatchEvent(event);
}

// The gamepad's buttons (standard layout) as the desktop's keys: south
// jumps (X), west, north and east fire items (Y, A, B), Start pauses, Back
// is SELECT, the shoulders are L and R, the d-pad and left stick turn.
var padKeys = [
  {button: 0, key: 88}, {button: 2, key: 69}, {button: 3, key: 83}, {button: 1, key: 68},
  {button: 9, key: 13}, {button: 8, key: 81}, {button: 4, key: 219}, {button: 5, key: 221},
  {button: 12, key: 38, axis: 1, sign: -1}, {button: 13, key: 40, axis: 1, sign: 1},
  {button: 14, key: 37, axis: 0, sign: -1}, {button: 15, key: 39, axis: 0, sign: 1}
];
var padHeld = {};

function padPressed(pad, entry) {
  var button = pad.buttons[entry.button];
  if (button && button.pressed)
    return true;
  return entry.axis !== undefined && pad.axes.length > entry.axis &&
         pad.axes[entry.axis] * entry.sign > 0.5;
}

function readGamepads() {
  var pads = navigator.getGamepads ? navigator.getGamepads() : [];
  var now = {};
  for (var p = 0; p < pads.length; p++) {
    if (!pads[p])
      continue;
    padKeys.forEach(function(entry) {
      if (padPressed(pads[p], entry))
        now[entry.key] = true;
    });
  }
  padKeys.forEach(function(entry) {
    if (now[entry.key] && !padHeld[entry.key])
      sendKey('keydown', entry.key);
    if (!now[entry.key] && padHeld[entry.key])
      sendKey('keyup', entry.key);
  });
  padHeld = now;
  requestAnimationFrame(readGamepads);
}

// The score file's folder in IndexedDB: read before the game starts,
// written out whenever the game syncs; where the browser keeps nothing,
// the game plays on and says so.
var keeping = true;
var writing = false, writeAgain = false;

function keepFiles() {
  if (!keeping)
    return;
  if (writing) {
    writeAgain = true;
    return;
  }
  writing = true;
  FS.syncfs(false, function(error) {
    writing = false;
    if (error)
      say('Scores could not be kept: ' + error);
    else
      Module.keptWrites++;
    if (writeAgain) {
      writeAgain = false;
      keepFiles();
    }
  });
}

function mountKeptFolder() {
  FS.mkdir('/kept');
  FS.mkdirTree('/data');
  FS.chdir('/data');
  try {
    FS.mount(IDBFS, {}, '/kept');
  } catch (error) {
    keeping = false;
  }
  if (!keeping || !window.indexedDB) {
    keeping = false;
    say('This browser keeps no storage for this page: scores will not be kept.');
    return;
  }
  addRunDependency('kept');
  FS.syncfs(true, function(error) {
    if (error) {
      keeping = false;
      say('This browser keeps no storage for this page: scores will not be kept.');
    }
    removeRunDependency('kept');
  });
}

function thanks() {
  showNotice('Thanks for playing Colour Tilt! Reload the page to play again.');
  say('');
  document.title = 'Colour Tilt: thanks for playing';
}

// The game leaves by its exit status only when it fails.
function stopped(status) {
  if (status !== 0)
    showNotice('Colour Tilt stopped with an error (status ' + status + '). Reload the page to try again.');
}

var firstFrame = true;
function onFlip() {
  Module.frames++;
  if (firstFrame) {
    firstFrame = false;
    Module.firstFrameAt = performance.now();
    fitPicture();
    if (keeping)
      say('Press a key to start the music.');
  }
}

var Module = {
  canvas: canvas,
  frames: 0,
  keptWrites: 0,
  pauseAsked: false,
  keepFiles: keepFiles,
  onFlip: onFlip,
  preRun: [mountKeptFolder],
  onGameEnd: thanks,
  onExit: stopped,
  print: function(text) { console.log(text); },
  printErr: function(text) { console.warn(text); }
};

function start() {
  if (location.protocol === 'file:') {
    showNotice('This page must come from a web server, not from a file: run ' +
               'scripts/web-play.sh and open the address it prints.');
    say('');
    return;
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showNotice('This browser cannot run WebAssembly, which Colour Tilt needs. ' +
               'Any current Chrome, Firefox, Safari or Edge can.');
    say('');
    return;
  }
  window.addEventListener('keydown', filterKeys, true);
  window.addEventListener('keyup', filterKeys, true);
  window.addEventListener('resize', fitPicture);
  document.addEventListener('fullscreenchange', fitPicture);
  document.getElementById('fullscreen').addEventListener('click', function() {
    toggleFullscreen();
    canvas.focus();
  });
  // A hidden tab asks the game for a pause; the game takes it while playing.
  document.addEventListener('visibilitychange', function() {
    Module.pauseAsked = document.visibilityState === 'hidden';
  });
  fitPicture();
  requestAnimationFrame(readGamepads);
  var script = document.createElement('script');
  script.src = 'colourtilt.js';
  document.body.appendChild(script);
}

start();

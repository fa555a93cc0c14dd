// page.js -- the page around the game: loads it, fits its 320 x 240 picture
// to the screen beside the touch controls, fullscreen, the keyboard filter,
// the touch controls and the gamepad (both press the desktop's keys), the
// cover whose first tap or key starts the sound, the pause on a hidden
// page, the kept score file, the offline copy (sw.js), and the words the
// page shows when it cannot run the game or the game has ended.
'use strict';

var canvas = document.getElementById('canvas');
var game = document.getElementById('game');
var stage = document.getElementById('stage');
var touchPanel = document.getElementById('touch');
var cover = document.getElementById('cover');
var statusLine = document.getElementById('status');
var notice = document.getElementById('notice');
var fullscreenButton = document.getElementById('fullscreen');

function showNotice(text) {
  canvas.hidden = true;
  cover.hidden = true;
  game.classList.add('notice');
  notice.hidden = false;
  notice.textContent = text;
}

// The status line: one note a subject, in this order.
var noteSubjects = ['game', 'storage', 'keep', 'music'];
var notes = {game: 'Loading\u2026'};

function note(subject, text) {
  notes[subject] = text;
  statusLine.textContent = noteSubjects.map(function(s) { return notes[s]; })
                                       .filter(Boolean).join(' ');
}

function clearNotes() {
  notes = {};
  note('game', '');
}

// The console's buttons, by the names the controls carry, and the
// desktop's keys that press them (key codes, as the media layer reads keys).
var buttonKeys = {Up: 38, Down: 40, Left: 37, Right: 39, X: 88, Y: 69, A: 83, B: 68,
                  L: 219, R: 221, START: 13, SELECT: 81};

// A key event as the game reads keys: the media layer looks at keyCode.
function sendKey(type, keyCode) {
  var event = new KeyboardEvent(type, {bubbles: true, cancelable: true});
  Object.defineProperty(event, 'keyCode', {get: function() { return keyCode; }});
  Object.defineProperty(event, 'which', {get: function() { return keyCode; }});
  document.dispatchEvent(event);
}

// The touch controls are shown where the pointer is coarse, unless a
// gamepad is connected.
var touchScreen = window.matchMedia('(hover: none), (pointer: coarse)');
var padConnected = false;

function touchShown() {
  return touchScreen.matches && !padConnected;
}

// The largest scale that fits width x height CSS pixels (and `most`, if
// given): a whole number of the screen's own pixels for each game pixel,
// so that every game pixel is as sharp and as big as the next; never under
// one CSS pixel where that fits, and where not even that fits, the largest
// fit (the picture drawn with sharp pixels, some a screen pixel wider).
function pictureScale(width, height, most) {
  var ratio = window.devicePixelRatio || 1;
  var fit = Math.min(width / 320, height / 240, most || Infinity);
  var pixels = Math.floor(fit * ratio + 1e-6);
  if (pixels / ratio >= 1)
    return pixels / ratio;
  return Math.min(1, fit);
}

// Fits the picture to the page: on a desktop the room above the words; on
// a touch screen held upright the room above the controls, held sideways
// the whole height, the controls at the edges kept off the grid's centre
// (game pixel 120 of the 240-wide grid, so 40 scaled pixels left of the
// picture's centre).
function fitPicture() {
  var touch = touchShown();
  if (!touch)
    letGoOfAll();
  document.body.classList.toggle('touch', touch);
  var width = game.clientWidth, height = game.clientHeight;
  var landscape = width > height;
  game.classList.toggle('portrait', touch && !landscape);
  game.classList.toggle('landscape', touch && landscape);
  var scale;
  if (!touch) {
    scale = pictureScale(width, height);
  } else if (!landscape) {
    scale = pictureScale(width, height - touchPanelHeight() - 8);
  } else {
    var hand = document.getElementById('left-hand').getBoundingClientRect();
    var most = (width / 2 - (hand.right - game.getBoundingClientRect().left)) / 40;
    scale = pictureScale(width, height, most > 0 ? most : undefined);
  }
  canvas.style.width = 320 * scale + 'px';
  canvas.style.height = 240 * scale + 'px';
}

// The controls' own height when upright: the taller hand and some room.
function touchPanelHeight() {
  var hands = touchPanel.querySelectorAll('.hand');
  var tallest = 0;
  for (var h = 0; h < hands.length; h++)
    tallest = Math.max(tallest, hands[h].offsetHeight);
  return tallest + 16;
}

function fullscreenElement() {
  return document.fullscreenElement || document.webkitFullscreenElement || null;
}

function toggleFullscreen() {
  if (fullscreenElement()) {
    (document.exitFullscreen || document.webkitExitFullscreen).call(document);
  } else if (game.requestFullscreen) {
    var asked = game.requestFullscreen();
    if (asked)
      asked.catch(function() {});
  } else if (game.webkitRequestFullscreen) {
    game.webkitRequestFullscreen();
  }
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

// The touch controls. Each finger presses the control under it: on the
// d-pad the direction of its bearing from the pad's centre, so that a
// finger sliding from one direction to the next turns again; on the face
// buttons whichever button it is on, so that it may roll from one to the
// next; L, R, START and SELECT the one it came down on, until it lifts. A
// button is let go when its last finger lets go of it.
var controls = {};
var fingers = {};
var holders = {};

function findControls() {
  var buttons = touchPanel.querySelectorAll('button');
  for (var b = 0; b < buttons.length; b++)
    controls[buttons[b].getAttribute('aria-label')] = buttons[b];
}

function press(name) {
  holders[name] = (holders[name] || 0) + 1;
  if (holders[name] > 1)
    return;
  controls[name].classList.add('held');
  sendKey('keydown', buttonKeys[name]);
}

function letGo(name) {
  if (!holders[name])
    return;
  holders[name]--;
  if (holders[name] > 0)
    return;
  controls[name].classList.remove('held');
  sendKey('keyup', buttonKeys[name]);
}

// The d-pad's direction at (x, y): none near its centre or far off it.
function directionAt(x, y) {
  var pad = document.getElementById('dpad').getBoundingClientRect();
  var dx = x - (pad.left + pad.width / 2), dy = y - (pad.top + pad.height / 2);
  var distance = Math.sqrt(dx * dx + dy * dy), reach = pad.width / 2;
  if (distance < reach * 0.2 || distance > reach * 1.6)
    return null;
  if (Math.abs(dx) > Math.abs(dy))
    return dx < 0 ? 'Left' : 'Right';
  return dy < 0 ? 'Up' : 'Down';
}

function faceButtonAt(x, y) {
  var under = document.elementFromPoint(x, y);
  var button = under && under.closest('#face button');
  return button ? button.getAttribute('aria-label') : null;
}

function controlUnder(finger, x, y) {
  if (finger.kind === 'dpad')
    return directionAt(x, y);
  if (finger.kind === 'face')
    return faceButtonAt(x, y);
  return finger.first;
}

function moveFinger(finger, x, y) {
  var name = controlUnder(finger, x, y);
  if (name === finger.on)
    return;
  if (finger.on)
    letGo(finger.on);
  finger.on = name;
  if (name)
    press(name);
}

function fingerDown(event) {
  var target = event.target;
  var button = target.closest('button');
  var kind = target.closest('#dpad') ? 'dpad' : target.closest('#face') ? 'face' : 'button';
  if (kind === 'button' && !button)
    return;
  event.preventDefault();
  var finger = {kind: kind, first: button && button.getAttribute('aria-label'), on: null};
  fingers[event.pointerId] = finger;
  moveFinger(finger, event.clientX, event.clientY);
}

function fingerMoved(event) {
  var finger = fingers[event.pointerId];
  if (finger)
    moveFinger(finger, event.clientX, event.clientY);
}

function fingerUp(event) {
  var finger = fingers[event.pointerId];
  if (!finger)
    return;
  delete fingers[event.pointerId];
  if (finger.on)
    letGo(finger.on);
}

// Every finger let go: the system took the touches, the page was hidden,
// or the controls were.
function letGoOfAll() {
  for (var id in fingers) {
    if (fingers[id].on)
      letGo(fingers[id].on);
  }
  fingers = {};
}

// A control pressed without a pointer (a screen reader, the keyboard)
// presses its button once.
function controlClicked(event) {
  var button = event.target.closest('button');
  if (event.detail !== 0 || !button)
    return;
  var name = button.getAttribute('aria-label');
  press(name);
  letGo(name);
}

function watchTouches() {
  findControls();
  touchPanel.addEventListener('pointerdown', fingerDown);
  window.addEventListener('pointermove', fingerMoved, true);
  window.addEventListener('pointerup', fingerUp, true);
  window.addEventListener('pointercancel', fingerUp, true);
  window.addEventListener('blur', letGoOfAll);
  touchPanel.addEventListener('click', controlClicked);
  // No long press, magnifier or menu of the browser's over the controls.
  touchPanel.addEventListener('touchstart', function(event) { event.preventDefault(); },
                              {passive: false});
  touchPanel.addEventListener('contextmenu', function(event) { event.preventDefault(); });
}

// The gamepad's buttons (standard layout) as the console's: south jumps
// (X), west, north and east fire items (Y, A, B), Start pauses, Back is
// SELECT, the shoulders are L and R, the d-pad and left stick turn.
var padButtons = [
  {button: 0, name: 'X'}, {button: 2, name: 'Y'}, {button: 3, name: 'A'}, {button: 1, name: 'B'},
  {button: 9, name: 'START'}, {button: 8, name: 'SELECT'}, {button: 4, name: 'L'},
  {button: 5, name: 'R'}, {button: 12, name: 'Up', axis: 1, sign: -1},
  {button: 13, name: 'Down', axis: 1, sign: 1}, {button: 14, name: 'Left', axis: 0, sign: -1},
  {button: 15, name: 'Right', axis: 0, sign: 1}
];
var padHeld = {};
var padFrame = null, padLook = null;

function padPressed(pad, entry) {
  var button = pad.buttons[entry.button];
  if (button && button.pressed)
    return true;
  return entry.axis !== undefined && pad.axes.length > entry.axis &&
         pad.axes[entry.axis] * entry.sign > 0.5;
}

function readGamepads() {
  clearTimeout(padLook);
  cancelAnimationFrame(padFrame);
  padLook = padFrame = null;
  var pads = navigator.getGamepads ? navigator.getGamepads() : [];
  var now = {}, connected = false;
  for (var p = 0; p < pads.length; p++) {
    if (!pads[p])
      continue;
    connected = true;
    padButtons.forEach(function(entry) {
      if (padPressed(pads[p], entry))
        now[entry.name] = true;
    });
  }
  if (connected !== padConnected) {
    padConnected = connected;
    fitPicture();
  }
  padButtons.forEach(function(entry) {
    if (now[entry.name] && !padHeld[entry.name]) {
      openCover();
      sendKey('keydown', buttonKeys[entry.name]);
    }
    if (!now[entry.name] && padHeld[entry.name])
      sendKey('keyup', buttonKeys[entry.name]);
  });
  padHeld = now;
  watchGamepads();
}

// While a pad is connected it is read at every animation frame; without
// one a browser that tells of a new pad has it read at once, and one that
// does not is asked again every 40 ms: an animation frame asked for costs
// the page a frame's work even when nothing changes.
function watchGamepads() {
  if (padConnected)
    padFrame = requestAnimationFrame(readGamepads);
  else
    padLook = setTimeout(readGamepads, 40);
}

// The cover: once the game has drawn its first picture, the first tap or
// key takes it away. That gesture starts the sound, since browsers play a
// page's sound only once a gesture of the player's has resumed its audio
// context (iOS Safari only inside the gesture itself, and only once a sound
// has started there), and asks the browser to keep the scores.
var gameShown = false;

function startSound() {
  if (typeof SDL === 'undefined')
    return;
  if (SDL.openAudioContext)
    SDL.openAudioContext();
  var context = SDL.audioContext;
  if (!context || context.state === 'running')
    return;
  context.resume();
  var silence = context.createBufferSource();
  silence.buffer = context.createBuffer(1, 1, context.sampleRate);
  silence.connect(context.destination);
  silence.start(0);
}

// The status line asks for a gesture while the sound waits for one (iOS
// Safari interrupts it for a call, or when the phone sleeps).
function watchMusic() {
  var context = typeof SDL !== 'undefined' && SDL.audioContext;
  if (!context)
    return;
  var show = function() {
    var waiting = context.state === 'suspended' || context.state === 'interrupted';
    note('music', waiting ? 'Tap or press a key to start the music.' : '');
  };
  context.addEventListener('statechange', show);
  show();
}

function openCover() {
  if (!gameShown || cover.hidden)
    return;
  cover.hidden = true;
  askToKeepScores();
}

// Every gesture starts the sound again if it waits (after a call, or a
// phone asleep); the first also takes the cover away.
function gesture(event) {
  if (!event.isTrusted)
    return;
  startSound();
  if (event.type !== 'keydown' && event.target === cover)
    event.preventDefault();
  openCover();
}

function watchGestures() {
  ['keydown', 'pointerup', 'touchend', 'click'].forEach(function(type) {
    window.addEventListener(type, gesture, true);
  });
}

// A hidden page (another tab, another app, a phone asleep) asks the game
// for a pause, which it takes while playing, and the game's time stands
// still until the page shows again; the fingers on the controls let go.
var hiddenSince = null, hiddenBefore = 0;

function pageHidden() {
  if (hiddenSince !== null)
    return;
  hiddenSince = Date.now();
  Module.pauseAsked = true;
  letGoOfAll();
}

function pageShown() {
  if (hiddenSince === null)
    return;
  hiddenBefore += Date.now() - hiddenSince;
  hiddenSince = null;
}

function hiddenTime() {
  return hiddenBefore + (hiddenSince === null ? 0 : Date.now() - hiddenSince);
}

function watchVisibility() {
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden')
      pageHidden();
    else
      pageShown();
  });
  window.addEventListener('pagehide', pageHidden);
  window.addEventListener('pageshow', function() {
    if (document.visibilityState !== 'hidden')
      pageShown();
  });
}

// The score file's folder in IndexedDB: read before the game starts,
// written out whenever the game syncs; where the browser keeps nothing,
// the game plays on and says so.
var keeping = true;
var writing = false, writeAgain = false;

function keepNothing() {
  keeping = false;
  note('keep', '');
  note('storage', 'This browser keeps no storage for this page: scores will not be kept.');
}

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
      note('storage', 'Scores could not be kept: ' + error);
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
    keepNothing();
    return;
  }
  addRunDependency('kept');
  FS.syncfs(true, function(error) {
    if (error)
      keepNothing();
    removeRunDependency('kept');
  });
}

// The browser may clear a page's storage when it runs short of room unless
// it agrees to keep it; the page says when it would not.
function askToKeepScores() {
  if (!keeping || !navigator.storage || !navigator.storage.persist)
    return;
  navigator.storage.persisted().then(function(kept) {
    return kept || navigator.storage.persist();
  }).then(function(kept) {
    if (keeping)
      note('keep', kept ? '' : 'This browser may clear the high scores when it runs short of room.');
  }, function() {});
}

// The offline copy: sw.js keeps this build's files and serves them first.
// It is asked for once the game has loaded, so that its copies do not slow
// the game's start; where it cannot be had, the page plays from the network
// as before.
function keepOffline() {
  if (!('serviceWorker' in navigator))
    return;
  navigator.serviceWorker.register('sw.js').catch(function(error) {
    console.warn('Colour Tilt will not play offline: ' + error);
  });
}

function thanks() {
  showNotice('Thanks for playing Colour Tilt! Reload the page to play again.');
  clearNotes();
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
    gameShown = true;
    cover.textContent = 'Tap or press any key to play';
    cover.classList.add('ready');
    note('game', '');
    watchMusic();
    fitPicture();
    keepOffline();
  }
}

var Module = {
  canvas: canvas,
  frames: 0,
  keptWrites: 0,
  pauseAsked: false,
  // The music's three buffers of 2,048 frames queued ahead (webhost.cpp).
  SDL_numSimultaneouslyQueuedBuffers: 3,
  hiddenTime: hiddenTime,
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
    clearNotes();
    return;
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showNotice('This browser cannot run WebAssembly, which Colour Tilt needs. ' +
               'Any current Chrome, Firefox, Safari or Edge can.');
    clearNotes();
    return;
  }
  // The cover's key comes first: "f" and a repeat take it away too.
  watchGestures();
  window.addEventListener('keydown', filterKeys, true);
  window.addEventListener('keyup', filterKeys, true);
  window.addEventListener('resize', fitPicture);
  if (window.ResizeObserver)
    new ResizeObserver(fitPicture).observe(game);
  document.addEventListener('fullscreenchange', fitPicture);
  document.addEventListener('webkitfullscreenchange', fitPicture);
  if (touchScreen.addEventListener)
    touchScreen.addEventListener('change', fitPicture);
  if (!game.requestFullscreen && !game.webkitRequestFullscreen)
    fullscreenButton.hidden = true;
  fullscreenButton.addEventListener('click', function() {
    toggleFullscreen();
    canvas.focus();
  });
  watchTouches();
  watchVisibility();
  fitPicture();
  window.addEventListener('gamepadconnected', readGamepads);
  readGamepads();
  var script = document.createElement('script');
  script.src = 'colourtilt.js';
  document.body.appendChild(script);
}

start();

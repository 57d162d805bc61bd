// The browser suite: the web build in headless Chromium, played by taps at
// the screen points of what a player would tap (the game's probe tells
// where things show; the taps are real touch and mouse events).
//
//   node tests/web/run.mjs SITE [--whole-game]
//
// ZK_WEB_SEED repeats a run's random moments (each run prints its seed);
// screenshots go to build/web-shots/. --whole-game also plays the first game
// on to its winner screen (minutes in software GL; not part of CI).
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import { fileURLToPath } from 'node:url';

import { launch, serve, probe, until } from './browser.mjs';
import { decodePng, meanAround, brightnessSpread } from './png.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const wholeGame = process.argv.includes('--whole-game');
const shots = path.join(root, 'build/web-shots');
const seed = Number(process.env.ZK_WEB_SEED || (Date.now() % 1000000));
let state = seed >>> 0;
function random() {  // mulberry32: the run's random moments, repeatable by seed
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
// Software GL draws the board slowly: the long play runs at a lighter quality.
const light = '?msaa=1&shadow=0&ratio=1';

function check(ok, what) {
  if (!ok) throw new Error(what);
}

async function tap(page, at, how = 'touch') {
  check(at, 'nothing to tap at');
  if (how === 'touch') await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
}

async function pressButton(page, name, how = 'touch', seconds = 30) {
  const p = await until(page, `the button ${name}`, (q) => q.buttons[name], seconds);
  await tap(page, p.buttons[name], how);
}

const ownTurnReady = (q) => q.game && q.game.current === q.game.player && q.game.canPress && q.game.dome;
const storedGame = (q) => ['Blue', 'Green', 'Red', 'Yellow'].map((c) => q.store['pawns_' + c]).join('|') +
  '|' + q.store.currentColor;

const kTold = 'Progress cannot be saved: the player is told.';
const boardAsStored = (p) => p.game && p.scenes.includes('zarnok') &&
  ['Blue', 'Green', 'Red', 'Yellow'].every((c) => p.game.board[c] === p.store['pawns_' + c]);

/// Plays on (own rolls by taps, computer turns by themselves) until the stored game is another than `before`.
async function playUntilStored(page, before, seconds = 120) {
  const end = Date.now() + seconds * 1000;
  for (let q = await probe(page); storedGame(q) === before; q = await probe(page)) {
    check(Date.now() < end, `the stored game stayed ${before} for ${seconds} s`);
    if (ownTurnReady(q)) await playOwnRoll(page);
    else await page.waitForTimeout(200);
  }
  return probe(page);
}

/// From now on the page itself writes down every stored game it holds, into
/// the tab's session storage, which a reload keeps: the old page plays on
/// until the new one takes its place (for a while on a busy machine), and
/// what it stored in that time counts too.
async function recordStored(page) {
  await page.evaluate(() => {
    const record = () => {
      if (!window.Module || !Module.ccall || !Module.calledRun) return;
      let q = null;
      try { q = JSON.parse(Module.ccall('zk_probe', 'string', [], [])); } catch (e) { return; }
      if (!q || !q.game) return;
      const now = ['Blue', 'Green', 'Red', 'Yellow'].map((c) => q.store['pawns_' + c]).join('|') + '|' + q.store.currentColor;
      const seen = JSON.parse(sessionStorage.getItem('zkStored') || '[]');
      if (seen[seen.length - 1] !== now) sessionStorage.setItem('zkStored', JSON.stringify([...seen, now]));
    };
    sessionStorage.setItem('zkStored', '[]');
    setInterval(record, 10);
    addEventListener('pagehide', record);
  });
}
const recorded = (page) => page.evaluate(() => JSON.parse(sessionStorage.getItem('zkStored') || '[]'));

/// A tap on an element of the page itself (not the game's canvas).
async function tapElement(page, selector) {
  const box = await (await page.waitForSelector(selector, { state: 'visible', timeout: 30000 })).boundingBox();
  await tap(page, { x: box.x + box.width / 2, y: box.y + box.height / 2 });
}

/// The page's own log lines (the console), from now on.
function consoleOf(page) {
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  return lines;
}

/// One of the player's rolls: the dome pressed, then a marked pawn and its target tapped.
async function playOwnRoll(page, how = 'touch') {
  let q = await until(page, "the player's turn", ownTurnReady, 120);
  // A press while the camera still settles may miss the dome: press again, as a player would.
  for (let tries = 0; q.game.canPress; ++tries) {
    check(tries < 4, `the die was not thrown by ${tries} presses of the dome`);
    await tap(page, q.game.dome, how);
    q = await until(page, 'the die thrown', (p) => p.game && !p.game.canPress, 3).catch(() => probe(page));
  }
  q = await until(page, 'the die read', (p) => p.game.choosing || p.game.current !== p.game.player ||
    p.game.canPress || p.game.winner, 60);
  if (!q.game.choosing) return false;
  const move = q.game.moves[Math.floor(random() * q.game.moves.length)];
  // A tap that comes while the camera still moves may miss: tap again, as a player would.
  for (let tries = 0; ; ++tries) {
    q = await probe(page);
    if (!q.game.choosing || q.game.selected === move.pawnName) break;
    check(tries < 4, `the pawn ${move.pawnName} was not picked by ${tries} taps`);
    const now = q.game.moves.find((m) => m.pawnName === move.pawnName);
    await tap(page, now ? now.pawn : move.pawn, how);
    await until(page, `the pawn ${move.pawnName} picked`, (p) => !p.game.choosing || p.game.selected === move.pawnName, 1.5)
      .catch(() => {});
  }
  for (let tries = 0; ; ++tries) {
    q = await until(page, `the target ${move.targetName} showing`, (p) =>
      !p.game.choosing || p.game.moves.some((m) => m.targetName === move.targetName && m.target), 20);
    if (!q.game.choosing) break;
    check(tries < 4, `the move to ${move.targetName} did not start after ${tries} taps`);
    await tap(page, q.game.moves.find((m) => m.targetName === move.targetName).target, how);
    await until(page, 'the pawn moving', (p) => !p.game.choosing, 2).catch(() => {});
  }
  return true;
}

/// Checks a screenshot: drawn (not one flat colour), each pawn in play shows
/// its team's colour where the game says it stands, and the buttons show.
function checkShot(buf, q, name, dpr) {
  fs.writeFileSync(path.join(shots, name), buf);
  fs.writeFileSync(path.join(shots, name.replace(/\.png$/, '.json')), JSON.stringify(q, null, 1));
  const img = decodePng(buf);
  check(brightnessSpread(img) > 12, `${name}: the picture is nearly one flat colour`);
  const dominant = [[2, 0], [1, 0], [0, 2], [0, 2]];  // Blue over red, Green over red, Red over blue, Yellow over blue
  let seen = 0;
  for (const pawn of q.game ? q.game.pawns : []) {
    if (!pawn.at) continue;
    const c = meanAround(img, pawn.at.x * dpr, pawn.at.y * dpr, 2);
    const [hi, lo] = dominant[pawn.team];
    check(c[hi] > c[lo] + 25, `${name}: the pawn of team ${pawn.team} at ${JSON.stringify(pawn.at)} shows ${c.map(Math.round)}`);
    ++seen;
  }
  if (q.game) check(seen >= 4, `${name}: only ${seen} pawns on screen`);
  for (const [button, at] of Object.entries(q.buttons)) {
    if (at.x < 0 || at.y < 0 || at.x * dpr >= img.width || at.y * dpr >= img.height)
      throw new Error(`${name}: the button ${button} lies off the screen at ${JSON.stringify(at)}`);
  }
}

/// A picture of the board with no notice over it (a turn's notice may cover a
/// pawn for a moment): the probe before and after the picture both say none.
async function boardShot(page) {
  for (let tries = 0; tries < 40; ++tries) {
    const before = await probe(page);
    if (before.game && !before.game.notice) {
      const buf = await page.screenshot();
      const q = await probe(page);
      if (q.game && !q.game.notice) return { buf, q };
    }
    await page.waitForTimeout(500);
  }
  throw new Error('a notice stayed over the board for 20 s');
}

const tests = [];
const test = (name, fn) => tests.push({ name, fn });

test('the first start opens the menu', async (t) => {
  const page = await t.context.newPage();
  page.zkFaults = [];
  page.on('pageerror', (e) => page.zkFaults.push(e.message));
  // Browsers start sound only after a gesture. (Read from the page's log: the
  // driver's own calls into the page would count as one.)
  const sound = [];
  page.on('console', (m) => { if (/^Sound /.test(m.text())) sound.push(m.text()); });
  t.sound = sound;
  const made = page.waitForEvent('console', { predicate: (m) => /^Sound /.test(m.text()), timeout: 30000 });
  await page.goto(t.url);
  check((await made).text() === 'Sound suspended', `the sound started before any tap: ${sound}`);
  const q = await until(page, 'the menu', (p) => p.scenes.includes('menu') && p.buttons.button_menuNewGame && p.frames > 2);
  check(!q.buttons.button_menuContinue, 'a first start offers Continue');
  await page.waitForTimeout(1500);  // the menu's entry animations settle
  checkShot(await page.screenshot(), await probe(page), 'web-menu-upright.png', 3);
  check(!t.sound.includes('Sound running'), 'the sound started without a tap');
  await tap(page, { x: 12, y: 12 });  // a tap on the backdrop, where nothing answers
  await until(page, 'the sound started by the first tap', () => t.sound.includes('Sound running'), 10);
  t.page = page;
});

test('New game: the tutorial by taps turns into a first game; own turns with the dome and the pawns', async (t) => {
  const page = t.page;
  await page.goto(t.url + light);
  await pressButton(page, 'button_menuNewGame', 'mouse');

  await until(page, 'the game scene', (p) => p.scenes.includes('zarnok') && p.game, 30);
  // The ten steps, each closed by its continue button, pressed as a reader would.
  const end = Date.now() + 480000;  // about 100 s here; a bound for slow machines, not a timing
  for (let q = await probe(page); !(q.store.tutorialStart === 0 && ownTurnReady(q)); q = await probe(page)) {
    check(Date.now() < end, "the tutorial did not end in the player's turn: " + q.log.slice(-4));
    if (q.buttons.button_tutorialContinue) await tap(page, q.buttons.button_tutorialContinue);
    await page.waitForTimeout(400);
  }
  const q = await probe(page);
  check(q.store.player_Color === 'Blue' && q.store.AI_1 === 'Green', `the tutorial's game is not Blue against Green: ${JSON.stringify(q.store)}`);
  let moved = 0;
  for (let roll = 0; roll < 2; ++roll) moved += (await playOwnRoll(page, roll === 1 ? 'mouse' : 'touch')) ? 1 : 0;
  check(moved >= 1, 'no pawn moved in two rolls (two blue pawns stand on the track)');
});

test('the settings start a new game through the set-up; its choices hold; own turns', async (t) => {
  const page = t.page;
  await until(page, "the player's turn", ownTurnReady, 120);
  await pressButton(page, 'button_settings');
  for (let i = 0; i < 2; ++i) {  // the fastest game speed
    const before = (await probe(page)).store.s_speed;
    await pressButton(page, 'button_speed');
    await until(page, 'the next speed', (p) => p.store.s_speed !== before, 10);
  }
  await pressButton(page, 'button_newGame');
  await pressButton(page, 'button_confirmAccept');
  await pressButton(page, 'button_easy');
  await pressButton(page, 'button_yellow');
  await pressButton(page, 'button_opp2');
  const q = await until(page, 'the game set up', (p) => p.store.player_Color === 'Yellow' && p.game &&
    p.game.player === 3 && p.store.AI_2 !== 'color' && p.store.AI_3 === 'color', 30);
  check(q.store.s_speed === 2, `the speed is ${q.store.s_speed}`);
  // All four in the pit: at "easy" the die is steered to a six after two rolls without one.
  let moved = 0;
  for (let roll = 0; roll < 4 && !moved; ++roll) moved += (await playOwnRoll(page)) ? 1 : 0;
  check(moved >= 1, 'no pawn came out of the pit in four rolls at "easy"');
});

test('a turn by keys alone, heard in the live region: Escape opens and closes the settings, Space throws, Tab picks a pawn, Enter moves it', async (t) => {
  const page = t.page;
  await until(page, "the player's turn", ownTurnReady, 120);
  check(await page.getAttribute('#canvas', 'aria-label'), 'the canvas has no label');
  check(await page.getAttribute('#live', 'aria-live') === 'polite', 'no live region for the notices');
  // The page's own buttons for a screen reader: the settings open and close through them.
  const pageButton = (label) => page.waitForFunction((l) => [...document.querySelectorAll('#controls button')]
    .some((b) => b.textContent === l), label, { timeout: 10000 });
  const pressPageButton = (label) => page.evaluate((l) => [...document.querySelectorAll('#controls button')]
    .find((b) => b.textContent === l).click(), label);
  await pageButton('Settings');
  await pressPageButton('Settings');
  await until(page, 'the settings opened by the page\'s button', (p) => p.buttons.button_speed, 10);
  await pageButton('Close the settings');
  check(await page.evaluate(() => [...document.querySelectorAll('#controls button')].map((b) => b.textContent))
    .then((l) => l.includes('Reduced motion: off') && l.includes('New game')), 'the settings\' page buttons are missing');
  await pressPageButton('Close the settings');
  await until(page, 'the settings closed by the page\'s button', (p) => !p.buttons.button_speed, 10);
  await page.keyboard.press('Escape');
  await until(page, 'the settings opened by Escape', (p) => p.buttons.button_speed, 10);
  await page.keyboard.press('Escape');
  await until(page, 'the settings closed by Escape', (p) => !p.buttons.button_speed && ownTurnReady(p), 10);
  for (let roll = 0; ; ++roll) {
    check(roll < 6, 'no move made by keys in six rolls');
    const before = storedGame(await until(page, "the player's turn", ownTurnReady, 120));
    await page.keyboard.press('Space');
    await until(page, 'the die thrown by Space', (p) => !p.game.canPress, 10);
    // The screen reader's live region says the roll (the number) or that it has no move.
    const heard = await page.waitForFunction(() => /^[1-6]$|No move/.test(document.getElementById('live').textContent),
      null, { timeout: 60000 }).then(() => page.textContent('#live'));
    check(heard, 'the live region said nothing of the roll');
    const q = await until(page, 'the die read', (p) => p.game.choosing || p.game.current !== p.game.player ||
      p.game.canPress || p.game.winner, 60);
    if (!q.game.choosing) continue;
    await page.keyboard.press('Tab');
    const picked = await until(page, 'a pawn picked by Tab', (p) => p.game.selected, 10);
    check(picked.game.moves.some((m) => m.pawnName === picked.game.selected), `Tab picked ${picked.game.selected}, which has no move`);
    await page.keyboard.press('Enter');
    await until(page, 'the move made by Enter', (p) => !p.game.choosing, 10);
    await until(page, 'the move stored', (p) => storedGame(p) !== before, 60);
    break;
  }
});

test('a reload at a random moment continues the stored game whole', async (t) => {
  const page = t.page;
  recordStored(page);
  // Play on, then reload at a random moment.
  const stop = Date.now() + 1000 + random() * 8000;
  const playing = (async () => { try { while (Date.now() < stop) await playOwnRoll(page); } catch (e) { /* the reload ends it */ } })();
  while (Date.now() < stop) await page.waitForTimeout(50);
  await page.reload();
  await playing;
  const seen = await recorded(page);
  check(seen.length > 0, 'the page wrote down no stored game before the reload');
  await pressButton(page, 'button_menuContinue');
  // The last committed turn change (or the one before, if its copy was still on its way).
  const q = await until(page, 'the board restored as stored', (p) => p.game && p.scenes.includes('zarnok') &&
    ['Blue', 'Green', 'Red', 'Yellow'].every((c) => p.game.board[c] === p.store['pawns_' + c]), 30);
  const restored = storedGame(q);
  check(seen.slice(-2).includes(restored), `the store after the reload (${restored}) is none of the last ones stored (${seen.slice(-2)})`);
  const teams = ['Blue', 'Green', 'Red', 'Yellow'];
  const r = await until(page, 'the turn handed over', (p) => p.game.canPress || p.game.current !== p.game.player ||
    p.game.choosing || !p.game.dome, 30);
  check(teams[r.game.current] === q.store.currentColor || r.game.current !== teams.indexOf(q.store.currentColor) &&
    storedGame(r) !== restored, `the turn went to team ${r.game.current}, stored ${q.store.currentColor}`);
  await playOwnRoll(page);  // and play goes on
});

test('a second tab says the game is open in another tab; "Play here" hands the newest game over, and back', async (t) => {
  const first = t.page;
  await until(first, 'the game in the first tab', (p) => p.game && p.scenes.includes('zarnok'), 30);
  const second = await t.context.newPage();
  try {
    await second.goto(t.url + light);
    await second.waitForSelector('#tabs:not([hidden])', { timeout: 30000 });
    check(await second.textContent('#tabsText') === 'Zarnok is open in another tab', 'the second tab says something else');
    check(await second.textContent('#playHere') === 'Play here', 'the second tab offers something else');
    check(!(await probe(second)), 'the second tab started a game of its own');
    // The first tab plays on: the game to hand over is newer than when the second tab opened.
    // (Each tab is brought to the front to be played, as a player switches
    // tabs: the browser draws the others seldom.)
    await first.bringToFront();
    await playUntilStored(first, storedGame(await probe(first)));
    await second.bringToFront();
    await tapElement(second, '#playHere');
    await first.waitForSelector('#tabs:not([hidden])', { timeout: 30000 });
    const handed = await probe(first);
    await pressButton(second, 'button_menuContinue');
    let q = await until(second, 'the board restored in the second tab', boardAsStored, 30);
    check(storedGame(q) === storedGame(handed), `the second tab restored ${storedGame(q)}, the first tab's last was ${storedGame(handed)}`);
    check((await probe(first)).frames === handed.frames, 'the first tab plays on after handing the game over');
    check(!(await first.evaluate(() => Module.zarnokStore.holding)), 'the first tab still holds the store');

    // And back, after a turn in the second tab: the first tab's own copy is old now.
    q = await playUntilStored(second, storedGame(q));
    await first.bringToFront();
    await tapElement(first, '#playHere');
    await second.waitForSelector('#tabs:not([hidden])', { timeout: 30000 });
    const newest = storedGame(await probe(second));
    check(newest !== storedGame(handed), 'the second tab stored nothing new');
    await pressButton(first, 'button_menuContinue');
    q = await until(first, 'the board restored in the first tab', boardAsStored, 30);
    check(storedGame(q) === newest, `the first tab restored ${storedGame(q)}, the second tab's last was ${newest}`);

    // A copy the second tab had asked for just before it heard of the loss
    // (a frozen or busy tab): the store refuses it.
    await second.evaluate(() => {
      Module.FS.writeFile('/data/late-copy', 'from the tab that lost the store');
      Module.zarnokStore.holding = true;
      return Module.zarnokStore.flush();
    });
    const keys = await first.evaluate(() => new Promise((resolve) => {
      indexedDB.open('/data').onsuccess = (e) => {
        const req = e.target.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys();
        req.onsuccess = () => { e.target.result.close(); resolve(req.result); };
      };
    }));
    check(keys.includes('/data/prefs.sqlite3') && !keys.includes('/data/late-copy'), `the store holds ${keys}`);
    check(!(await second.evaluate(() => Module.zarnokStore.holding)), 'the second tab took the store back by a late copy');
  } finally {
    await second.close();
    await first.bringToFront();
  }
});

test('without Web Locks (a page on plain http from another machine) the newest tab takes the game; the other stops', async (t) => {
  const context = await t.browser.newContext(phone);
  await context.addInitScript(() => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined }));
  try {
    const first = await context.newPage();
    await first.goto(t.url + light);
    await until(first, 'the menu in the first tab', (p) => p.scenes.includes('menu') && p.frames > 2, 30);
    const second = await context.newPage();
    await second.bringToFront();
    await second.goto(t.url + light);
    await until(second, 'the menu in the second tab', (p) => p.scenes.includes('menu') && p.frames > 2, 30);
    await first.waitForSelector('#tabs:not([hidden])', { timeout: 30000 });
    check(!(await first.evaluate(() => Module.zarnokStore.holding)), 'the first tab still holds the store');
    check(await second.evaluate(() => Module.zarnokStore.holding), 'the second tab does not hold the store');
  } finally {
    await context.close();
    await t.page.bringToFront();
  }
});

// Chromium's protocol sets the origin's quota while its session lasts (none:
// the usual one). Its IndexedDB counts on the room it found at its last look
// until that is used up: a context whose first look saw a small quota looks
// again soon.
async function quotaSetter(page, url) {
  const cdp = await page.context().newCDPSession(page);
  const origin = new URL(url).origin;
  return (bytes) => cdp.send('Storage.overrideQuotaForOrigin', bytes === undefined ? { origin } : { origin, quotaSize: bytes });
}

/// Waits until the browser's storage holds the store's file as the game has it.
async function untilCopied(page, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  while (!(await page.evaluate(() => new Promise((resolve) => {
    indexedDB.open('/data').onsuccess = (e) => {
      const db = e.target.result;
      const req = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/data/prefs.sqlite3');
      req.onsuccess = () => {
        db.close();
        const kept = req.result && req.result.contents, now = Module.FS.readFile('/data/prefs.sqlite3');
        resolve(!!kept && kept.length === now.length && kept.every((b, i) => b === now[i]));
      };
    };
  })))) {
    check(Date.now() < end, `the store was not copied to the browser within ${seconds} s`);
    await page.waitForTimeout(200);
  }
}

/// Fills what room is left, in a database of its own, until the browser refuses a write.
async function fillQuota(page) {
  const refused = await page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('zk-filler', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('fill');
    open.onsuccess = () => {
      const db = open.result;
      const put = (n) => {
        if (n > 64) return resolve(false);
        const chunk = new Uint8Array(256 * 1024);
        for (let i = 0; i < chunk.length; i += 65536) crypto.getRandomValues(chunk.subarray(i, i + 65536));
        const tx = db.transaction(['fill'], 'readwrite');
        tx.objectStore('fill').put(chunk, n);
        tx.oncomplete = () => put(n + 1);
        tx.onabort = () => { db.close(); resolve(true); };
      };
      put(0);
    };
  }));
  check(refused, 'the browser took 16 MB into a quota of 2 MB');
}

/// The store's records (IndexedDB) of one page put into another page's, of the same site but another context.
async function copyStore(from, to, url) {
  const read = () => new Promise((resolve) => {
    const open = indexedDB.open('/data');
    open.onsuccess = () => {
      const out = [];
      const tx = open.result.transaction(['FILE_DATA']);
      tx.objectStore('FILE_DATA').openCursor().onsuccess = (e) => {
        const c = e.target.result;
        if (!c) return;
        if (c.value && c.value.timestamp)
          out.push([c.key, { ...c.value, timestamp: c.value.timestamp.getTime(), contents: c.value.contents && Array.from(c.value.contents) }]);
        c.continue();
      };
      tx.oncomplete = () => { open.result.close(); resolve(out); };
    };
  });
  const records = await from.evaluate(read);
  check(records.some(([key]) => /prefs\.sqlite3$/.test(key)), 'no store to copy');
  await to.goto(url);  // the page makes its database
  await until(to, 'the menu', (p) => p.scenes.includes('menu'), 30);
  await to.goto(url + 'icon-192.png');  // the same site without the game
  await to.evaluate((records) => new Promise((resolve) => {
    const open = indexedDB.open('/data');
    open.onsuccess = () => {
      const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
      const files = tx.objectStore('FILE_DATA');
      files.clear();
      for (const [key, v] of records)
        files.put({ ...v, timestamp: new Date(v.timestamp), ...(v.contents ? { contents: Uint8Array.from(v.contents) } : {}) }, key);
      tx.oncomplete = () => { open.result.close(); resolve(); };
    };
  }), records);
}

test('a full quota during play: the save notice; the saves go on once there is room, nothing lost', async (t) => {
  const context = await t.browser.newContext({ ...phone, serviceWorkers: 'block' });  // (offline copies would take the room)
  try {
    const page = await context.newPage();
    await page.bringToFront();
    const lines = consoleOf(page);
    const setQuota = await quotaSetter(page, t.url);
    await setQuota(2 * 1024 * 1024);
    await copyStore(t.page, page, t.url);
    await page.goto(t.url + light);
    await pressButton(page, 'button_menuContinue');
    let q = await until(page, 'the stored game', boardAsStored, 30);
    q = await playUntilStored(page, storedGame(q));
    check(!lines.some((l) => /could not be saved/.test(l)), `a save failed with room to spare: ${lines.slice(-3)}`);
    // No room left.
    await setQuota(1);
    await fillQuota(page);
    q = await playUntilStored(page, storedGame(q));
    await until(page, 'the save notice', (p) => p.log.includes(kTold), 30);
    check(lines.some((l) => /^The game could not be saved: .*Quota/.test(l)), `the failed copy ended otherwise: ${lines.slice(-3)}`);
    // Room again: the next commit saves everything.
    await setQuota();
    q = await playUntilStored(page, storedGame(q));
    await page.waitForFunction(() => !Module.zarnokStore.failing, null, { timeout: 30000 });  // the saves going on
    check(lines.includes('The game is saved again.'), 'no word of the saves going on');
    await recordStored(page);
    await page.reload();
    const seen = await recorded(page);
    await pressButton(page, 'button_menuContinue');
    const r = await until(page, 'the board restored', boardAsStored, 30);
    check(seen.slice(-2).includes(storedGame(r)), `the reload restored ${storedGame(r)}, the last stored were ${seen.slice(-2)}`);
  } finally {
    await context.close();
    await t.page.bringToFront();
  }
});

test('a full quota from the first visit: the save notice at once; the saves go on once there is room', async (t) => {
  const context = await t.browser.newContext({ ...phone, serviceWorkers: 'block' });
  try {
    const page = await context.newPage();
    await page.bringToFront();
    const setQuota = await quotaSetter(page, t.url);
    await setQuota(1);
    await page.goto(t.url + light);
    const q = await until(page, 'the save notice in the menu', (p) => p.scenes.includes('menu') && p.log.includes(kTold), 30);
    check(q.store.mutedMusic === 0, 'the menu wrote no music mark');
    await setQuota();
    await pressButton(page, 'button_menuNewGame');  // the next commit
    await until(page, 'the game scene', (p) => p.scenes.includes('zarnok') && p.game && p.store.s_speed !== undefined, 30);
    await page.waitForFunction(() => !Module.zarnokStore.failing, null, { timeout: 30000 });  // the saves going on
    await untilCopied(page);
    await page.reload();
    const r = await until(page, 'the menu again', (p) => p.scenes.includes('menu') && p.frames > 2, 30);
    // (the menu writes its music mark anew when it is missing; the game scene's settings it does not)
    check(r.store.s_speed === 0 && r.store.camMove === 1, `the settings the game scene wrote are lost: ${JSON.stringify(r.store)}`);
  } finally {
    await context.close();
    await t.page.bringToFront();
  }
});

test('phone screenshots, upright and sideways, show the board and the controls', async (t) => {
  const page = t.page;
  await page.goto(t.url);
  await pressButton(page, 'button_menuContinue');
  await until(page, 'the restored board', (p) => p.game && p.game.pawns.filter((x) => x.at).length >= 4 &&
    ['Blue', 'Green'].every((c) => p.game.board[c] === p.store['pawns_' + c]), 30);
  await page.waitForTimeout(4000);  // the camera settles on the board
  const upright = await boardShot(page);
  checkShot(upright.buf, upright.q, 'web-board-upright.png', 3);
  await page.setViewportSize({ width: 844, height: 390 });
  await until(page, 'the canvas turned sideways', (p) => p.frames > 0, 5);
  await page.waitForTimeout(3000);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(size[0] > size[1], `the canvas stayed upright (${size})`);
  const sideways = await boardShot(page);
  checkShot(sideways.buf, sideways.q, 'web-board-sideways.png', 3);
  await page.setViewportSize(phone.viewport);
});

test('Hindi chosen in the settings: its font comes only then, and its texts are drawn shaped', async (t) => {
  const page = t.page;
  check(!t.fontsFetched.length, `the first visit fetched a language's font: ${t.fontsFetched}`);
  // A tap while the canvas still follows the turn back upright may miss: tap again, as a player would.
  let q = await probe(page);
  for (let tries = 0; !q.buttons.button_language; ++tries) {
    check(tries < 4, `the settings did not open after ${tries} taps`);
    await pressButton(page, 'button_settings');
    q = await until(page, 'the settings open', (p) => p.buttons.button_language, 3).catch(() => probe(page));
  }
  check(q.text.language === 'en' && q.text.glyphs > 20 && q.text.boxes === 0, `English shows ${JSON.stringify(q.text)}`);
  await pressButton(page, 'button_language');  // English, then Hindi
  q = await until(page, 'the Hindi texts', (p) => p.text.language === 'hi', 30);
  check(t.fontsFetched.length >= 1 && t.fontsFetched.every((u) => /fonts\/text-hi\.ttf$/.test(u)),
    `the fonts fetched: ${t.fontsFetched}`);
  check(q.store.language === 'hi', `the choice is not stored: ${q.store.language}`);
  // Shaped: every character drawn, and the conjuncts (न्द in हिन्दी, ट्य) joined into fewer glyphs.
  check(q.text.glyphs > 20 && q.text.boxes === 0 && q.text.glyphs < q.text.chars,
    `the Hindi texts show as ${JSON.stringify(q.text)}`);
  await page.waitForTimeout(500);
  const shot = await page.screenshot();
  fs.writeFileSync(path.join(shots, 'web-settings-hindi.png'), shot);
  const hindi = decodePng(shot);
  check(brightnessSpread(hindi) > 12, 'the Hindi settings are one flat colour');
  check(await page.evaluate(() => localStorage.getItem('zarnok-language')) === 'hi', 'the page was not told the language');
});

test('after the first visit the game starts offline', async (t) => {
  const page = t.page;
  await until(page, 'the service worker', async () => true, 1);
  const controlled = await page.evaluate(() => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller));
  check(controlled, 'no service worker controls the page');
  // The Hindi font fetched before is kept for offline play.
  const kept = () => page.evaluate(() => caches.keys().then((keys) => Promise.all(keys.map((k) =>
    caches.open(k).then((c) => c.match('fonts/text-hi.ttf'))))).then((hits) => hits.some((h) => h)));
  for (const end = Date.now() + 10000; !(await kept()); await page.waitForTimeout(200))
    check(Date.now() < end, 'the service worker did not keep the Hindi font');
  await t.context.setOffline(true);
  try {
    await page.reload();
    const q = await until(page, 'the menu, offline', (p) => p.scenes.includes('menu') && p.buttons.button_menuContinue &&
      p.text.language === 'hi', 60);
    check(q.text.boxes === 0, `offline, the Hindi texts show as ${JSON.stringify(q.text)}`);
    check(await page.evaluate(() => document.documentElement.lang) === 'hi' &&
      /manifest-hi/.test(await page.evaluate(() => document.querySelector('link[rel=manifest]').href)),
      "the page's own texts are not in Hindi");
  } finally {
    await t.context.setOffline(false);
  }
});

test('without storage the game plays on and says once that it cannot save', async (t) => {
  const context = await t.browser.newContext(phone);
  await context.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  try {
    const page = await context.newPage();
    await page.goto(t.url + light);
    const notice = await page.waitForSelector('#notice:not([hidden])', { timeout: 20000 });
    check(/lost when the page closes/.test(await notice.textContent()), 'the notice says something else');
    await pressButton(page, 'button_menuNewGame');
    const q = await until(page, 'the game scene', (p) => p.scenes.includes('zarnok') && p.game, 30);
    check(!q.storeAvailable, 'the store claims to be kept');
    check(q.store.tutorialStart !== undefined || q.store.mutedMusic !== undefined, 'nothing written to the store in memory');
  } finally {
    await context.close();
  }
});

test("an Arabic browser: the page's texts in Arabic, right to left, and the game once the Arabic font has come", async (t) => {
  const context = await t.browser.newContext({ ...phone, locale: 'ar-EG' });
  const fonts = [];
  context.on('request', (r) => { if (/\/fonts\//.test(r.url())) fonts.push(r.url()); });
  try {
    const page = await context.newPage();
    await page.goto(t.url + light);
    const own = await page.evaluate(() => [document.documentElement.lang, document.documentElement.dir,
      document.getElementById('status').textContent, document.querySelector('link[rel=manifest]').getAttribute('href')]);
    check(own[0] === 'ar' && own[1] === 'rtl' && /زارنوك/.test(own[2]) && own[3] === 'manifest-ar.webmanifest',
      `the page's own texts: ${own}`);
    const q = await until(page, 'the menu in Arabic', (p) => p.scenes.includes('menu') && p.text.language === 'ar', 30);
    check(q.text.glyphs > 10 && q.text.boxes === 0, `the Arabic texts show as ${JSON.stringify(q.text)}`);
    check(fonts.length >= 1 && fonts.every((u) => /fonts\/text-ar\.ttf$/.test(u)), `the fonts fetched: ${fonts}`);
  } finally {
    await context.close();
  }
});

if (wholeGame) {
  test('a game played to its winner screen by taps', async (t) => {
    const page = t.page;
    await page.goto(t.url + light);
    await pressButton(page, 'button_menuContinue');
    const end = Date.now() + 3600000;
    for (;;) {
      const q = await until(page, 'a roll or the winner', (p) => p.game && (p.game.winner || ownTurnReady(p)), 600);
      if (q.game.winner) break;
      check(Date.now() < end, 'no winner within an hour');
      await playOwnRoll(page);
    }
    await page.waitForTimeout(4000);  // the winner screen comes in over the board
    const q = await probe(page);
    check(q.log.some((l) => / is the winner\. yay\.$/.test(l)), 'no winner in the log');
    checkShot(await page.screenshot(), { ...q, game: null }, 'web-winner-upright.png', 3);  // the board lies under it
  });
}

fs.mkdirSync(shots, { recursive: true });
console.log(`browser suite: seed ${seed} (ZK_WEB_SEED=${seed} repeats it)`);
const server = await serve(site, path.join(root, 'tools/web/serve.py'));
const browser = await launch();
const t = { browser, url: server.url, context: await browser.newContext({ ...phone, locale: 'en-US' }), fontsFetched: [] };
t.context.on('request', (r) => { if (/\/fonts\//.test(r.url())) t.fontsFetched.push(r.url()); });
let failed = 0;
for (const { name, fn } of tests) {
  const started = Date.now();
  try {
    await fn(t);
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    ++failed;
    console.log(`FAIL ${name}\n     ${e.message}`);
    if (t.page) await t.page.screenshot({ path: path.join(shots, 'failure.png') }).catch(() => {});
    break;  // the tests build on each other's game
  }
}
await browser.close();
server.stop();
console.log(failed ? `browser suite: FAILED (seed ${seed})` : `browser suite: all ${tests.length} passed`);
process.exit(failed ? 1 : 0);

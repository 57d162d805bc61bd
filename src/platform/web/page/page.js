// The page around the game: its words, its notices (and the one for a game
// open in another tab), the store (store.js) set up before the game starts,
// sound that starts with the first tap, the pause while hidden, offline play.
'use strict';
(function () {
  const status = document.getElementById('status');
  const notice = document.getElementById('notice');

  // --- the page's language: the player's last choice (the game leaves it
  // here), else the browser's list, as the game picks it ---
  const texts = self.zarnokTexts || {};
  function pageLanguage() {
    let stored = null;
    try { stored = localStorage.getItem('zarnok-language'); } catch (e) { /* no storage */ }
    if (stored && texts[stored]) return stored;
    const wanted = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''])
      .map((w) => w.replace('-', '_'));
    for (const w of wanted) {
      if (texts[w]) return w;
      const lang = w.split('_')[0].toLowerCase();
      const any = Object.keys(texts).find((code) => code.split('_')[0] === lang);
      if (any) return any;
    }
    return 'en';
  }
  const language = pageLanguage();
  const own = texts[language] || { dir: 'ltr', texts: {} };
  const tr = (english) => own.texts[english] || english;
  document.documentElement.lang = language.replace('_', '-');
  document.documentElement.dir = own.dir;
  if (language !== 'en') {
    document.querySelector('link[rel=manifest]').href = 'manifest-' + language + '.webmanifest';
    document.querySelector('meta[name=description]').content =
      tr('A 3D race board game: four teams, sixteen pawns, one die under a glass dome.');
  }

  // Every word the page itself shows, in one place (index.html holds none),
  // in the page's language.
  const words = {
    loading: tr('Loading Zarnok…'),
    cannotStart: (why) => tr('Zarnok cannot start here: {why}.').replace('{why}', why),
    noStorage: tr('This browser keeps no saved game here: the game plays on, but it is lost when the page closes.'),
    fault: (what) => tr('Zarnok stopped on a fault ({what}). Reload the page to go on from the last turn.').replace('{what}', what),
    otherTab: tr('Zarnok is open in another tab'),
    playHere: tr('Play here'),
    canvas: tr('Zarnok, a race board game. Space or Enter throws the die, Tab chooses a pawn, Enter moves it, Escape opens the settings.'),
    controls: tr('Game controls'),
  };
  // (index.html keeps the English labels for a page whose script cannot run)
  document.getElementById('canvas').setAttribute('aria-label', words.canvas);
  document.getElementById('controls').setAttribute('aria-label', words.controls);

  status.textContent = words.loading;

  function tell(text) {
    notice.textContent = text;
    notice.hidden = false;
    notice.style.opacity = '1';
    setTimeout(() => { notice.style.opacity = '0'; }, 6000);
    setTimeout(() => { notice.hidden = true; }, 6700);
  }

  // The game is held by another tab: say so, and offer to play here.
  const tabs = document.getElementById('tabs');
  const playHere = document.getElementById('playHere');
  document.getElementById('tabsText').textContent = words.otherTab;
  playHere.textContent = words.playHere;
  function otherTab(then) {
    tabs.hidden = false;
    status.style.visibility = 'hidden';  // (the loading line would show through)
    playHere.disabled = false;
    playHere.onclick = () => {
      playHere.disabled = true;
      then();
    };
  }

  // --- the store (store.js): /data in IndexedDB, copied back after every commit ---
  const store = window.zarnokStoreFor(window.Module = window.Module || {}, {
    texts: words,
    tell,
    otherTab,
    closeOtherTab() {
      tabs.hidden = true;
      status.style.visibility = '';
    },
    stopped() {  // this tab's game has stopped for good: so has its sound
      stopped = true;
      for (const c of contexts) if (c.state === 'running') c.suspend();
    },
  });

  // --- sound: browsers start audio only after a gesture ---
  const contexts = [];
  const NativeContext = window.AudioContext || window.webkitAudioContext;
  if (NativeContext) {
    class TrackedContext extends NativeContext {
      constructor(...args) {
        super(...args);
        contexts.push(this);
        console.log('Sound ' + this.state);
        this.addEventListener('statechange', () => console.log('Sound ' + this.state));
      }
    }
    window.AudioContext = TrackedContext;
    if (window.webkitAudioContext) window.webkitAudioContext = TrackedContext;
  }
  let gestured = false, stopped = false;
  function wake() {
    gestured = true;
    if (!document.hidden && !stopped) for (const c of contexts) if (c.state !== 'running') c.resume();
  }
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'])
    window.addEventListener(type, wake, { capture: true, passive: true });

  // --- hidden: the browser sends no frames; the sound stops too ---
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      for (const c of contexts) if (c.state === 'running') c.suspend();
      store.flush();
    } else if (gestured && !stopped) {
      for (const c of contexts) c.resume();
    }
  });

  Object.assign(window.Module, {
    canvas: document.getElementById('canvas'),
    preRun: [store.mount],
    zarnokStore: store,
    onRuntimeInitialized() { Module.zarnokRuntimeAt = performance.now(); },
    zarnokFirstFrame() {
      Module.zarnokFirstFrameAt = performance.now();
      status.hidden = true;
    },
    zarnokLanguage(code) {  // the language the game shows, for the page's next start
      try { localStorage.setItem('zarnok-language', code); } catch (e) { /* no storage */ }
    },
    zarnokFailed(why) {
      status.textContent = words.cannotStart(why);
    },
    setStatus(text) {
      // The loader's own words are English; the page says its own in the player's language.
      if (text && !Module.zarnokFirstFrameAt) status.textContent = words.loading;
    },
  });

  // --- a screen reader hears what the notices say (the page's live region) ---
  const live = document.getElementById('live');
  window.zkAnnounce = (text) => {
    live.textContent = '';  // the same words again are news again
    setTimeout(() => { live.textContent = text; }, 30);
  };

  // --- the game's reachable buttons, repeated as the page's own for a screen
  // reader (off the screen; the canvas's buttons stay for the eye) ---
  const controls = document.getElementById('controls');
  let controlsShown = '';
  function refreshControls() {
    if (!Module.zarnokFirstFrameAt || !Module._zk_controls) return;
    const json = Module.UTF8ToString(Module._zk_controls());
    if (json === controlsShown) return;
    controlsShown = json;
    controls.replaceChildren(...JSON.parse(json).map(({ name, label }) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = label;
      b.dataset.name = name;
      b.addEventListener('click', () => Module.ccall('zk_press', 'number', ['string'], [name]));
      return b;
    }));
  }
  setInterval(refreshControls, 250);

  // --- game pads: their buttons play as the keys do (A chooses, the pad and
  // the shoulders move, Start or Back opens and closes the settings) ---
  const padKeys = { 0: ['Enter'], 8: ['Escape'], 9: ['Escape'], 12: ['ArrowUp'], 13: ['ArrowDown'],
    14: ['ArrowLeft'], 15: ['ArrowRight'], 4: ['Tab', true], 5: ['Tab'] };
  const padHeld = new Map();
  function readPads() {
    let any = false;
    for (const pad of navigator.getGamepads ? navigator.getGamepads() : []) {
      if (!pad || pad.mapping !== 'standard') continue;
      any = true;
      for (const [index, [key, shiftKey]] of Object.entries(padKeys)) {
        const id = pad.index + ':' + index, down = !!(pad.buttons[index] && pad.buttons[index].pressed);
        if (down === !!padHeld.get(id)) continue;
        padHeld.set(id, down);
        document.dispatchEvent(new KeyboardEvent(down ? 'keydown' : 'keyup', { key, shiftKey: !!shiftKey, bubbles: true }));
      }
    }
    padsRead = any;
    if (any) requestAnimationFrame(readPads);
  }
  let padsRead = false;
  window.addEventListener('gamepadconnected', () => { if (!padsRead) { padsRead = true; requestAnimationFrame(readPads); } });

  // A fault in the page's script stops the game's frames: say so rather than freeze.
  window.addEventListener('error', (e) => {
    console.log('The game stopped: ' + e.message);
    tell(words.fault(e.message));
  });

  // --- offline: the service worker keeps the game (https or this machine only) ---
  const local = location.hostname === 'localhost' || location.hostname === '127.0.0.1';
  if ('serviceWorker' in navigator && (location.protocol === 'https:' || local))
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
})();

// The page around the game: the store's copy in IndexedDB, sound that
// starts with the first tap, the pause while hidden, offline play.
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
  status.textContent = tr('Loading Zarnok…');

  function tell(text) {
    notice.textContent = text;
    notice.hidden = false;
    notice.style.opacity = '1';
    setTimeout(() => { notice.style.opacity = '0'; }, 6000);
    setTimeout(() => { notice.hidden = true; }, 6700);
  }

  // --- the store: /data in IndexedDB, copied back after every commit ---
  const store = {
    available: true,
    busy: false,
    again: false,
    refuse(why) {
      if (!this.available) return;
      this.available = false;
      console.log('The game cannot be saved in this browser: ' + why);
      tell('This browser keeps no saved game here: the game plays on, but it is lost when the page closes.');
    },
    flush() {
      if (!this.available || !Module.FS) return;
      if (this.busy) { this.again = true; return; }  // one copy at a time; the last commit follows
      this.busy = true;
      Module.FS.syncfs(false, (err) => {
        this.busy = false;
        if (err) this.refuse(err);
        else if (this.again) { this.again = false; this.flush(); }
      });
    },
  };

  function mountStore() {
    const FS = Module.FS;
    FS.mkdir('/data');
    try {
      if (!window.indexedDB) throw new Error('no IndexedDB');
      FS.mount(FS.filesystems.IDBFS, {}, '/data');
    } catch (e) {
      store.refuse(e);
      return;
    }
    Module.addRunDependency('zarnok-store');
    FS.syncfs(true, (err) => {
      if (err) store.refuse(err);
      Module.removeRunDependency('zarnok-store');
    });
  }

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
  let gestured = false;
  function wake() {
    gestured = true;
    if (!document.hidden) for (const c of contexts) if (c.state !== 'running') c.resume();
  }
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'])
    window.addEventListener(type, wake, { capture: true, passive: true });

  // --- hidden: the browser sends no frames; the sound stops too ---
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      for (const c of contexts) if (c.state === 'running') c.suspend();
      store.flush();
    } else if (gestured) {
      for (const c of contexts) c.resume();
    }
  });

  window.Module = {
    canvas: document.getElementById('canvas'),
    preRun: [mountStore],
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
      status.textContent = tr('Zarnok cannot start here: {why}.').replace('{why}', why);
    },
    setStatus(text) {
      if (text && !Module.zarnokFirstFrameAt) status.textContent = tr('Loading Zarnok…');
    },
  };

  // A fault in the page's script stops the game's frames: say so rather than freeze.
  window.addEventListener('error', (e) => {
    console.log('The game stopped: ' + e.message);
    tell('Zarnok stopped on a fault (' + e.message + '). Reload the page to go on from the last turn.');
  });

  // --- offline: the service worker keeps the game (https or this machine only) ---
  const local = location.hostname === 'localhost' || location.hostname === '127.0.0.1';
  if ('serviceWorker' in navigator && (location.protocol === 'https:' || local))
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
})();

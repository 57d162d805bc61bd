// The page around the game: the store's copy in IndexedDB, sound that
// starts with the first tap, the pause while hidden, offline play.
'use strict';
(function () {
  const status = document.getElementById('status');
  const notice = document.getElementById('notice');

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
    zarnokFailed(why) {
      status.textContent = 'Zarnok cannot start here: ' + why + '.';
    },
    setStatus(text) {
      if (text && !Module.zarnokFirstFrameAt) status.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading Zarnok…';
    },
  };

  // --- a screen reader hears what the notices say (the page's live region) ---
  const live = document.getElementById('live');
  window.zkAnnounce = (text) => {
    live.textContent = '';  // the same words again are news again
    setTimeout(() => { live.textContent = text; }, 30);
  };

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
    tell('Zarnok stopped on a fault (' + e.message + '). Reload the page to go on from the last turn.');
  });

  // --- offline: the service worker keeps the game (https or this machine only) ---
  const local = location.hostname === 'localhost' || location.hostname === '127.0.0.1';
  if ('serviceWorker' in navigator && (location.protocol === 'https:' || local))
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
})();

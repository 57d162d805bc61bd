// The game's store in the browser. The store's files live in the folder
// /data (in memory); they are copied there from IndexedDB before the game
// starts and back after every commit, each copy one transaction that ends
// in success or an error, never silently.
//
// One tab at a time holds the store (a Web Lock, and the holder's name in
// IndexedDB that every copy checks inside its own transaction). A second tab
// says the game is open in another tab and offers to play here: the holder
// then stops its game, writes its last commit and lets go, and this tab
// loads the newest stored game. A tab that loses the store writes nothing
// more, not even a copy already asked for.
'use strict';
window.zarnokStoreFor = function (Module, page) {
  // The layout of emscripten's IDBFS, which kept the store before: a store
  // written then restores unchanged.
  const DB_NAME = '/data', DB_VERSION = 21, FILES = 'FILE_DATA';
  const HOLDER = 'zarnok-holder';  // a record outside the files' index: the tab that holds the store
  const LOCK = 'zarnok-store';
  const LOST = 'the store was taken by another tab';
  const tab = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
  const channel = 'BroadcastChannel' in window ? new BroadcastChannel('zarnok-store') : null;

  const store = {
    available: true,  // false: the browser keeps nothing here (the page said so)
    holding: false,   // this tab holds the store
    failing: false,   // the last copy failed (the game shows its save notice)
    refuse,
    flush,
  };
  let db = null;
  let stored = new Map();  // path -> what IndexedDB holds of it ({timestamp, mode, contents})
  let writing = null;      // the copy under way
  let again = false;       // a commit came while it ran
  let releaseLock = null;

  function refuse(why) {
    if (!store.available) return;
    store.available = false;
    console.log('The game cannot be saved in this browser: ' + why);
    page.tell(page.texts.noStorage);
  }

  function openDb() {
    return new Promise((resolve, reject) => {
      const req = indexedDB.open(DB_NAME, DB_VERSION);
      req.onupgradeneeded = () => {
        const files = req.result.objectStoreNames.contains(FILES) ? req.transaction.objectStore(FILES)
          : req.result.createObjectStore(FILES);
        if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
      };
      req.onsuccess = () => {
        const opened = req.result;
        // A newer page of the game upgrading the database, or the browser
        // clearing it: this connection goes; the next copy opens another.
        opened.onversionchange = () => { opened.close(); if (db === opened) db = null; };
        opened.onclose = () => { if (db === opened) db = null; };
        resolve(opened);
      };
      req.onerror = () => reject(req.error);
      req.onblocked = () => reject(new Error('the store is blocked by an older page'));
    });
  }

  /// Runs `work(files, abort)` in one transaction; resolves when it is
  /// committed, rejects with why it was not (a full quota aborts it).
  function transaction(mode, work) {
    return new Promise((resolve, reject) => {
      let tx, why = null;
      try {
        tx = db.transaction([FILES], mode);
      } catch (e) {
        reject(e);
        return;
      }
      tx.oncomplete = () => resolve();
      tx.onabort = () => reject(why || tx.error || new Error('the transaction was aborted'));
      work(tx.objectStore(FILES), (reason) => { why = reason; tx.abort(); });
    });
  }

  // --- the files in memory ---
  function localFiles() {
    const FS = Module.FS, out = new Map();
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name, st = FS.stat(path);
        if (FS.isDir(st.mode)) {
          out.set(path, { timestamp: st.mtime, mode: st.mode });
          walk(path);
        } else if (FS.isFile(st.mode)) {
          out.set(path, { timestamp: st.mtime, mode: st.mode, contents: FS.readFile(path) });
        }
      }
    };
    walk('/data');
    return out;
  }

  function sameEntry(a, b) {
    if (!a || !b || a.mode !== b.mode) return false;
    if (!a.contents || !b.contents) return !a.contents && !b.contents;
    if (a.contents.length !== b.contents.length) return false;
    for (let i = 0; i < a.contents.length; ++i) if (a.contents[i] !== b.contents[i]) return false;
    return true;
  }

  /// Takes the store: writes this tab's name as the holder and reads the
  /// files in the same transaction, so no other tab's copy can come between.
  function claimAndRead() {
    const read = (files, claim) => {
      const found = new Map();
      if (claim) files.put(tab, HOLDER);
      files.openCursor().onsuccess = (e) => {
        const cursor = e.target.result;
        if (!cursor) return;
        if (cursor.key !== HOLDER && cursor.value && cursor.value.timestamp) found.set(cursor.key, cursor.value);
        cursor.continue();
      };
      return found;
    };
    let found;
    return transaction('readwrite', (files) => { found = read(files, true); })
      .catch((e) => {
        // No room even for the holder's name: read what there is (no tab can write now either).
        console.log('The store could not be claimed: ' + e);
        return transaction('readonly', (files) => { found = read(files, false); });
      })
      .then(() => found);
  }

  function putInMemory(found) {
    const FS = Module.FS;
    for (const path of [...found.keys()].sort()) {
      const entry = found.get(path);
      if (FS.isDir(entry.mode)) FS.mkdirTree(path, entry.mode);
      else FS.writeFile(path, entry.contents);
      FS.chmod(path, entry.mode);
      FS.utime(path, entry.timestamp.getTime(), entry.timestamp.getTime());
    }
    stored = found;
  }

  /// One copy of the changed files back to IndexedDB, all or none.
  function copyOnce() {
    const local = localFiles();
    const changed = [...local].filter(([path, entry]) => !sameEntry(entry, stored.get(path)));
    const gone = [...stored.keys()].filter((path) => !local.has(path));
    if (!changed.length && !gone.length) return Promise.resolve();
    const opened = db ? Promise.resolve() : openDb().then((d) => { db = d; });
    return opened.then(() => transaction('readwrite', (files, abort) => {
      files.get(HOLDER).onsuccess = (e) => {
        const holder = e.target.result;
        if (holder !== tab && holder !== undefined) return abort(LOST);
        if (holder === undefined) files.put(tab, HOLDER);  // the claim found no room at the start
        for (const [path, entry] of changed) files.put(entry, path);
        for (const path of gone) files.delete(path);
      };
    })).then(() => {
      for (const [path, entry] of changed) stored.set(path, entry);
      for (const path of gone) stored.delete(path);
    });
  }

  /// Copies the files after a commit. A copy that fails leaves the player
  /// told (the game's save notice) and is tried again at the next commit.
  function flush() {
    if (!store.available || !store.holding) return Promise.resolve();
    if (writing) {
      again = true;  // one copy at a time; the last commit follows
      return writing;
    }
    again = false;
    writing = copyOnce().then(() => {
      if (store.failing) console.log('The game is saved again.');
      store.failing = false;
    }, (why) => {
      if (why === LOST) return lose();
      if (!store.failing) console.log('The game could not be saved: ' + why);
      store.failing = true;
    }).then(() => {
      writing = null;
      if (again && store.holding) return flush();
    });
    return writing;
  }

  // --- one tab at a time ---
  /// This tab no longer holds the store: it writes nothing more, its game
  /// stops, and the player may take the game back.
  function lose() {
    if (!store.holding) return;
    store.holding = false;
    again = false;
    if (releaseLock) releaseLock();
    releaseLock = null;
    console.log('Zarnok went on in another tab.');
    if (Module.pauseMainLoop) Module.pauseMainLoop();
    page.stopped();
    page.otherTab(() => {
      // A fresh page: the newest stored game, without this tab's old copy.
      sessionStorage.setItem('zarnokPlayHere', '1');
      location.reload();
    });
  }

  /// Holds the Web Lock until this tab lets go or another takes it.
  function lockCallback(lock) {
    if (!lock) return null;
    return new Promise((resolve) => { releaseLock = resolve; });
  }

  /// Resolves once this tab holds the lock. A tab that finds it held waits
  /// (a reloaded page's old self lets go a moment later, a closed tab's lock
  /// goes with it) and after a moment says the game is open in another tab.
  /// "Play here" (or `takeOver`) asks the holder to hand over, and takes the
  /// lock when the holder does not answer (a frozen tab).
  function lock(takeOver) {
    if (!navigator.locks) return Promise.resolve();  // (not on plain http) the holder's name alone guards
    return new Promise((resolve) => {
      const waiting = new AbortController();
      let queued = false, stolen = false;
      const granted = (l) => {
        page.closeOtherTab();
        resolve();
        return lockCallback(l);
      };
      const lostIt = () => { if (store.holding) lose(); };
      navigator.locks.request(LOCK, { signal: waiting.signal }, (l) => { queued = true; return granted(l); })
        .catch(() => { if (queued) lostIt(); });
      const playHere = () => {
        if (queued) return;
        if (channel) channel.postMessage({ handOver: tab });
        setTimeout(() => {
          if (queued) return;
          waiting.abort();
          navigator.locks.request(LOCK, { steal: true }, (l) => { stolen = true; return granted(l); })
            .catch(() => { if (stolen) lostIt(); });
        }, 3000);
      };
      if (takeOver) playHere();
      else setTimeout(() => {
        if (queued) return;
        console.log('Zarnok is open in another tab.');
        page.otherTab(playHere);
      }, 1000);
    });
  }

  /// The holder, asked to hand over: its game stops, its last commit is
  /// written, then the lock goes.
  function handOver() {
    if (!store.holding) return;
    if (Module.pauseMainLoop) Module.pauseMainLoop();
    flush().then(lose, lose);  // (after the copy under way, if there is one)
  }

  if (channel) {
    channel.onmessage = (e) => {
      if (e.data && e.data.handOver && e.data.handOver !== tab) handOver();
      if (e.data && e.data.took && e.data.took !== tab && store.holding) lose();
    };
  }

  function take(takeOver) {
    return lock(takeOver).then(claimAndRead).then((found) => {
      putInMemory(found);
      store.holding = true;
      if (channel && !navigator.locks) channel.postMessage({ took: tab });
    });
  }

  /// Before the game starts: the store is found (or refused) and held.
  store.mount = function () {
    const FS = Module.FS;
    FS.mkdir('/data');
    if (!window.indexedDB) {
      refuse(new Error('no IndexedDB'));
      return;
    }
    Module.addRunDependency('zarnok-store');
    const takeOver = sessionStorage.getItem('zarnokPlayHere') === '1';
    sessionStorage.removeItem('zarnokPlayHere');
    openDb()
      .then((opened) => { db = opened; return take(takeOver); })
      .catch((e) => refuse(e))
      .then(() => Module.removeRunDependency('zarnok-store'));
  };

  return store;
};

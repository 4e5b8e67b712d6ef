// The saved state in IndexedDB. Before the game starts, the tab that owns it (one_tab.js) takes the
// newest state over under a generation of its own and hands it to the store (engine/web/web_store.cpp);
// each save then goes out at once as one transaction of the entries still pending, committed without
// waiting for anything. Writes are kept under the writer's generation: a tab that lost the game writes
// where nobody reads, and learns so from the generation it finds. A connection the browser closed (the
// site's data cleared) is opened again and the store writes everything back. Storage that cannot be
// opened at all (a private window) leaves the game playing from memory, said once.
//   "entries": [generation, key] -> {text, digest}   "owner": "generation" -> the owner's generation
//   "files": name -> bytes of the other files of the saved folder (the device's id)
(function() {
  var NAME = "kenzuli", VERSION = 1, DIR = "/kenzuli", STORE = "settings-2", UNANSWERED_MS = 10000;
  var saves = Module.kzSaves = {
    available: false,  // IndexedDB is open to the game
    loaded: null,      // JSON [[key, text, digest], ...] taken over at start, until the store takes it
    legacy: false,     // an older build's store file was put back in the folder for the store to read
    generation: 0,     // this tab's: it writes under it
    lost: false,       // another tab owns the game: nothing is written any more
    db: null,
    pending: 0,        // entries the store has not yet seen land
    writes: new Map(), // id -> its timer, for each write on its way
    written: {},       // key -> the text the latest write started carried of it
    binding: null      // the store's callbacks
  };
  var kept = {};  // names of the folder's files kept in "files"
  var call = function(fn) {
    var args = Array.prototype.slice.call(arguments, 1);
    if (saves.binding) dynCall("v" + "i".repeat(args.length + 1), fn, [saves.binding.self].concat(args));
  };
  var strict = {durability: "strict"};  // the write is on the disk when it completes, as on the desktop
  var range = function(generation) { return IDBKeyRange.bound([generation], [generation + 1], false, true); };

  var connect = function(done) {
    var request;
    try { request = indexedDB.open(NAME, VERSION); } catch (e) { done(null); return; }
    request.onupgradeneeded = function() {
      var db = request.result;
      ["entries", "owner", "files"].forEach(function(name) {
        if (!db.objectStoreNames.contains(name)) db.createObjectStore(name);
      });
    };
    request.onsuccess = function() {
      var db = request.result;
      var gone = function() { if (saves.db === db) { saves.db = null; reconnect(); } };
      db.onclose = gone;
      db.onversionchange = function() { db.close(); gone(); };
      done(db);
    };
    request.onerror = function(e) { if (e.preventDefault) e.preventDefault(); done(null); };
    request.onblocked = function() {};
  };

  var writeFile = function(name, bytes) {
    try { FS.writeFile(DIR + "/" + name, bytes); } catch (e) {}
  };
  // Every entry of one generation into rows, as [key, text, digest]; then() once all are read.
  var collect = function(entries, generation, rows, then) {
    var cursor = entries.openCursor(range(generation));
    cursor.onsuccess = function() {
      var c = cursor.result;
      if (c) { rows.push([c.key[1], c.value.text, c.value.digest]); c.continue(); } else if (then) then();
    };
  };
  // The folder's other files, back from the "files" store of a transaction under way.
  var restoreFiles = function(files) {
    var names = files.getAllKeys(), bytes = files.getAll();
    bytes.onsuccess = function() {
      names.result.forEach(function(name, i) { writeFile(name, bytes.result[i]); kept[name] = true; });
    };
  };

  // The newest state becomes this tab's: copied under the next generation, older ones dropped, in one
  // transaction. The folder's other files come back too.
  var takeOver = function(db, done) {
    var tx, loaded = [], fresh = true;
    try { tx = db.transaction(["entries", "owner", "files"], "readwrite", strict); } catch (e) { done(null); return; }
    var entries = tx.objectStore("entries"), owner = tx.objectStore("owner"), files = tx.objectStore("files");
    var previous = owner.get("generation");
    previous.onsuccess = function() {
      var last = typeof previous.result === "number" ? previous.result : 0, mine = last + 1;
      fresh = last === 0;
      collect(entries, last, loaded, function() {
        entries.delete(IDBKeyRange.upperBound([mine], true));
        loaded.forEach(function(e) { entries.put({text: e[1], digest: e[2]}, [mine, e[0]]); });
        owner.put(mine, "generation");
        saves.generation = mine;
      });
    };
    restoreFiles(files);
    tx.oncomplete = function() { done(loaded, fresh); };
    tx.onabort = function() { readNewest(db, done); };
  };

  // When the take-over cannot be written (storage full), the newest state is read as it stands and
  // written under its own generation: the store says so if its writes fail too.
  var readNewest = function(db, done) {
    var tx, loaded = [];
    try { tx = db.transaction(["entries", "owner", "files"]); } catch (e) { done(null); return; }
    var previous = tx.objectStore("owner").get("generation");
    previous.onsuccess = function() {
      saves.generation = typeof previous.result === "number" ? previous.result : 0;
      collect(tx.objectStore("entries"), saves.generation, loaded);
    };
    restoreFiles(tx.objectStore("files"));
    tx.oncomplete = function() { done(loaded, saves.generation === 0); };
    tx.onabort = function() { done(null); };
  };

  // A build before this one kept the store as a SQLite file in a folder synced to its own database.
  var readLegacy = function(done) {
    var request;
    try { request = indexedDB.open(DIR); } catch (e) { done(); return; }
    request.onupgradeneeded = function() { request.transaction.abort(); };  // none there: make none
    request.onerror = function(e) { if (e.preventDefault) e.preventDefault(); done(); };
    request.onsuccess = function() {
      var db = request.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) { db.close(); done(); return; }
      var tx = db.transaction("FILE_DATA"), files = tx.objectStore("FILE_DATA");
      [STORE, STORE + "-wal", "device-id"].forEach(function(name) {
        var file = files.get(DIR + "/" + name);
        file.onsuccess = function() {
          var found = file.result && file.result.contents;
          if (!found || kept[name]) return;
          writeFile(name, found);
          if (name === STORE) saves.legacy = true;
        };
      });
      tx.oncomplete = tx.onabort = function() { db.close(); done(); };
    };
  };

  var unavailable = function() {
    saves.available = false;
    setTimeout(function() { window.alert("This browser window cannot keep the game's progress: it will be lost when the page closes."); }, 0);
    removeRunDependency("kz-saved-state");
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function() {
    try { FS.mkdir(DIR); } catch (e) {}
    addRunDependency("kz-saved-state");
    Module.kzTab.acquire(function() {
      if (typeof indexedDB === "undefined" || !indexedDB) { unavailable(); return; }
      connect(function(db) {
        if (!db) { unavailable(); return; }
        takeOver(db, function(loaded, fresh) {
          if (!loaded) { db.close(); unavailable(); return; }
          saves.db = db;
          saves.available = true;
          saves.loaded = JSON.stringify(loaded);
          var run = function() { removeRunDependency("kz-saved-state"); };
          if (fresh && !loaded.length) readLegacy(run); else run();
        });
      });
    });
  });

  var settle = function(id, stored) {
    var timer = saves.writes.get(id);
    if (timer === undefined) return;
    clearTimeout(timer);
    saves.writes.delete(id);
    if (saves.binding) call(saves.binding.finished, id, stored ? 1 : 0);
  };
  var drop = function(db) {
    if (saves.db !== db) return;
    saves.db = null;
    try { db.close(); } catch (e) {}
    reconnect();
  };

  // Starts one write: 1 on its way, 0 not started (no connection now), 2 refused (the game is another tab's).
  saves.write = function(id, text) {
    if (saves.lost) return 2;
    var db = saves.db;
    if (!db) { reconnect(); return 0; }
    var batch = JSON.parse(text), tx;
    try {
      tx = db.transaction(["entries", "owner"], "readwrite", strict);
      var entries = tx.objectStore("entries"), owner = tx.objectStore("owner").get("generation");
      owner.onsuccess = function() {
        if (owner.result !== undefined && owner.result !== saves.generation) Module.kzTab.lose();
      };
      batch.forEach(function(e) { entries.put({text: e[1], digest: e[2]}, [saves.generation, e[0]]); });
      if (tx.commit) tx.commit();  // nothing else comes: the browser may finish it without the page
    } catch (e) {
      try { if (tx) tx.abort(); } catch (ignored) {}
      drop(db);
      return 0;
    }
    saves.writes.set(id, setTimeout(function() { settle(id, false); drop(db); }, UNANSWERED_MS));
    tx.oncomplete = function() { settle(id, true); };
    tx.onabort = function() { settle(id, false); };
    batch.forEach(function(e) { saves.written[e[0]] = e[1]; });
    return 1;
  };

  // After the browser closed the connection: open it again, claim the generation again if storage
  // was emptied, and have the store write everything back.
  var reconnect = function() {
    if (saves.reconnecting || saves.lost || !saves.available) return;
    saves.reconnecting = true;
    connect(function(db) {
      if (!db) { saves.reconnecting = false; return; }  // the next write tries again
      var tx, ours = true;
      try { tx = db.transaction(["owner", "files"], "readwrite", strict); } catch (e) {
        saves.reconnecting = false;
        db.close();
        return;
      }
      var owner = tx.objectStore("owner"), files = tx.objectStore("files"), found = owner.get("generation");
      found.onsuccess = function() {
        if (found.result === undefined) owner.put(saves.generation, "generation");
        else if (found.result !== saves.generation) ours = false;
      };
      Object.keys(kept).forEach(function(name) {
        try { files.put(FS.readFile(DIR + "/" + name), name); } catch (e) {}
      });
      tx.oncomplete = function() {
        saves.reconnecting = false;
        if (!ours) { db.close(); Module.kzTab.lose(); return; }
        saves.db = db;
        if (saves.binding) call(saves.binding.reset);
      };
      tx.onabort = function() { saves.reconnecting = false; db.close(); };
    });
  };

  saves.bind = function(self, finished, reset, retry) {
    saves.binding = {self: self, finished: finished, reset: reset, retry: retry};
  };
  saves.unbind = function(self) { if (saves.binding && saves.binding.self === self) saves.binding = null; };
  saves.retryAfter = function(ms) {
    setTimeout(function() { if (saves.binding) call(saves.binding.retry); }, ms);
  };
  saves.stop = function() { saves.lost = true; };

  // Another file of the saved folder (the device's id) is kept as it is now.
  saves.keepFile = function(name) {
    kept[name] = true;
    if (!saves.db || saves.lost) return;
    try {
      var tx = saves.db.transaction("files", "readwrite", strict);
      tx.objectStore("files").put(FS.readFile(DIR + "/" + name), name);
    } catch (e) {}
  };

  // Whether this tab still owns the saved state (no other tab took it over since).
  saves.checkOwner = function(answer) {
    if (saves.lost) { answer(false); return; }
    if (!saves.db) { answer(true); return; }
    try {
      var found = saves.db.transaction("owner").objectStore("owner").get("generation");
      found.onsuccess = function() { answer(found.result === undefined || found.result === saves.generation); };
      found.onerror = function() { answer(true); };
    } catch (e) { answer(true); }
  };

  // The player cares about their progress now (a purchase): the browser is asked to keep the saved
  // state through storage pressure. Safari on an iPhone or iPad keeps a site's storage past seven
  // days without a visit only for a home-screen web app or persistent storage: where persistence is
  // not granted there, advise(1) is called, once for this browser; advise(0) in every other case.
  var keepAsked = false;
  saves.keep = function(advise) {
    if (keepAsked) { advise(0); return; }
    keepAsked = true;
    var storage = navigator.storage;
    var granted = storage && storage.persist ? storage.persist().catch(function() { return false; }) : Promise.resolve(false);
    granted.then(function(persisted) { advise(!persisted && homeScreenKeeps() && firstAdvice() ? 1 : 0); });
  };
  var homeScreenKeeps = function() {
    var ua = navigator.userAgent || "";
    // iPadOS reports a desktop Mac: its touch points tell it apart.
    var apple = /iPhone|iPad|iPod/.test(ua) || (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1);
    var safari = /Safari\//.test(ua) && !/CriOS|FxiOS|EdgiOS|OPiOS|GSA\//.test(ua);
    var homeScreen = navigator.standalone === true ||
                     (window.matchMedia && window.matchMedia("(display-mode: standalone)").matches);
    return apple && safari && !homeScreen;
  };
  var firstAdvice = function() {
    try {
      if (localStorage.getItem("kenzuli-home-screen-advised")) return false;
      localStorage.setItem("kenzuli-home-screen-advised", "1");
    } catch (e) {}
    return true;
  };

  // Whether every save so far has landed (tests wait for it).
  saves.idle = function() { return !saves.available || (saves.pending === 0 && saves.writes.size === 0); };
  // What IndexedDB holds for the owner now, key -> text (tests read it as the desktop tests read the file).
  saves.stored = function() {
    return new Promise(function(resolve, reject) {
      var open = indexedDB.open(NAME);
      open.onupgradeneeded = function() { open.transaction.abort(); };  // none there: make none
      open.onerror = function(e) { if (e.preventDefault) e.preventDefault(); resolve({}); };
      open.onsuccess = function() {
        var db = open.result, out = {};
        var tx = db.transaction(["entries", "owner"]), generation = tx.objectStore("owner").get("generation");
        var rows = [];
        generation.onsuccess = function() { collect(tx.objectStore("entries"), generation.result || 0, rows); };
        tx.oncomplete = function() {
          db.close();
          rows.forEach(function(row) { out[row[0]] = row[1]; });
          resolve(out);
        };
        tx.onabort = function() { db.close(); reject(tx.error); };
      };
    });
  };
})();

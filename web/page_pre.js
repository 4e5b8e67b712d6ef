// Runs before the game starts: the saved-state folder comes back from IndexedDB, and later copies of
// it go back after each save. Storage that cannot be opened (a private window) leaves the game
// playing from memory, said once.
var Module = typeof Module !== "undefined" ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  var dir = "/kenzuli";
  var store = {
    available: false,
    syncing: false,
    again: false,
    synced: "",    // the folder's signature at the last finished sync
    started: "",   // the folder's signature at the sync under way
    failures: 0,
    signature: function() {
      var names;
      try { names = FS.readdir(dir); } catch (e) { return ""; }
      return names.filter(function(n) { return n !== "." && n !== ".."; }).sort().map(function(n) {
        var st = FS.stat(dir + "/" + n);
        return n + ":" + st.size + ":" + st.mtime.getTime();
      }).join("|");
    },
    // Whether every change to the folder has reached IndexedDB (tests wait for it).
    idle: function() { return !store.available || (!store.syncing && store.signature() === store.synced); },
    retryAt: 0,
    sync: function() {
      if (!store.available) return;
      if (store.syncing) { store.again = true; return; }
      if (Date.now() < store.retryAt) return;
      var sig = store.signature();
      if (sig === store.synced) return;
      store.syncing = true;
      store.started = sig;
      FS.syncfs(false, function(err) {
        store.syncing = false;
        if (err) { store.failures++; store.retryAt = Date.now() + 1000; }
        else { store.synced = store.started; }
        // A failed sync leaves IndexedDB holding the previous whole copy; a second later the frames
        // try again.
        if (store.again) { store.again = false; store.sync(); }
      });
    }
  };
  // The saved files as base64 (the tests read the store as the desktop tests read its file).
  store.read = function(name) {
    try { var bytes = FS.readFile(dir + "/" + name); } catch (e) { return null; }
    var text = "";
    for (var i = 0; i < bytes.length; i += 32768) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
    return btoa(text);
  };
  Module.kzStore = store;
  try {
    FS.mkdir(dir);
    FS.mount(IDBFS, {}, dir);
  } catch (e) {}
  addRunDependency("kz-saved-state");
  var unavailable = function() {
    store.available = false;
    setTimeout(function() { window.alert("This browser window cannot keep the game's progress: it will be lost when the page closes."); }, 0);
    removeRunDependency("kz-saved-state");
  };
  try {
    if (typeof indexedDB === "undefined" || !indexedDB) { unavailable(); return; }
    FS.syncfs(true, function(err) {
      if (err) { unavailable(); return; }
      store.available = true;
      store.synced = store.signature();
      removeRunDependency("kz-saved-state");
    });
  } catch (e) { unavailable(); }
});
// Development builds may be pointed at a dev server on another port, or at nginx on loopback:
// "?server=http://127.0.0.1:N" or "?server=https://127.0.0.1:N".
Module.preRun.push(function() {
  var server = new URLSearchParams(window.location.search).get("server");
  if (server && /^https?:\/\/127\.0\.0\.1:[0-9]+$/.test(server)) ENV.KENZULI_SERVER_URL = server;
});

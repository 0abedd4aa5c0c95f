// The page's data folder (the settings store, the remote configuration's copy, the run's log)
// lives on emscripten's in-memory file system and is copied to IndexedDB: loaded before the game
// starts, written through after every write to the store and copied whole whenever the page is
// hidden or left. Linked with --pre-js.
//
// The write-through is handed to IndexedDB in the same task as the write (a microtask after it:
// one transaction for all the files a commit touched, committed at once). A tab can only be
// closed between two tasks, so a commit is in IndexedDB's hands before the page can go; a copy
// made by FS.syncfs would still be reading IndexedDB then, and be lost with the page.
//
// Module.lvDataDir names the folder (the page sets it; a driver run leaves it unset and keeps
// its data in memory). When IndexedDB is refused, Module.lvStoreVolatile is set and the game
// says once that progress will not be kept (store_durability.cpp).
(function () {
  var persisted = /\/(settings\.db(-wal|-journal|-shm)?|remote-config\.json)$/;
  var syncing = false, again = false, failed = false;

  function describe(e) {
    return (e && e.message || String(e)) + (e && e.errno ? " (errno " + e.errno + ")" : "");
  }

  function becameVolatile(why) {
    if (Module.lvStoreVolatile) return;
    Module.lvStoreVolatile = true;
    err("SETTINGS: the browser refused its storage (" + why + "): progress is kept in memory only");
    if (Module.calledRun && Module._lv_store_became_volatile) Module._lv_store_became_volatile();
  }

  // One copy at a time; a write during a copy starts another when it ends.
  function persist() {
    if (failed) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (e) {
      syncing = false;
      // A file gone while it was copied (SQLite drops its journal after a commit) is no
      // failure: the copy starts again from what is there now.
      if (e && e.errno === 44) { again = false; setTimeout(persist, 0); return; }
      if (e) { failed = true; again = false; becameVolatile(describe(e)); return; }
      Module.lvPersistCount = (Module.lvPersistCount || 0) + 1;
      if (again) { again = false; persist(); }
    });
  }
  Module.lvPersist = persist;
  Module.lvPersistBusy = function () { return syncing || again || flushQueued || writing > 0; };

  // The files written since the last write-through (path: true) and those removed (false).
  var dirty = {}, flushQueued = false, writing = 0;

  function entryOf(path) {
    var node = FS.lookupPath(path).node, stat = FS.stat(path);
    // IDBFS's own layout, so that its copies and this one agree (the time stamps compare equal).
    return { timestamp: stat.mtime, mode: stat.mode,
      contents: MEMFS.getFileDataAsTypedArray(node) };
  }

  function writeThrough(dir) {
    flushQueued = false;
    var paths = Object.keys(dirty), changes = dirty;
    dirty = {};
    if (failed || !paths.length) return;
    var db = IDBFS.dbs[dir];
    if (!db) { persist(); return; }
    try {
      var tx = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
      var store = tx.objectStore(IDBFS.DB_STORE_NAME);
      paths.forEach(function (path) {
        var there = changes[path];
        if (there) { try { store.put(entryOf(path), path); } catch (e) { there = false; } }
        if (!there) store.delete(path);
      });
      ++writing;
      tx.onabort = function (e) {
        --writing;
        if (failed) return;
        failed = true;
        becameVolatile(describe(tx.error || (e && e.target && e.target.error) || e));
      };
      tx.oncomplete = function () {
        --writing;
        Module.lvPersistCount = (Module.lvPersistCount || 0) + 1;
      };
      if (tx.commit) tx.commit();
    } catch (e) {
      failed = true;
      becameVolatile(describe(e));
    }
  }

  function changed(dir, path, there) {
    dirty[path] = there;
    if (flushQueued) return;
    flushQueued = true;
    queueMicrotask(function () { writeThrough(dir); });
  }

  function watchWrites(dir) {
    var write = FS.write, rename = FS.rename, unlink = FS.unlink;
    function touches(path) { return path && path.indexOf(dir + "/") === 0 && persisted.test(path); }
    FS.write = function (stream) {
      var n = write.apply(this, arguments);
      if (touches(stream.path)) changed(dir, stream.path, true);
      return n;
    };
    FS.rename = function (from, to) {
      var r = rename.apply(this, arguments);
      if (touches(from)) changed(dir, from, false);
      if (touches(to)) changed(dir, to, true);
      return r;
    };
    FS.unlink = function (path) {
      var r = unlink.apply(this, arguments);
      if (touches(path)) changed(dir, path, false);
      return r;
    };
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") persist();
    });
    window.addEventListener("pagehide", persist);
  }

  // The copy from IndexedDB is read once the file system is up and before main runs (main is
  // started here, or by the page when it starts main itself).
  var startMain = !Module.noInitialRun;
  var mainArgs = Module.arguments ? Module.arguments.slice() : [];
  if (Module.lvDataDir) Module.noInitialRun = true;
  var initialized = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    if (initialized) initialized();
    var dir = Module.lvDataDir;
    if (!dir) return;
    var ready = function () {
      watchWrites(dir);
      Module.lvStoreReady = true;
      if (startMain) Module.callMain(mainArgs);
    };
    FS.mkdirTree(dir);
    var idb = null;
    try { idb = typeof indexedDB !== "undefined" ? indexedDB : null; } catch (e) { idb = null; }
    if (!idb || Module.lvForbidStorage) {
      failed = true;
      becameVolatile("no IndexedDB");
      ready();
      return;
    }
    FS.mount(IDBFS, {}, dir);
    FS.syncfs(true, function (e) {
      if (e) { failed = true; becameVolatile(describe(e)); }
      ready();
    });
  };
})();

// The page's data folder (the settings store, the remote configuration's copy, the run's log)
// lives on emscripten's in-memory file system and is copied to IndexedDB: loaded before the game
// starts, copied after every write to the store (a commit is never only in memory for longer
// than the copy takes) and whenever the page is hidden or left. Linked with --pre-js.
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
  Module.lvPersistBusy = function () { return syncing || again; };

  function watchWrites(dir) {
    var write = FS.write, rename = FS.rename, unlink = FS.unlink;
    function touches(path) { return path && path.indexOf(dir + "/") === 0 && persisted.test(path); }
    FS.write = function (stream) {
      var n = write.apply(this, arguments);
      if (touches(stream.path)) persist();
      return n;
    };
    FS.rename = function (from, to) {
      var r = rename.apply(this, arguments);
      if (touches(from) || touches(to)) persist();
      return r;
    };
    FS.unlink = function (path) {
      var r = unlink.apply(this, arguments);
      if (touches(path)) persist();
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

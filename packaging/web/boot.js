// The page around the game: the loading bar, the canvas's size, the fullscreen control and the
// offline copy. The game's own module (lathervale.js) reads `Module` as it starts.
"use strict";
(function () {
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var progress = document.getElementById("progress");
  var status = document.getElementById("status");
  var fullscreen = document.getElementById("fullscreen");
  var query = new URLSearchParams(location.search);

  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  // A long press or a two-finger touch must not scroll, zoom or select the page.
  ["touchstart", "touchmove"].forEach(function (t) {
    canvas.addEventListener(t, function (e) { e.preventDefault(); }, { passive: false });
  });

  var lines = [];
  window.Module = {
    canvas: canvas,
    arguments: ["--assets", "/assets", "--data-dir", "/data"],
    lvDataDir: "/data",
    // ?nostorage: as a browser that refuses storage (tests; private windows do this alone).
    lvForbidStorage: query.has("nostorage"),
    print: function (t) { lines.push(t); console.log(t); },
    printErr: function (t) { lines.push(t); console.warn(t); },
    lvLines: lines,
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) progress.style.width = (100 * m[1] / m[2]).toFixed(1) + "%";
      if (!text) progress.style.width = "100%";
    },
    onRuntimeInitialized: function () {
      loading.remove();
      canvas.focus();
      Module.lvReady = performance.now();
    },
    onAbort: function (what) {
      loading.className = "failed";
      status.textContent = "The game could not start: " + what;
    },
  };

  // Browsers without wasm tail calls cannot run the game: say so instead of a blank page.
  var tailCallProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1,
    0, 10, 6, 1, 4, 0, 18, 0, 11]);
  if (typeof WebAssembly !== "object" || !WebAssembly.validate(tailCallProbe)) {
    loading.className = "failed";
    status.textContent = "This browser is too old for the game (it needs Chrome 112, " +
      "Firefox 121 or Safari 18.2, or newer).";
    window.Module = { noInitialRun: true, arguments: [] };
    return;
  }

  var root = document.documentElement;
  if (root.requestFullscreen || root.webkitRequestFullscreen) {
    fullscreen.hidden = false;
    fullscreen.addEventListener("click", function () {
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      } else {
        var req = root.requestFullscreen || root.webkitRequestFullscreen;
        var p = req.call(root, { navigationUI: "hide" });
        if (p && p.then && screen.orientation && screen.orientation.lock)
          p.then(function () { return screen.orientation.lock("landscape"); })
            .catch(function () {});
      }
      canvas.focus();
    });
  }
  // The canvas follows the window (a turned phone, a resized window); the game letterboxes.
  function fit() { window.dispatchEvent(new Event("resize")); }
  if (screen.orientation) screen.orientation.addEventListener("change", fit);

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (e) {
        console.warn("the offline copy is not available: " + e);
      });
    });
  }
})();

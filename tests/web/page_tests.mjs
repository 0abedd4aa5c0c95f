// What only the web edition does, checked in Debian's headless Chromium against the built site:
// the store outlives a reload and a tab closed right after a commit, the game starts offline
// from its service worker, sound waits for the first tap, a finger's drag sorts a cloth, a
// hidden page stands still, and the parents' reports switch says what a page can do. Prints
// one line per check; exits 1 when any failed.
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { launch } from "./lib/chromium.mjs";
import { collect, repo, runInPage } from "./lib/driver_run.mjs";
import { serve } from "./lib/site_server.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const site = process.env.LV_WEB_SITE || join(repo, "build/web/site");
const economy = join(repo, "tests/data/economy");
const fixtures = join(here, "fixtures");

const server = await serve([site, here]);
const browser = await launch();
const results = [];

async function check(name, fn, contextOptions = {}) {
  const context = await browser.newContext(contextOptions);
  try {
    await fn(context);
    results.push([name, null]);
  } catch (e) {
    results.push([name, e.message]);
  } finally {
    await context.close();
  }
}

function expect(cond, what) {
  if (!cond) throw new Error(what);
}

const gameRunning = (page) => page.waitForFunction(() => window.Module &&
  window.Module.calledRun && window.Module._lv_game_time() > 0.5, null,
{ timeout: 60_000, polling: 50 });

// The game in its own page, running: its first frames are past.
async function openGame(context, query = "") {
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.lines = lines;
  await page.goto(`${server.url}/index.html${query}`);
  await gameRunning(page);
  return page;
}

// A driver script run in a page whose data folder is kept in IndexedDB, as the game's is.
async function storedRun(context, script) {
  const lines = [];
  const code = await runInPage(context, server.url, {
    entries: collect([join(fixtures, script), economy]),
    args: ["--headless", "--data-dir", "/data", "--assets", economy, "--script",
      join(fixtures, script)],
    cwd: repo,
    out: (_, t) => lines.push(t),
    query: "?store",
  });
  expect(code === 0, `${script} exited ${code}:\n  ${lines.join("\n  ")}`);
}

await check("coins earned are there after a reload", async (context) => {
  await storedRun(context, "spend_coins.lvs");
  await storedRun(context, "coins_kept.lvs");
});

await check("coins committed are there after the tab is closed at once", async (context) => {
  // Closed as soon as the run says the coins changed: the copy to IndexedDB that the commit
  // started has had no more time than that.
  const lines = [];
  let closed = false;
  try {
    await runInPage(context, server.url, {
      entries: collect([join(fixtures, "spend_then_stay.lvs"), economy]),
      args: ["--headless", "--data-dir", "/data", "--assets", economy, "--script",
        join(fixtures, "spend_then_stay.lvs")],
      cwd: repo,
      out: (_, t) => lines.push(t),
      query: "?store",
      onPage: async (page) => {
        const start = Date.now();
        while (!lines.some((l) => l.startsWith("pref.TotalCoin = "))) {
          if (Date.now() - start > 120_000) throw new Error("no commit: " + lines.join(" | "));
          await new Promise((r) => setTimeout(r, 2));
        }
        closed = true;
        await page.close();
      },
    });
  } catch (e) {
    if (!closed) throw e;
  }
  expect(lines.includes("pref.TotalCoin = 2"), `the run said: ${lines.join(" | ")}`);
  await storedRun(context, "coins_kept.lvs");
});

await check("a finger's drag sorts a cloth", async (context) => {
  const lines = [];
  const number = (name) => {
    const l = lines.find((t) => t.startsWith(name + " = "));
    return l ? Number(l.slice(name.length + 3)) : null;
  };
  const code = await runInPage(context, server.url, {
    entries: collect([join(fixtures, "touch_sort.lvs")]),
    // In the page's window (no --headless): the game reads the canvas's own touch events.
    args: ["--assets", "/assets", "--script", join(fixtures, "touch_sort.lvs")],
    cwd: repo,
    out: (_, t) => lines.push(t),
    onPage: async (page) => {
      const start = Date.now();
      while (number("coll1.screen.y") === null) {
        if (Date.now() - start > 120_000) throw new Error("no positions: " + lines.join(" | "));
        await new Promise((r) => setTimeout(r, 20));
      }
      // Design pixels (origin bottom left, 1280x720) to the canvas's place on the page.
      const box = await page.locator("#canvas").boundingBox();
      const at = (x, y) => ({ x: box.x + x * box.width / 1280,
        y: box.y + (720 - y) * box.height / 720 });
      const a = at(number("cloth_white_vest.screen.x"), number("cloth_white_vest.screen.y"));
      const b = at(number("coll1.screen.x"), number("coll1.screen.y"));
      const cdp = await context.newCDPSession(page);
      const touch = (type, p) => cdp.send("Input.dispatchTouchEvent",
        { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1 }] : [] });
      await touch("touchStart", a);
      for (let i = 1; i <= 12; ++i) {
        await new Promise((r) => setTimeout(r, 16));
        await touch("touchMove", { x: a.x + (b.x - a.x) * i / 12, y: a.y + (b.y - a.y) * i / 12 });
      }
      await new Promise((r) => setTimeout(r, 50));
      await touch("touchEnd", null);
    },
  });
  expect(code === 0, `touch_sort.lvs exited ${code}:\n  ${lines.join("\n  ")}`);
}, { hasTouch: true });

await check("without a report endpoint the parents' switch says reports are unavailable",
  async (context) => {
    const run = async (script, extra = [], files = []) => {
      const lines = [];
      const code = await runInPage(context, server.url, {
        entries: collect([join(fixtures, script), ...files]),
        args: ["--headless", "--assets", "/assets", ...extra, "--script", join(fixtures, script)],
        cwd: repo,
        out: (_, t) => lines.push(t),
      });
      expect(code === 0, `${script} exited ${code}:\n  ${lines.join("\n  ")}`);
    };
    await run("reports_unavailable.lvs");
    const config = join(fixtures, "report_endpoint.json");
    await run("reports_endpoint.lvs", ["--config", config], [config]);
  });

await check("the game starts offline from its service worker", async (context) => {
  const page = await openGame(context);
  await page.evaluate(() => navigator.serviceWorker.ready);
  // The worker controls the page from its next load; then the network goes.
  await page.reload();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
    { timeout: 30_000 });
  await context.setOffline(true);
  await page.reload();
  await gameRunning(page);
});

await check("sound starts on the first tap", async (context) => {
  // As a browser that lets no page make sound before a gesture (headless Chromium lets it).
  await context.addInitScript(() => {
    const Real = window.AudioContext;
    window.lvContexts = [];
    window.AudioContext = window.webkitAudioContext = class extends Real {
      constructor(...a) {
        super(...a);
        this.lvGesture = false;
        this.lvSuspend = super.suspend();
        window.lvContexts.push(this);
      }
      get state() { return this.lvGesture ? super.state : "suspended"; }
      resume() {
        this.lvGesture = navigator.userActivation.hasBeenActive;
        return super.resume();
      }
    };
  });
  const page = await openGame(context);
  const before = await page.evaluate(() => window.lvContexts.map((c) => c.state));
  expect(before.length > 0, "the game made no sound context");
  expect(before.every((s) => s === "suspended"), `sound before a tap: ${before}`);
  const box = await page.locator("#canvas").boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForFunction(() => window.lvContexts.some((c) => c.state === "running"), null,
    { timeout: 10_000 });
});

await check("a hidden page stands still and plays on when shown", async (context) => {
  const page = await openGame(context);
  const setHidden = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
    Object.defineProperty(document, "visibilityState",
      { value: hidden ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  const t0 = await page.evaluate(() => window.Module._lv_game_time());
  await page.waitForTimeout(1000);
  const t1 = await page.evaluate(() => window.Module._lv_game_time());
  expect(t1 === t0, `game time ran on while hidden: ${t0} -> ${t1}`);
  await setHidden(false);
  await page.waitForFunction((t) => window.Module._lv_game_time() > t + 0.2, t1,
    { timeout: 10_000 });
  const t2 = await page.evaluate(() => window.Module._lv_game_time());
  expect(t2 - t1 < 1, `the time away was counted: ${t1} -> ${t2}`);
});

await check("a browser without storage plays from memory and says so once", async (context) => {
  const page = await openGame(context, "?nostorage");
  await page.waitForTimeout(500);
  const said = page.lines.filter((l) => l.includes("progress lives in memory only"));
  expect(said.length === 1, `told ${said.length} times`);
});

await browser.close();
await server.close();
let failed = 0;
for (const [name, why] of results) {
  if (why) failed++;
  process.stdout.write(why ? `web page: ${name}: FAILED: ${why}\n` : `web page: ${name}: held\n`);
}
process.exit(failed ? 1 : 0);

// The web edition's load figures, from the built site (scripts/web) in Debian's headless
// Chromium over loopback: what a first visit transfers (as a host that compresses with gzip
// would send it), the time from navigation to the first frame and to the start scene, the frame
// time on the start scene, and the page's peak memory (wasm heap and JS heap).
//   node bench/web_load.mjs [RUNS]      (default 5 runs; medians)
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launch } from "../tests/web/lib/chromium.mjs";
import { repo } from "../tests/web/lib/driver_run.mjs";
import { serve } from "../tests/web/lib/site_server.mjs";

const site = process.env.LV_WEB_SITE || join(repo, "build/web/site");
const runs = Number(process.argv[2]) || 5;
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const mb = (n) => (n / 1e6).toFixed(2) + " MB";

const server = await serve([site]);
const browser = await launch();
const first = [], start = [], frames = [], wasmPeak = [], jsPeak = [];
let transfer = null;
for (let r = 0; r < runs; ++r) {
  const context = await browser.newContext(); // a first visit each time: nothing cached
  const page = await context.newPage();
  const loaded = new Map();
  page.on("response", (res) => {
    const url = new URL(res.url());
    if (url.origin !== server.url) return;
    const path = url.pathname === "/" ? "/index.html" : url.pathname;
    if (res.status() === 200) loaded.set(path, true);
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  await page.goto(`${server.url}/`);
  await page.waitForFunction(() => window.Module && window.Module.lvSceneShown &&
    0 in window.Module.lvSceneShown, null, { timeout: 120_000, polling: 10 });
  const t = await page.evaluate(() => [window.Module.lvFirstFrame, window.Module.lvSceneShown[0]]);
  first.push(t[0]);
  start.push(t[1]);
  // Three seconds of the start scene: frame intervals, and memory as it grows.
  const gaps = await page.evaluate(() => new Promise((done) => {
    const g = [];
    let last = performance.now();
    const until = last + 3000;
    const tick = (now) => {
      g.push(now - last);
      last = now;
      if (now < until) requestAnimationFrame(tick);
      else done(g);
    };
    requestAnimationFrame(tick);
  }));
  frames.push(median(gaps));
  const { metrics } = await cdp.send("Performance.getMetrics");
  jsPeak.push(metrics.find((m) => m.name === "JSHeapTotalSize").value);
  wasmPeak.push(await page.evaluate(() => window.Module.HEAP8.length));
  if (!transfer) {
    transfer = [...loaded.keys()].sort().map((p) => {
      const bytes = readFileSync(join(site, p));
      return [p, bytes.length, gzipSync(bytes, { level: 6 }).length];
    });
  }
  await context.close();
}
await browser.close();
await server.close();

console.log("web_load: first visit, transferred with gzip:");
let raw = 0, gz = 0;
for (const [p, n, z] of transfer) {
  raw += n;
  gz += z;
  console.log(`  ${p.padEnd(24)} ${mb(n).padStart(9)} (${mb(z)} gzip)`);
}
console.log(`  ${"total".padEnd(24)} ${mb(raw).padStart(9)} (${mb(gz)} gzip; goal under 3 MB)`);
console.log(`web_load: navigation to first frame: ${median(first).toFixed(0)} ms median of ${runs} ` +
  "(goal under 1000 ms)");
console.log(`web_load: navigation to the start scene shown: ${median(start).toFixed(0)} ms median`);
console.log(`web_load: start scene frame interval: ${median(frames).toFixed(1)} ms median`);
console.log(`web_load: peak memory: wasm heap ${mb(Math.max(...wasmPeak))}, ` +
  `JS heap ${mb(Math.max(...jsPeak))}`);

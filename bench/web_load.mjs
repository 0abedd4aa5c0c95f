// The web edition's load figures, from the built site (scripts/web) in Debian's headless
// Chromium over loopback: what a first visit transfers (as a host that compresses with gzip
// would send it), the time from navigation to the first frame and to the start scene, the frame
// time on the start scene, the page's peak memory (wasm heap and JS heap), and the frame cost of
// the wash (tests/e2e/wash/full_wash.lvs, its own seed) in the page's window beside the native
// game's software window under Xvfb (build/release/lathervale, or LV_NATIVE_GAME; skipped when
// it is not built).
//   node bench/web_load.mjs [RUNS]      (default 5 runs; medians)
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launch } from "../tests/web/lib/chromium.mjs";
import { collect, repo, runInPage } from "../tests/web/lib/driver_run.mjs";
import { serve } from "../tests/web/lib/site_server.mjs";

const site = process.env.LV_WEB_SITE || join(repo, "build/web/site");
const runs = Number(process.argv[2]) || 5;
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const mb = (n) => (n / 1e6).toFixed(2) + " MB";

const server = await serve([site, join(repo, "tests/web")]);
const browser = await launch();
const first = [], start = [], frames = [], wasmPeak = [], jsPeak = [], phases = [];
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
  const t = await page.evaluate(() => [window.Module.lvFirstFrame, window.Module.lvSceneShown[0],
    Math.max(...performance.getEntriesByType("resource")
      .filter((e) => /lathervale\.(wasm|data|js)$/.test(e.name)).map((e) => e.responseEnd)),
    window.Module.lvReady]);
  first.push(t[0]);
  start.push(t[1]);
  // What the first frame waited for: the files, the runtime (wasm compiled, the data unpacked),
  // then main's boot to the first frame drawn.
  phases.push({ files: t[2], ready: t[3] });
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

// The wash, played by its script from the first frame of the scene to the last: the script is
// the same natively and in the page, so are its frames. A frame's cost is processor time: the
// page's main thread (it runs the frames back to back), the native process (its window is paced
// to 60 Hz, so its wall time says only that).
const work = mkdtempSync(join(tmpdir(), "lv-web-load-"));
const washScript = join(work, "wash.lvs");
const wash = readFileSync(join(repo, "tests/e2e/wash/full_wash.lvs"), "utf8")
  .replace(/^start 3$/m, "start 3\nprint frame") + "\nprint frame\n";
writeFileSync(washScript, wash);
const frameOf = (t) => Number(/^frame = (\d+)/.exec(t)[1]);

async function webWash() {
  const context = await browser.newContext();
  const marks = [];
  let cdp = null;
  const code = await runInPage(context, server.url, {
    entries: collect([washScript]),
    args: ["--assets", "/assets", "--script", washScript],
    cwd: work,
    onPage: async (page) => {
      cdp = await context.newCDPSession(page);
      await cdp.send("Performance.enable");
    },
    out: (_, t) => {
      if (!t.startsWith("frame = ")) return;
      const at = performance.now();
      marks.push(cdp.send("Performance.getMetrics").then(({ metrics }) => ({
        frame: frameOf(t), wall: at,
        cpu: metrics.find((m) => m.name === "ThreadTime").value * 1000,
      })));
    },
  });
  await context.close();
  if (code !== 0 || marks.length !== 2) throw new Error(`the wash failed in the page (${code})`);
  const [a, b] = await Promise.all(marks);
  const n = b.frame - a.frame;
  return { frames: n, cpu: (b.cpu - a.cpu) / n, wall: (b.wall - a.wall) / n };
}

const nativeGame = process.env.LV_NATIVE_GAME || "build/release/lathervale";
function nativeWash() {
  const game = process.env.LV_NATIVE_GAME || join(repo, "build/release/lathervale");
  try {
    readFileSync(game);
  } catch {
    return null;
  }
  // Processor time of a run to the wash's first frame, and of the whole wash: the difference
  // is the wash's.
  const lead = join(work, "lead.lvs");
  writeFileSync(lead, wash.slice(0, wash.indexOf("print frame") + "print frame".length) + "\n");
  const cpuOf = (script) => {
    let text = "";
    try {
      text = execFileSync("bash", ["-c", `xvfb-run -a -s "-screen 0 1280x720x24" ` +
        `/usr/bin/time -f "cpu %U %S" "${game}" --renderer software --data-dir ` +
        `"$(mktemp -d)" --script "${script}" 2>&1`], { cwd: repo, encoding: "utf8" });
    } catch (e) {
      throw new Error("the native wash failed:\n" + (e.stdout || "") + (e.stderr || ""));
    }
    const m = /cpu ([\d.]+) ([\d.]+)/.exec(text);
    const frames = [...text.matchAll(/^frame = (\d+)/gm)].map((x) => Number(x[1]));
    return { cpu: (Number(m[1]) + Number(m[2])) * 1000, frames, text };
  };
  const a = cpuOf(lead), b = cpuOf(washScript);
  const n = b.frames[1] - b.frames[0];
  return { frames: n, cpu: (b.cpu - a.cpu) / n };
}

const webWashes = [];
for (let r = 0; r < Math.min(runs, 3); ++r) webWashes.push(await webWash());
await browser.close();
await server.close();
const nativeWashes = [];
// The native wash plays at the display's pace (over a minute a run): one run unless asked.
for (let r = 0; r < (Number(process.env.LV_NATIVE_RUNS) || 1); ++r) {
  const w = nativeWash();
  if (!w) break;
  nativeWashes.push(w);
}
rmSync(work, { recursive: true, force: true });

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
console.log(`web_load: of which: files loaded by ${median(phases.map((p) => p.files)).toFixed(0)} ms, ` +
  `runtime ready (wasm compiled, data unpacked) at ${median(phases.map((p) => p.ready)).toFixed(0)} ms, ` +
  `then the boot and the first frame`);
console.log(`web_load: navigation to the start scene shown: ${median(start).toFixed(0)} ms median`);
console.log(`web_load: start scene frame interval: ${median(frames).toFixed(1)} ms median`);
console.log(`web_load: peak memory: wasm heap ${mb(Math.max(...wasmPeak))}, ` +
  `JS heap ${mb(Math.max(...jsPeak))}`);
console.log(`web_load: the wash (${webWashes[0].frames} frames) in Chromium: ` +
  `${median(webWashes.map((w) => w.cpu)).toFixed(2)} ms processor time a frame, ` +
  `${median(webWashes.map((w) => w.wall)).toFixed(2)} ms wall (frames back to back), ` +
  `median of ${webWashes.length}`);
if (nativeWashes.length)
  console.log(`web_load: the wash natively (${nativeGame}), software window under Xvfb: ` +
    `${median(nativeWashes.map((w) => w.cpu)).toFixed(2)} ms processor time a frame ` +
    `(paced to 60 Hz), median of ${nativeWashes.length}`);
else
  console.log(`web_load: the wash natively: ${nativeGame} is not built (skipped)`);

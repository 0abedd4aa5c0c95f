// Every driver script under tests/e2e/ (or the ones named) in the web edition inside headless
// Chromium, as tests/e2e/run-one.sh runs them natively: a first line "# args: ..." adds options
// (paths relative to the repository), "# serve: DIR" serves DIR on 127.0.0.1 with every
// @SERVER@ in the script and DIR's .json files read as its address, and each run gets a fresh
// data folder. Every script must hold, as natively. Runs several pages at once (LV_WEB_JOBS).
//
// A page may read another origin only when that origin allows it (CORS), so the served folder
// answers with Access-Control-Allow-Origin: * as a real cross-promotion host would have to.
import { createServer } from "node:http";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { cpus } from "node:os";
import { dirname, extname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launch } from "./lib/chromium.mjs";
import { collect, includedFiles, repo, runInPage } from "./lib/driver_run.mjs";
import { serve } from "./lib/site_server.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const site = process.env.LV_WEB_SITE || join(repo, "build/web/site");
const jobs = Number(process.env.LV_WEB_JOBS) || Math.max(1, cpus().length);

function findScripts(dir) {
  const out = [];
  for (const name of readdirSync(dir).sort()) {
    const p = join(dir, name);
    // A steps/ folder holds files that scripts include, not scripts of their own.
    if (statSync(p).isDirectory()) { if (name !== "steps") out.push(...findScripts(p)); }
    else if (name.endsWith(".lvs")) out.push(p);
  }
  return out;
}

const scripts = process.argv.length > 2 ? process.argv.slice(2).map((p) => resolve(p))
  : findScripts(join(repo, "tests/e2e"));

// The fixture server of a "# serve:" script: DIR's files, @SERVER@ replaced, CORS allowed.
function serveFixtures(dir) {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = resolve(dir, "." + path);
    let body;
    try {
      if (!file.startsWith(dir) || !statSync(file).isFile()) throw new Error("no such file");
      body = readFileSync(file);
      if (extname(file) === ".json") body = Buffer.from(body.toString().replaceAll("@SERVER@", server.address_));
    } catch {
      res.writeHead(404, { "Access-Control-Allow-Origin": "*" }).end("not found\n");
      return;
    }
    res.writeHead(200, { "Access-Control-Allow-Origin": "*", "Content-Length": body.length,
      "Content-Type": extname(file) === ".json" ? "application/json" : "application/octet-stream" });
    res.end(body);
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => {
    server.address_ = `http://127.0.0.1:${server.address().port}`;
    done(server);
  }));
}

async function runOne(browser, siteUrl, script, n) {
  const text = readFileSync(script, "utf8");
  const first = text.split("\n", 1)[0];
  const extra = [];
  let assets = null;
  const files = []; // the files a script's options name, copied into the page as they stand
  const fileOptions = ["--config", "--system-settings", "--user-settings"];
  const m = /^#\s*args:(.*)$/.exec(first);
  if (m) {
    const words = m[1].trim().split(/\s+/).filter(Boolean);
    for (let i = 0; i < words.length; ++i) {
      let w = words[i];
      const option = words[i - 1];
      if ((option === "--assets" || fileOptions.includes(option)) && !w.startsWith("/")) {
        w = join(repo, w);
        if (option === "--assets") assets = w;
        else files.push(w);
      }
      extra.push(w);
    }
  }
  const serveDir = /^#\s*serve:\s*(.*\S)\s*$/m.exec(text);
  let fixtures = null;
  let replace = null;
  if (serveDir) {
    const dir = resolve(repo, serveDir[1]);
    fixtures = await serveFixtures(dir);
    replace = (path, data) =>
      path === script ? Buffer.from(data.toString().replaceAll("@SERVER@", fixtures.address_)) : data;
  }
  const lines = [];
  const started = Date.now();
  const context = await browser.newContext();
  let code;
  try {
    code = await runInPage(context, siteUrl, {
      entries: collect([script, ...includedFiles(script), ...files, assets], replace),
      args: ["--headless", "--data-dir", `/tmp/lv-e2e-${n}`,
        ...(assets ? [] : ["--assets", "/assets"]), ...extra, "--script", script],
      cwd: repo,
      out: (_, t) => lines.push(t),
    });
  } catch (e) {
    lines.push(`web e2e: ${e.message}`);
    code = 1;
  } finally {
    await context.close();
    if (fixtures) fixtures.close();
  }
  return { code, lines, seconds: (Date.now() - started) / 1000 };
}

const server = await serve([site, here]);
const browser = await launch();
const failed = [];
let next = 0;
async function worker() {
  while (next < scripts.length) {
    const i = next++;
    const name = relative(repo, scripts[i]);
    const r = await runOne(browser, server.url, scripts[i], i);
    if (r.code === 0) {
      process.stdout.write(`web e2e: ${name} held (${r.seconds.toFixed(1)} s)\n`);
    } else {
      failed.push(name);
      process.stdout.write(`web e2e: ${name} FAILED with ${r.code} (${r.seconds.toFixed(1)} s):\n` +
        r.lines.map((l) => "    " + l).join("\n") + "\n");
    }
  }
}
await Promise.all(Array.from({ length: Math.min(jobs, scripts.length) }, worker));
await browser.close();
await server.close();
process.stdout.write(`web e2e: ${scripts.length - failed.length} of ${scripts.length} scripts held` +
  (failed.length ? `; failed: ${failed.join(", ")}` : "") + "\n");
process.exit(failed.length ? 1 : 0);

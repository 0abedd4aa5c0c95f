// scripts/web-run FILE.lvs [--seed N] [--config F] [--data-dir D] [--assets DIR]: one driver
// script in the web edition inside headless Chromium, printing what the native driver prints
// and exiting as it does (0 held, 1 failed, 2 bad script).
import { existsSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { launch } from "./lib/chromium.mjs";
import { collect, includedFiles, repo, runInPage } from "./lib/driver_run.mjs";
import { serve } from "./lib/site_server.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const site = process.env.LV_WEB_SITE || join(repo, "build/web/site");

function usage(why) {
  process.stderr.write(`web-run: ${why}\nusage: scripts/web-run FILE.lvs [--seed N] ` +
    "[--config FILE] [--data-dir DIR] [--assets DIR]\n");
  process.exit(2);
}

const argv = process.argv.slice(2);
let script = null, dataDir = null, config = null, assets = null;
const pass = [];
for (let i = 0; i < argv.length; ++i) {
  const a = argv[i];
  const value = () => {
    if (i + 1 >= argv.length) usage(`${a} needs a value`);
    return argv[++i];
  };
  if (a === "--seed") pass.push(a, value());
  else if (a === "--config") pass.push(a, (config = value()));
  else if (a === "--data-dir") pass.push(a, (dataDir = value()));
  else if (a === "--assets") pass.push(a, (assets = value()));
  else if (a === "--verbose") pass.push(a);
  else if (a.startsWith("-")) usage(`unknown option ${a}`);
  else if (script === null) script = a;
  else usage("one script at a time");
}
if (script === null) usage("no script given");
if (!existsSync(join(site, "lathervale.wasm"))) usage(`no web build in ${site}: run scripts/web`);

const args = ["--headless", ...(assets ? [] : ["--assets", "/assets"]), ...pass, "--script", script];
const server = await serve([site, here]);
const browser = await launch();
let code = 1;
try {
  const context = await browser.newContext();
  code = await runInPage(context, server.url, {
    entries: collect([script, ...includedFiles(script), config, assets, dataDir]),
    args,
    cwd: process.cwd(),
    dataDir,
    out: (stream, text) => (stream === 1 ? process.stdout : process.stderr).write(text + "\n"),
  });
} catch (e) {
  process.stderr.write(`web-run: ${e.message}\n`);
  code = 1;
} finally {
  await browser.close();
  await server.close();
}
process.exit(code);

// One driver run in the web edition: the page (driver.html) gets the run's files in its module's
// file system at their own absolute paths and works in the caller's folder, so relative paths
// resolve as natively; the repository's assets/ is the site's packed copy. Lines go to `out`
// as they come; the data folder is copied back when the run ends.
import { existsSync, lstatSync, mkdirSync, readdirSync, readFileSync, readlinkSync, statSync,
  writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

export const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");

/// The files of `paths` (folders whole, links as links) as the page's file system gets them:
/// [absolute path, "file" | "dir" | "link", base64 contents or link target]. `replace` rewrites
/// a file's text on the way (the @SERVER@ address).
export function collect(paths, replace = null) {
  const entries = [];
  const add = (path) => {
    const abs = resolve(path);
    let st;
    try {
      st = lstatSync(abs);
    } catch {
      return; // the game says what is missing, as natively
    }
    if (st.isSymbolicLink()) {
      entries.push([abs, "link", readlinkSync(abs)]);
      const target = resolve(dirname(abs), readlinkSync(abs));
      if (!target.startsWith(join(repo, "assets"))) add(target);
    } else if (st.isDirectory()) {
      entries.push([abs, "dir", null]);
      for (const name of readdirSync(abs)) add(join(abs, name));
    } else if (st.isFile()) {
      let data = readFileSync(abs);
      if (replace) data = replace(abs, data);
      entries.push([abs, "file", data.toString("base64")]);
    }
  };
  for (const p of paths) if (p) add(p);
  return entries;
}

/// The files `script` includes, and theirs, as the driver finds them (relative to the including
/// file): the page needs them beside the script. Those under assets/ are in the site already;
/// a name with a for block's $NAME in it brings its whole folder.
export function includedFiles(script) {
  const found = new Set();
  const visit = (file) => {
    let text;
    try {
      text = readFileSync(file, "utf8");
    } catch {
      return; // the driver says what is missing, as natively
    }
    for (const line of text.split("\n")) {
      const m = /^\s*include\s+("(?:[^"\\]|\\.)*"|\S+)\s*$/.exec(line);
      if (!m) continue;
      let name = m[1].startsWith('"') ? m[1].slice(1, -1).replace(/\\(.)/g, "$1") : m[1];
      name = resolve(dirname(file), name);
      if (name.startsWith(join(repo, "assets") + "/")) continue;
      if (name.includes("$")) {
        const folder = dirname(name.slice(0, name.indexOf("$")) + "x");
        if (!found.has(folder) && existsSync(folder) && statSync(folder).isDirectory()) {
          found.add(folder);
          for (const f of readdirSync(folder)) if (f.endsWith(".lvs")) visit(join(folder, f));
        }
        continue;
      }
      if (found.has(name)) continue;
      found.add(name);
      visit(name);
    }
  };
  visit(resolve(script));
  return [...found];
}

/// Runs the game's main with `args` in a new page of `context`, after writing `entries` into
/// its file system. Resolves to the exit code. `onPage(page)`, when given, is called once main
/// is started (a check that acts on the page while the run goes on; its promise is awaited with
/// the run's).
export async function runInPage(context, siteUrl, { entries, args, cwd, dataDir, out,
  query = "", onPage = null }) {
  const page = await context.newPage();
  let acting = null;
  try {
    await page.exposeFunction("lvOut", (stream, text) => out(stream, text));
    page.on("pageerror", (e) => out(2, `web-run: page error: ${e.message}`));
    await page.goto(`${siteUrl}/driver.html${query}`);
    await page.waitForFunction(() => window.lvRun.ready &&
      (!window.Module.lvDataDir || window.Module.lvStoreReady), null,
    { timeout: 120_000, polling: 50 });
    await page.evaluate(({ entries, cwd, repo }) => {
      const FS = window.Module.FS;
      FS.mkdirTree(repo);
      try { FS.symlink("/assets", repo + "/assets"); } catch (e) { /* already there */ }
      for (const [path, kind, data] of entries) {
        FS.mkdirTree(path.substring(0, path.lastIndexOf("/")) || "/");
        if (kind === "dir") FS.mkdirTree(path);
        else if (kind === "link") { try { FS.symlink(data, path); } catch (e) { /* there */ } }
        else FS.writeFile(path, Uint8Array.from(atob(data), (c) => c.charCodeAt(0)));
      }
      FS.mkdirTree(cwd);
      FS.chdir(cwd);
    }, { entries, cwd, repo });
    // main runs from a task of its own, so this call comes back at once.
    await page.evaluate((args) => { setTimeout(() => window.Module.callMain(args), 0); }, args);
    if (onPage) acting = onPage(page);
    await page.waitForFunction(() => window.lvRun.exited !== null, null,
      { timeout: 0, polling: 100 });
    if (acting) await acting;
    const code = await page.evaluate(() => window.lvRun.exited);
    if (dataDir) await copyBack(page, resolve(dataDir));
    // A kept store finishes its copy to IndexedDB before the page goes.
    await page.waitForFunction(() => !window.Module.lvPersistBusy || !window.Module.lvPersistBusy(),
      null, { timeout: 30_000, polling: 50 });
    return code;
  } finally {
    if (!page.isClosed()) await page.close();
  }
}

async function copyBack(page, dir) {
  const files = await page.evaluate((dir) => {
    const FS = window.Module.FS, found = [];
    const walk = (p) => {
      for (const name of FS.readdir(p)) {
        if (name === "." || name === "..") continue;
        const q = p + "/" + name, st = FS.lstat(q);
        if (FS.isDir(st.mode)) walk(q);
        else if (FS.isFile(st.mode)) {
          const b = FS.readFile(q);
          let s = "";
          for (let i = 0; i < b.length; i += 0x8000)
            s += String.fromCharCode.apply(null, b.subarray(i, i + 0x8000));
          found.push([q, btoa(s)]);
        }
      }
    };
    try { walk(dir); } catch (e) { /* the run made no data folder */ }
    return found;
  }, dir);
  for (const [path, data] of files) {
    mkdirSync(dirname(path), { recursive: true });
    writeFileSync(path, Buffer.from(data, "base64"));
  }
}

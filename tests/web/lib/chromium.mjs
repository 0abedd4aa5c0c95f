// Debian's Chromium, headless, with a new empty profile and nothing of its own on the network.
import { chromium } from "playwright-core";

export const chromiumPath = process.env.LV_CHROMIUM || "/usr/bin/chromium";

export const chromiumArgs = [
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

/// Launches the browser. Chromium's sandbox cannot run as root: Playwright then passes
/// --no-sandbox itself, and only then.
export async function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    args: [...chromiumArgs, ...extraArgs],
    chromiumSandbox: typeof process.getuid === "function" && process.getuid() !== 0,
  });
}

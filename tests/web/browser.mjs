// The browser the suite and the benchmark drive: the system's Chromium,
// headless, with WebGL 2 in software (SwiftShader), through playwright-core
// (which brings no browser of its own), and a server for the page.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import process from 'node:process';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

export async function launch() {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--autoplay-policy=document-user-activation-required'];
  // Chromium refuses its sandbox to root; playwright then adds --no-sandbox itself.
  return chromium.launch({
    executablePath: process.env.ZK_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    chromiumSandbox: process.getuid() !== 0,
    args,
  });
}

/// Serves `site` on a free port of 127.0.0.1; resolves to { url, stop }.
export function serve(site, serverScript) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [serverScript, site, '127.0.0.1', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    let text = '';
    child.stdout.on('data', (d) => {
      text += d;
      const m = text.match(/^(http:\/\/\S+)$/m);
      if (m) resolve({ url: m[1], stop: () => child.kill() });
    });
    child.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

/// The game's own view of itself (web_probe.cpp), or null before it runs.
export async function probe(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module.ccall || !Module.calledRun) return null;
    try { return JSON.parse(Module.ccall('zk_probe', 'string', [], [])); } catch (e) { return null; }
  });
}

/// Waits until `test(probe)` holds (or resolves true); fails after `seconds`.
export async function until(page, what, test, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  for (;;) {
    last = await probe(page);
    if (last && await test(last)) return last;  // (a test may be async)
    if (Date.now() > end) {
      if (!last) throw new Error(`${what}: not within ${seconds} s; the game is not running`);
      const game = last.game ? JSON.stringify({ ...last.game, board: undefined, pawns: undefined }) : 'none';
      const faults = page.zkFaults && page.zkFaults.length ? `\n  page faults: ${page.zkFaults.join('; ')}` : '';
      throw new Error(`${what}: not within ${seconds} s.${faults}\n  frames ${last.frames}, scenes ${last.scenes}, game ${game}` +
        `\n  buttons ${Object.keys(last.buttons)}\n  last lines of the game's log:\n  ${last.log.slice(-8).join('\n  ')}`);
    }
    await page.waitForTimeout(100);
  }
}

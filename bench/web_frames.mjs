// Frames the web game draws while the menu waits, in headless Chromium at a
// phone's size, beside a page that only clears a WebGL 2 canvas every frame
// and the game drawing every frame (?redraw=1), the three taking turns in the
// same minutes. For each: the frames the browser offered a second, the
// game's frames drawn a second, and the browser's CPU (all its processes) in
// % of one core. Prints one line per page and round.
//   node bench/web_frames.mjs SITE [ROUNDS]
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import { fileURLToPath } from 'node:url';

import { launch, serve } from '../tests/web/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const rounds = Number(process.argv[3] || 3);
const settle = 4000, measure = 10000;
const server = await serve(path.resolve(process.argv[2]), path.join(root, 'tools/web/serve.py'));
const browser = await launch();
const hz = 100;  // the kernel's clock ticks a second (CLK_TCK on Linux)

/// User + system ticks of every process under this one (the browser's).
function browserTicks() {
  const children = (pid) => {
    try {
      return fs.readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').split(' ').filter(Boolean).map(Number);
    } catch { return []; }
  };
  let ticks = 0;
  const todo = children(process.pid);
  while (todo.length) {
    const pid = todo.pop();
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(f[11]) + Number(f[12]);
    } catch { continue; }
    todo.push(...children(pid));
  }
  return ticks;
}

const clearPage = `<!doctype html><canvas id="c" width="780" height="1688" style="width:100vw;height:100vh"></canvas><script>
const gl = document.getElementById('c').getContext('webgl2');
function frame() { gl.clearColor(0.3, 0.4, 0.5, 1); gl.clear(gl.COLOR_BUFFER_BIT); requestAnimationFrame(frame); }
requestAnimationFrame(frame);
</script>`;

async function run(kind) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const game = kind !== 'clear';
  if (game) {
    await page.goto(server.url + (kind === 'every' ? '?redraw=1' : ''));
    await page.waitForFunction(() => window.Module && Module.zarnokFirstFrameAt, null, { timeout: 60000, polling: 50 });
  } else {
    await page.setContent(clearPage);
  }
  await page.waitForTimeout(settle);
  const counts = () => page.evaluate((isGame) => {
    const run = isGame ? Module.ccall('zk_frames', 'string', [], []).split(' ').map(Number) : [0, 0];
    return { offered: window.zkOffered || 0, run: run[0], drawn: run[1] };
  }, game);
  await page.evaluate(() => {
    window.zkOffered = 0;
    const count = () => { ++window.zkOffered; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  const a = await counts(), t0 = browserTicks(), s0 = Date.now();
  await page.waitForTimeout(measure);
  const b = await counts(), t1 = browserTicks(), s = (Date.now() - s0) / 1000;
  await context.close();
  const line = `${kind.padEnd(6)} offered ${((b.offered - a.offered) / s).toFixed(1)}/s  ` +
    (game ? `drawn ${((b.drawn - a.drawn) / s).toFixed(1)}/s of ${((b.run - a.run) / s).toFixed(1)}  ` : '') +
    `browser CPU ${((t1 - t0) / hz / s * 100).toFixed(0)} %`;
  console.log(line);
}

for (let r = 0; r < rounds; ++r)
  for (const kind of ['clear', 'game', 'every']) await run(kind);
await browser.close();
server.stop();

// Start to first frame of the web game in headless Chromium: from the
// navigation to the game's first drawn frame, on a first visit (nothing
// cached), at a phone's size. Prints the median of five loads in seconds.
// With a browser language of a script of its own (hi-IN), to the first frame
// in that language, its font fetched after the start.
//   node bench/web_first_frame.mjs SITE [LOCALE]
import path from 'node:path';
import process from 'node:process';
import { fileURLToPath } from 'node:url';

import { launch, serve } from '../tests/web/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const locale = process.argv[3];
const server = await serve(path.resolve(process.argv[2]), path.join(root, 'tools/web/serve.py'));
const browser = await launch();
const times = [];
for (let i = 0; i < 5; ++i) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true, locale: locale || 'en-US' });
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.Module && Module.zarnokFirstFrameAt, null, { timeout: 60000, polling: 20 });
  if (locale) {  // performance.now() counts from the navigation
    times.push(await page.waitForFunction(() => {
      const q = JSON.parse(Module.ccall('zk_probe', 'string', [], []));
      return q.text.language !== 'en' && performance.now() / 1000;
    }, null, { timeout: 60000, polling: 20 }).then((h) => h.jsonValue()));
  } else {
    times.push(await page.evaluate(() => Module.zarnokFirstFrameAt / 1000));
  }
  await context.close();
}
await browser.close();
server.stop();
times.sort((a, b) => a - b);
console.log(times[2].toFixed(2));

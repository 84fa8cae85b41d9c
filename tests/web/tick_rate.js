// Measures the browser build's tick rate in headless chromium: the ticks the
// page runs over 10 s of its own clock, against the 300 of a 33 ms tick
// (30.3 a second; within 2% is 294 to 306 per 10 s, the 303 of an exact
// 33 ms included). A measurement, not a test: it prints the figures and
// fails only when the page cannot be measured.
//
//   node tick_rate.js URL [SECONDS]
'use strict';
const { launchChromium, pollFor, watchProblems } = require('./chromium.js');

const [url, secondsArg] = process.argv.slice(2);
const seconds = Number(secondsArg || 10);

async function main() {
  const { browser, close } = await launchChromium();
  try {
    const page = await browser.newPage();
    watchProblems(browser, []);
    await page.setViewport({ width: 800, height: 600 });
    await page.goto(url + '?autoplay');
    await pollFor(60, 'the game running', () =>
      page.evaluate(() => !!(window.Module && Module.felohopState && Module.felohopState.ticks > 30)));
    // Counted inside the page, by its own clock, so that the driver's delays
    // do not count.
    const result = await page.evaluate((span) => new Promise((resolve) => {
      const ticks = Module.felohopState.ticks;
      const start = performance.now();
      setTimeout(() => resolve({ ticks: Module.felohopState.ticks - ticks,
                                 elapsed: (performance.now() - start) / 1000 }), span * 1000);
    }), seconds);
    const per10 = result.ticks * 10 / result.elapsed;
    console.log('tick_rate: ' + result.ticks + ' ticks in ' + result.elapsed.toFixed(2) + ' s: ' +
                per10.toFixed(1) + ' per 10 s, ' + ((per10 / 300 - 1) * 100).toFixed(2) +
                '% from 300 (a 33 ms tick makes 303)');
  } finally {
    await close();
  }
}

main().catch((error) => {
  console.error('tick_rate: ' + error.message);
  process.exit(1);
});

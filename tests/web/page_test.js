// The browser build's page in Debian's chromium, headless, as a player
// opens it: the title is on the canvas (the same picture as the native
// game's title, compared as the window checks compare theirs) and nothing
// went wrong on the way: no error in the console, no uncaught exception, no
// failed request.
//
//   node page_test.js URL TITLE_PICTURE SCREENSHOT_FOLDER
//
// puppeteer-core drives /usr/bin/chromium; NODE_PATH names its folder
// (scripts/web-deps.sh installs it). Every wait is a poll with a bound.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [url, titlePicture, shots] = process.argv.slice(2);
const screenChecks = path.join(__dirname, '..', 'screen_checks.sh');

// The closed network here refuses the browser's own connections (updates,
// sync, field trials): they are turned off, so that none fails in the log.
const chromiumArgs = [
  '--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run',
];

// shows_picture of ../screen_checks.sh: the screenshot, trimmed of its black
// border, looks like the picture.
function showsPicture(shot, picture) {
  try {
    execFileSync('bash', ['-c', '. "$0"; shows_picture "$1" "$2"', screenChecks, shot, picture]);
    return true;
  } catch (error) {
    return false;
  }
}

async function pollFor(seconds, what, check) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await check()) return;
    if (Date.now() > end) throw new Error('timed out after ' + seconds + ' s waiting for ' + what);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'felohop-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: chromiumArgs,
  });
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on('console', (message) => {
      const line = 'console.' + message.type() + ': ' + message.text();
      console.log(line);
      if (message.type() === 'error') problems.push(line);
    });
    page.on('pageerror', (error) => problems.push('uncaught: ' + error.message));
    page.on('requestfailed', (request) =>
      problems.push('request failed: ' + request.url() + ' ' + request.failure().errorText));
    page.on('response', (response) => {
      if (response.status() >= 400) problems.push('HTTP ' + response.status() + ': ' + response.url());
    });
    await page.setViewport({ width: 800, height: 600 });
    await page.goto(url, { waitUntil: 'load', timeout: 60000 });

    const shot = path.join(shots, 'web-title.png');
    await pollFor(60, 'the title on the canvas', async () => {
      await page.screenshot({ path: shot });
      return showsPicture(shot, titlePicture);
    });
    console.log('page_test: the title is on the canvas (' + shot + ')');
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (problems.length > 0) throw new Error('the page reported:\n  ' + problems.join('\n  '));
}

main().then(
  () => console.log('page_test: passed'),
  (error) => {
    console.error('page_test: ' + error.message);
    process.exit(1);
  },
);

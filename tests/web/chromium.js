// Debian's chromium, headless, for the browser build's page checks
// (page_test.js) and measurements (tick_rate.js): how it is started, the
// page's problems collected, and a bounded poll.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

// The closed network here refuses the browser's own connections (updates,
// sync, field trials): they are turned off, so that none fails in the log.
const chromiumArgs = [
  '--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run',
];

// A browser with a profile of its own, removed by close().
async function launchChromium() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'felohop-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: chromiumArgs,
  });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Adds what goes wrong in the page to `problems`: errors in the console,
// uncaught exceptions, failed requests. The console is echoed.
function watchProblems(page, problems) {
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
}

// Runs check() every 250 ms until it is true; fails naming `what` after `seconds`.
async function pollFor(seconds, what, check) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await check()) return;
    if (Date.now() > end) throw new Error('timed out after ' + seconds + ' s waiting for ' + what);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

module.exports = { launchChromium, pollFor, watchProblems };

// Debian's chromium, headless, driven through Debian's chromedriver for the
// browser build's page checks (page_test.js) and measurements
// (tick_rate.js): how it is started, a page's few operations, the page's
// problems collected, and a bounded poll. Only node's own modules: the
// WebDriver protocol is JSON over HTTP to chromedriver, and what WebDriver
// does not say (the viewport, touch, raw key and mouse events) goes to the
// DevTools protocol through chromedriver's goog/cdp/execute, as a browser
// driver library would send it.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');

// The closed network here refuses the browser's own connections (updates,
// sync, field trials): they are turned off, so that none fails in the log.
const chromiumArgs = [
  '--headless', '--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--window-size=800,600',
];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs check() every 250 ms until it is true; fails naming `what` after `seconds`.
async function pollFor(seconds, what, check) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await check()) return;
    if (Date.now() > end) throw new Error('timed out after ' + seconds + ' s waiting for ' + what);
    await sleep(250);
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// One WebDriver command: METHOD path [body] -> the answer's value; an
// error answer throws with WebDriver's own message.
function command(port, method, route, body) {
  const data = body === undefined ? null : Buffer.from(JSON.stringify(body));
  return new Promise((resolve, reject) => {
    const request = http.request(
      { host: '127.0.0.1', port, method, path: route,
        headers: data ? { 'Content-Type': 'application/json', 'Content-Length': data.length } : {} },
      (response) => {
        const chunks = [];
        response.on('data', (chunk) => chunks.push(chunk));
        response.on('end', () => {
          let answer;
          try {
            answer = JSON.parse(Buffer.concat(chunks).toString('utf8'));
          } catch (error) {
            reject(new Error(method + ' ' + route + ': HTTP ' + response.statusCode));
            return;
          }
          const value = answer.value;
          if (response.statusCode >= 400 || (value && value.error)) {
            reject(new Error(method + ' ' + route + ': ' + (value && value.error) + ': ' +
                             (value && value.message)));
          } else {
            resolve(value);
          }
        });
      });
    request.on('error', reject);
    if (data) request.write(data);
    request.end();
  });
}

// The names of the keys the checks press, as the DevTools protocol wants
// them (a key's `code` and its Windows key code, which pages still read).
const keys = {
  ArrowLeft: { key: 'ArrowLeft', code: 'ArrowLeft', windowsVirtualKeyCode: 37 },
  ArrowRight: { key: 'ArrowRight', code: 'ArrowRight', windowsVirtualKeyCode: 39 },
  Escape: { key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 },
};

// One tab of the browser. Every operation first makes its tab the session's
// current window (WebDriver has one at a time).
class Page {
  constructor(browser, handle) {
    this.browser = browser;
    this.handle = handle;
    this.mouse = { click: (x, y) => this.click(x, y) };
    this.keyboard = {
      down: (name) => this.key('keyDown', name),
      up: (name) => this.key('keyUp', name),
      press: async (name) => {
        await this.key('keyDown', name);
        await this.key('keyUp', name);
      },
    };
    this.touchscreen = {
      touchStart: (x, y) => this.touch('touchStart', [{ x, y }]),
      touchMove: (x, y) => this.touch('touchMove', [{ x, y }]),
      touchEnd: () => this.touch('touchEnd', []),
    };
  }

  async send(method, route, body) {
    await this.browser.select(this.handle);
    return this.browser.send(method, route, body);
  }

  cdp(cmd, params) {
    return this.send('POST', '/goog/cdp/execute', { cmd, params: params || {} });
  }

  // The page's size in CSS pixels, and touch events on.
  async setViewport({ width, height, hasTouch }) {
    await this.cdp('Emulation.setDeviceMetricsOverride',
                   { width, height, deviceScaleFactor: 1, mobile: false });
    if (hasTouch) await this.cdp('Emulation.setTouchEmulationEnabled', { enabled: true });
  }

  // Navigates and waits for the load event (WebDriver's normal page load).
  goto(address) {
    return this.send('POST', '/url', { url: address });
  }

  // fn runs in the page with `arg`; a promise it returns is waited for.
  evaluate(fn, arg) {
    return this.send('POST', '/execute/sync',
                     { script: 'return (' + fn.toString() + ').apply(null, arguments);',
                       args: arg === undefined ? [] : [arg] });
  }

  title() {
    return this.send('GET', '/title');
  }

  async screenshot({ path: file }) {
    fs.writeFileSync(file, Buffer.from(await this.send('GET', '/screenshot'), 'base64'));
  }

  // The bounding box of the element that `selector` finds, in CSS pixels.
  boundingBox(selector) {
    return this.evaluate((s) => {
      const box = document.querySelector(s).getBoundingClientRect();
      return { x: box.x, y: box.y, width: box.width, height: box.height };
    }, selector);
  }

  focus(selector) {
    return this.evaluate((s) => document.querySelector(s).focus(), selector);
  }

  // A left click: the pointer moved there, pressed and released.
  async click(x, y) {
    await this.cdp('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    for (const type of ['mousePressed', 'mouseReleased']) {
      await this.cdp('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
    }
  }

  key(type, name) {
    return this.cdp('Input.dispatchKeyEvent', { type, ...keys[name] });
  }

  touch(type, touchPoints) {
    return this.cdp('Input.dispatchTouchEvent', { type, touchPoints });
  }

  bringToFront() {
    return this.cdp('Page.bringToFront');
  }

  async close() {
    await this.browser.collectLog();
    await this.send('DELETE', '/window');
    this.browser.current = null;
  }
}

// chromedriver on a port of its own, one session of chromium with a profile
// of its own; close() ends both and removes the profile.
async function launchChromium() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'felohop-chromium-'));
  const port = await freePort();
  // A process group of its own, so that the browser it starts ends with it.
  const driver = spawn('/usr/bin/chromedriver', ['--port=' + port, '--allowed-ips=127.0.0.1'],
                       { stdio: ['ignore', 'ignore', 'inherit'], detached: true });
  let exited = null;
  driver.on('exit', (code, signal) => { exited = signal || code; });
  // However the checks end, the driver (and with it the browser) ends too: a
  // driver left running would hold the test's output open.
  const stop = () => {
    try {
      process.kill(-driver.pid, 'SIGKILL');
    } catch (error) {
      // already gone
    }
    fs.rmSync(profile, { recursive: true, force: true });
  };
  process.on('exit', stop);
  let session;
  try {
    await pollFor(30, 'chromedriver on port ' + port, async () => {
      if (exited !== null) throw new Error('chromedriver ended: ' + exited);
      try {
        return (await command(port, 'GET', '/status')).ready === true;
      } catch (error) {
        return false;
      }
    });
    session = await command(port, 'POST', '/session', {
      capabilities: { alwaysMatch: {
        browserName: 'chrome',
        pageLoadStrategy: 'normal',
        timeouts: { script: 120000, pageLoad: 60000 },
        'goog:chromeOptions': { binary: '/usr/bin/chromium',
                                args: [...chromiumArgs, '--user-data-dir=' + profile] },
        'goog:loggingPrefs': { browser: 'ALL' },
      } },
    });
  } catch (error) {
    stop();
    throw error;
  }
  const base = '/session/' + session.sessionId;

  const browser = {
    current: null,
    watchers: [],
    send: (method, route, body) => command(port, method, base + route, body),
    async select(handle) {
      if (browser.current === handle) return;
      await browser.send('POST', '/window', { handle });
      browser.current = handle;
    },
    // The first tab, then a new tab for each further call.
    async newPage() {
      let handle;
      if (!browser.opened) {
        browser.opened = true;
        handle = await browser.send('GET', '/window');
      } else {
        handle = (await browser.send('POST', '/window/new', { type: 'tab' })).handle;
      }
      return new Page(browser, handle);
    },
    // The browser's log since the last call, handed to watchProblems's lists.
    async collectLog() {
      const entries = await browser.send('POST', '/se/log', { type: 'browser' });
      for (const watch of browser.watchers) watch(entries);
    },
  };
  const close = async () => {
    try {
      await browser.collectLog().catch(() => {});
      await command(port, 'DELETE', base).catch(() => {});
    } finally {
      stop();
    }
  };
  return { browser, close };
}

// Adds what goes wrong in the browser to `problems`: errors in the console,
// uncaught exceptions and failed or refused requests, which chromium logs
// as SEVERE. Every entry is echoed. The log is read when a tab closes and
// when the browser does.
function watchProblems(browser, problems) {
  browser.watchers.push((entries) => {
    for (const entry of entries) {
      const line = 'console.' + entry.level.toLowerCase() + ': ' + entry.message;
      console.log(line);
      if (entry.level === 'SEVERE') problems.push(line);
    }
  });
}

module.exports = { launchChromium, pollFor, watchProblems };

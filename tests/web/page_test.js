// The browser build's page in Debian's chromium, headless, as a player
// opens it and plays:
//   1. the title is on the canvas (the same picture as the native game's
//      title, compared as the window checks compare theirs);
//   2. a click on the field starts a game and the sound, which the browser
//      holds until the player's first gesture;
//   3. a held arrow key walks the carriers, and a finger dragged on the
//      field walks them as far as it went, wherever it started (their
//      place read from the page's state, Module.felohopState);
//   4. the best score that the built-in player makes (?autoplay) is kept in
//      the browser's storage: it is there after a reload and in a new tab;
//   5. without the focus the game stands still, and goes on with it;
//   6. Esc ends the game and the page says so;
// and nothing went wrong on the way: no error in the console, no uncaught
// exception, no failed request. It also prints the ticks the page ran over
// a few seconds of play (scripts/web-tick-rate.sh measures them properly).
//
//   node page_test.js URL TITLE_PICTURE SCREENSHOT_FOLDER
//
// Debian's chromedriver drives /usr/bin/chromium (chromium.js). Every wait
// is a poll with a bound.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { launchChromium, pollFor, watchProblems } = require('./chromium.js');

const [url, titlePicture, shots] = process.argv.slice(2);
const screenChecks = path.join(__dirname, '..', 'screen_checks.sh');
const kPlay = 2;  // GameState in play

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

const gameState = (page) => page.evaluate(() => (window.Module && Module.felohopState) || null);

async function waitForState(page, seconds, what, check) {
  let state = null;
  try {
    await pollFor(seconds, what, async () => {
      state = await gameState(page);
      return state !== null && check(state);
    });
  } catch (error) {
    throw new Error(error.message + ' (the page\'s state: ' + JSON.stringify(state) + ')');
  }
  return state;
}

async function showPage(page, address) {
  await page.setViewport({ width: 800, height: 600, hasTouch: true });
  await page.goto(address);
  return page;
}

// The canvas's middle, in the page's pixels.
async function fieldCentre(page) {
  const box = await page.boundingBox('#canvas');
  return { x: box.x + box.width / 2, y: box.y + box.height / 2, scale: 640 / box.width };
}

async function titleAndClick(page) {
  const shot = path.join(shots, 'web-title.png');
  await pollFor(60, 'the title on the canvas', async () => {
    await page.screenshot({ path: shot });
    return showsPicture(shot, titlePicture);
  });
  console.log('page_test: the title is on the canvas (' + shot + ')');
  // The browser holds the sound until the player's first gesture.
  const before = await page.evaluate(() =>
    (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  if (before === 'running') throw new Error('the sound context ran before any click');
  console.log('page_test: before the click the sound context is ' + before);

  const centre = await fieldCentre(page);
  await page.mouse.click(centre.x, centre.y);
  const state = await waitForState(page, 20, 'a game after the click', (s) => s.gameState === kPlay);
  console.log('page_test: the click started a game (carriers at ' + state.carrierX + ')');
  await pollFor(10, 'the sound context running', () =>
    page.evaluate(() => !!(Module.SDL2 && Module.SDL2.audioContext &&
                           Module.SDL2.audioContext.state === 'running')));
  console.log('page_test: the click started the sound context');
}

// A finger dragged 150 of the page's pixels to the right, starting wherever
// it does: the carriers walk as far in the field's pixels. True when they
// did; false when the round was reset under the finger (the cat fell) or
// they walked otherwise.
async function dragWalks(page, centre) {
  const before = (await gameState(page)).carrierX;
  const expected = before + 150 * centre.scale;
  await page.touchscreen.touchStart(centre.x - 200, centre.y + 100);
  for (let step = 1; step <= 10; ++step) {
    await page.touchscreen.touchMove(centre.x - 200 + 15 * step, centre.y + 100);
  }
  await page.touchscreen.touchEnd();
  try {
    const state = await waitForState(page, 5, 'the drag', (s) => s.carrierX >= expected - 2);
    console.log('page_test: a finger drag walked the carriers from ' + before + ' to ' +
                state.carrierX);
    return Math.abs(state.carrierX - expected) <= 2;
  } catch (error) {
    console.log('page_test: ' + error.message);
    return false;
  }
}

async function keyAndTouch(page) {
  // The carriers take their place once the stage has begun.
  const start = await waitForState(page, 20, 'the carriers on the field', (s) => s.carrierX >= 0);
  const ticksBefore = start.ticks;
  const timeBefore = Date.now();

  await page.keyboard.down('ArrowLeft');
  const left = await waitForState(page, 20, 'the carriers walking left on a held key',
                                  (s) => s.carrierX <= start.carrierX - 40);
  await page.keyboard.up('ArrowLeft');
  console.log('page_test: a held key walked the carriers from ' + start.carrierX + ' to ' +
              left.carrierX);

  // The cat may fall meanwhile, which puts the carriers back: a few tries.
  const centre = await fieldCentre(page);
  let walked = false;
  for (let attempt = 0; attempt < 3 && !walked; ++attempt) walked = await dragWalks(page, centre);
  if (!walked) throw new Error('three finger drags did not walk the carriers as far as they went');
  const now = await gameState(page);
  const seconds = (Date.now() - timeBefore) / 1000;
  console.log('page_test: ' + (now.ticks - ticksBefore) + ' ticks in ' + seconds.toFixed(1) +
              ' s of play (' + ((now.ticks - ticksBefore) / seconds).toFixed(1) + ' a second)');
}

// A page that loses the focus pauses the game as its window does: no tick
// runs and the title ends in " [Pause]"; with the focus back it goes on.
async function pausesWithoutTheFocus(page) {
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
  await pollFor(10, 'the caption of a paused game', async () =>
    (await page.title()) === 'felohop [Pause]');
  const paused = (await gameState(page)).ticks;
  // 30 of the browser's animation frames, each one a turn of the game's loop
  // (a running game ticks at every second one).
  await page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const frame = () => (++frames >= 30 ? resolve() : requestAnimationFrame(frame));
    requestAnimationFrame(frame);
  }));
  const later = (await gameState(page)).ticks;
  if (later !== paused) throw new Error(later - paused + ' ticks ran while the page had no focus');
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
  await waitForState(page, 10, 'ticks with the focus back', (s) => s.ticks > paused);
  if ((await page.title()) !== 'felohop') throw new Error('the caption stayed ' + await page.title());
  console.log('page_test: without the focus the game stood still, and went on with it');
}

// The built-in player scores; the page writes the best score when it
// changes and keeps it in the browser's storage.
async function bestScoreKept(browser, page) {
  await page.goto(url + '?autoplay&seed=2024');
  // Kept once a synchronisation of the storage after a change has ended.
  let best = 0;
  await pollFor(90, 'a best score from the built-in player kept in the browser\'s storage',
                async () => {
                  best = await page.evaluate(() => Module.felohopKeptHiScore || 0);
                  return best > 0;
                });
  console.log('page_test: the built-in player made a best score of ' + best + ', kept');

  await page.goto(url);
  const reloaded = await waitForState(page, 60, 'the page after a reload', (s) => s.slot >= 1);
  if (reloaded.hiScore < best) {
    throw new Error('after a reload the best score is ' + reloaded.hiScore + ', not ' + best);
  }
  console.log('page_test: after a reload the best score is ' + reloaded.hiScore);
  // The new tab opens before the old one closes: a browser without a tab ends.
  const tab = await browser.newPage();
  await page.close();
  await showPage(tab, url);
  const opened = await waitForState(tab, 60, 'the page in a new tab', (s) => s.slot >= 1);
  if (opened.hiScore !== reloaded.hiScore) {
    throw new Error('in a new tab the best score is ' + opened.hiScore + ', not ' +
                    reloaded.hiScore);
  }
  console.log('page_test: the tab closed and opened again, the best score is ' + opened.hiScore);

  // Esc ends the game, as in its window; the page says so. A page without
  // the focus gets no keys: the tab comes to the front first (a new tab
  // may open behind).
  await tab.bringToFront();
  await tab.focus('#canvas');
  await tab.keyboard.press('Escape');
  await pollFor(20, 'the page saying that the game ended', () =>
    tab.evaluate(() => document.getElementById('status').textContent.includes('ended')));
  console.log('page_test: Esc ended the game');
  await tab.close();
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const { browser, close } = await launchChromium();
  const problems = [];
  try {
    watchProblems(browser, problems);
    const page = await showPage(await browser.newPage(), url);
    await titleAndClick(page);
    await keyAndTouch(page);
    await pausesWithoutTheFocus(page);
    await page.screenshot({ path: path.join(shots, 'web-play.png') });
    await bestScoreKept(browser, page);
  } finally {
    await close();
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

// The web build played in Debian's headless chromium as a phone: from the splash through the hub
// into every game by touch, each game's bot in the page, a reload in the same profile that must
// bring the level and the coins back, and a screenshot of every scene. Any console error,
// uncaught exception, WebGL error, failed request or lost save fails it with one line.
//
//   node browser-test.mjs SITE_FOLDER SCREENS_FOLDER [--figures FILE.json] [--turned-hub]
//
// --turned-hub also checks that the hub, entered with the phone turned and then turned upright,
// is laid out as the upright hub; off until the hub lays itself out again when the screen turns.

import { spawn } from 'node:child_process';
import { accessSync, constants, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve, dirname, delimiter } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const PHONE_TURNED = { ...PHONE, width: 844, height: 390, isLandscape: true };
const SCENE = { startup: 0, hub: 1, bakiak: 2, shop: 3, balapKarung: 4, jarumBotol: 5, tebakIlmu: 6 };
// The game's first drawn frame, said once by the window.
const FIRST_FRAME_LINE = /^window: first frame on screen/;
// What the bots print at a level's, a race's and a quiz's end.
const BAKIAK_WON = /^bakiak level (\d+): won/;
const BALAP_WON = /^balapkarung level (\d+): won/;
const QUIZ_DONE = /^tebakilmu quiz (\d+): (\d+) of 20 right/;
const MATCH_DONE = /^jarumbotol match (\d+): (won|lost)/;
// Chromium reports WebGL's errors as console warnings of its own.
const WEBGL_ERROR = /WebGL|GL_INVALID|GL ERROR|CONTEXT_LOST/i;
const TURN_THE_PHONE = /putar/i;

class TestFailure extends Error {}

// Where a failing step leaves a picture of what the page showed.
let screensFolder = '.';

function fail(message) {
  throw new TestFailure(message);
}

function parseArguments(argv) {
  const positional = [];
  const options = { figures: null, turnedHub: false };
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--figures') options.figures = argv[++i];
    else if (argv[i] === '--turned-hub') options.turnedHub = true;
    else positional.push(argv[i]);
  }
  if (positional.length !== 2) {
    console.error('usage: node browser-test.mjs SITE_FOLDER SCREENS_FOLDER [--figures FILE.json] [--turned-hub]');
    process.exit(2);
  }
  return { site: resolve(positional[0]), screens: resolve(positional[1]), ...options };
}

function findChromium() {
  const named = process.env.CHROMIUM;
  if (named) return named;
  for (const folder of (process.env.PATH || '').split(delimiter)) {
    const candidate = join(folder, 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {}
  }
  fail('no chromium on PATH (install Debian\'s chromium, or set CHROMIUM to the browser)');
}

// The project's own server, on a free port of 127.0.0.1: the test checks the MIME types a
// person's browser would get.
function startServer(site) {
  return new Promise((resolvePort, reject) => {
    const server = spawn('python3', [join(here, '..', 'serve.py'), site, '--quiet'],
                         { stdio: ['ignore', 'pipe', 'pipe'] });
    let said = '';
    const onData = (chunk) => {
      said += chunk;
      const match = said.match(/at http:\/\/127\.0\.0\.1:(\d+)\//);
      if (match) resolvePort({ server, base: `http://127.0.0.1:${match[1]}/` });
    };
    server.stdout.on('data', onData);
    server.stderr.on('data', (chunk) => { said += chunk; });
    server.on('exit', (code) => reject(new TestFailure(`the page server ended (${code}): ${said.trim()}`)));
  });
}

function browserArguments() {
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--no-first-run',
    '--disable-sync', '--disable-default-apps', '--no-default-browser-check',
    // A tab the test is not looking at keeps its animation frames.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

async function launch(chromium, profile) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: browserArguments(),
    protocolTimeout: 120_000,
  });
}

// Runs in the page before its own script: the time of every console line, and the main loop's
// own time per animation frame: the whole callback, and the part before its first WebGL call,
// which is the engine's frame (input, physics, the games' updates) without the drawing. The
// browser draws after the callback returns, so neither holds SwiftShader's own work.
function instrumentPage() {
  window.__tavoro = { lines: [], frames: [] };
  for (const level of ['log', 'info', 'warn', 'error']) {
    const call = console[level].bind(console);
    console[level] = (...args) => {
      window.__tavoro.lines.push([performance.now(), args.map(String).join(' ')]);
      call(...args);
    };
  }
  let firstCall = null;
  let inFrame = false;
  for (const context of [window.WebGL2RenderingContext, window.WebGLRenderingContext]) {
    if (!context) continue;
    for (const name of Object.getOwnPropertyNames(context.prototype)) {
      const descriptor = Object.getOwnPropertyDescriptor(context.prototype, name);
      if (name === 'constructor' || typeof descriptor.value !== 'function') continue;
      const original = descriptor.value;
      context.prototype[name] = function (...args) {
        if (inFrame && firstCall === null) firstCall = performance.now();
        return original.apply(this, args);
      };
    }
  }
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    firstCall = null;
    inFrame = true;
    try {
      callback(time);
    } finally {
      inFrame = false;
      const end = performance.now();
      const record = window.__tavoro;
      if (record.frames.length < 200_000) {
        record.frames.push([start, end - start, (firstCall ?? end) - start]);
      }
    }
  });
}

// One open page, with everything it said.
class GamePage {
  constructor(page, base, name) {
    this.page = page;
    this.base = base;
    this.name = name;
    this.lines = [];
    this.problems = [];
    page.on('console', (message) => this.#onConsole(message));
    page.on('pageerror', (error) => this.problems.push(`${name}: uncaught exception: ${firstLine(error.message)}`));
    page.on('requestfailed', (request) => {
      this.problems.push(`${name}: request failed: ${request.url()} (${request.failure()?.errorText})`);
    });
    page.on('response', (response) => {
      // The browser asks for an icon of its own accord; the page names none.
      if (response.status() >= 400 && !response.url().endsWith('/favicon.ico')) this.problems.push(`${name}: ${response.status()} for ${response.url()}`);
    });
  }

  static async open(browser, base, name, viewport = PHONE) {
    const page = await browser.newPage();
    await page.emulate({ viewport, userAgent: await browser.userAgent() });
    await page.evaluateOnNewDocument(instrumentPage);
    return new GamePage(page, base, name);
  }

  #onConsole(message) {
    const text = message.text();
    this.lines.push(text);
    const url = message.location()?.url || '';
    if (url.endsWith('/favicon.ico')) return;
    if (message.type() === 'error' || message.type() === 'assert') {
      this.problems.push(`${this.name}: console error: ${firstLine(text)}`);
    } else if (WEBGL_ERROR.test(text) && message.type() === 'warn') {
      this.problems.push(`${this.name}: WebGL error: ${firstLine(text)}`);
    }
  }

  async go(query = '') {
    const response = await this.page.goto(this.base + 'index.html' + query, { waitUntil: 'load', timeout: 60_000 });
    if (!response || !response.ok()) fail(`${this.name}: the page did not load (${response ? response.status() : 'no response'})`);
    this.lines = [];
    await this.waitForLine(FIRST_FRAME_LINE, 90_000, 'its first frame');
  }

  async reload() {
    const response = await this.page.reload({ waitUntil: 'load', timeout: 60_000 });
    if (!response || !response.ok()) fail(`${this.name}: the page did not load again after a reload`);
    this.lines = [];
    await this.waitForLine(FIRST_FRAME_LINE, 90_000, 'its first frame after the reload');
  }

  // The first line since the last navigation that matches, waiting up to timeout.
  async waitForLine(pattern, timeout, what) {
    const deadline = Date.now() + timeout;
    for (;;) {
      this.checkProblems();
      const found = this.lines.find((line) => pattern.test(line));
      if (found) return found.match(pattern);
      if (Date.now() > deadline) fail(`${this.name}: no ${what} within ${timeout / 1000} s`);
      await sleep(100);
    }
  }

  checkProblems() {
    if (this.problems.length) fail(this.problems[0]);
  }

  async probe(name) {
    return this.page.evaluate((asked) => (window.tavoroProbe ? window.tavoroProbe(asked) : null), name);
  }

  async waitForScene(scene, timeout = 30_000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      this.checkProblems();
      const state = await this.probe('');
      if (state && state.scene === scene) return;
      if (Date.now() > deadline) {
        await this.page.screenshot({ path: join(screensFolder, `failed-${this.name}.png`) });
        fail(`${this.name}: scene ${scene} did not open within ${timeout / 1000} s (on ${state ? state.sceneName : 'nothing'})`);
      }
      await sleep(100);
    }
  }

  // The named element's centre in the page's CSS pixels: the game's screen pixels count from
  // the bottom-left corner of the canvas.
  async centreOf(name, timeout = 10_000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const state = await this.probe(name);
      const element = state && state.element;
      if (element && element.width > 0) {
        const canvas = await this.page.evaluate(() => {
          const rect = document.querySelector('canvas').getBoundingClientRect();
          return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
        });
        const fx = (element.x + element.width / 2) / state.screen.width;
        const fy = (element.y + element.height / 2) / state.screen.height;
        return { x: canvas.left + fx * canvas.width, y: canvas.top + (1 - fy) * canvas.height };
      }
      if (Date.now() > deadline) {
        await this.page.screenshot({ path: join(screensFolder, `failed-${this.name}.png`) });
        fail(`${this.name}: no "${name}" on the screen (scene ${state ? state.sceneName : '?'})`);
      }
      await sleep(100);
    }
  }

  async tap(name) {
    const point = await this.centreOf(name);
    await this.page.touchscreen.tap(point.x, point.y);
  }

  async text(name) {
    const state = await this.probe(name);
    if (!state || !state.element || state.element.text === undefined) fail(`${this.name}: no text in "${name}"`);
    return state.element.text;
  }

  async screenshot(folder, file) {
    const path = join(folder, file);
    await this.page.screenshot({ path });
    return path;
  }

  async timing() {
    return this.page.evaluate(() => ({ lines: window.__tavoro.lines, frames: window.__tavoro.frames }));
  }
}

function firstLine(text) {
  return String(text).split('\n')[0].slice(0, 300);
}

function sleep(ms) {
  return new Promise((done) => setTimeout(done, ms));
}

function percentile(values, p) {
  if (!values.length) return null;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

// A frame is more than the page's background when over a hundredth of its pixels differ from
// its most common colour: a black or empty canvas fails.
async function checkDrawn(page, what) {
  const shot = await page.page.screenshot({ encoding: 'base64', type: 'png' });
  const verdict = await page.page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    let bright = 0;
    for (let i = 0; i < pixels.length; i += 4 * 16) {
      const key = (pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4);
      counts.set(key, (counts.get(key) || 0) + 1);
      if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 60) ++bright;
    }
    const samples = pixels.length / (4 * 16);
    const common = Math.max(...counts.values());
    return { varied: (samples - common) / samples, bright: bright / samples };
  }, shot);
  if (verdict.bright < 0.05) fail(`${what}: the screen is black`);
  if (verdict.varied < 0.01) fail(`${what}: the screen is one colour`);
}

async function shoot(page, screens, file, what) {
  await sleep(500);
  await checkDrawn(page, what);
  await page.screenshot(screens, file);
}

// A game's start screen has its own "Beranda"; during play it is on the pause panel.
async function backToHub(page) {
  const home = await page.probe('HomeButton');
  if (home && home.element && home.element.width > 0) {
    await page.tap('HomeButton');
  } else {
    await page.tap('PauseButton');
    await page.tap('PauseHomeButton');
  }
  await page.waitForScene(SCENE.hub);
}

// From the splash through the hub into every game and the shop, by touch, as a phone.
async function tourByTouch(browser, base, screens, figures) {
  const page = await GamePage.open(browser, base, 'tour');
  await page.go();
  const { lines } = await page.timing();
  const firstFrame = lines.find(([, line]) => FIRST_FRAME_LINE.test(line));
  figures.firstFrameMs = firstFrame ? firstFrame[0] : null;
  await shoot(page, screens, '01-splash.png', 'the splash');
  await page.page.touchscreen.tap(PHONE.width / 2, PHONE.height / 2);
  await page.waitForScene(SCENE.hub);
  await sleep(1000);
  await shoot(page, screens, '02-hub.png', 'the hub');
  figures.uprightHub = await cardRects(page);

  await page.tap('BakiakButton');
  await page.waitForScene(SCENE.bakiak);
  await shoot(page, screens, '03-bakiak.png', 'Bakiak');
  await backToHub(page);

  await page.tap('BalapKarungButton');
  await page.waitForScene(SCENE.balapKarung);
  await shoot(page, screens, '04-balapkarung.png', 'Balap Karung');
  await backToHub(page);

  await page.tap('TebakIlmuButton');
  await page.waitForScene(SCENE.tebakIlmu);
  await shoot(page, screens, '05-tebakkata.png', 'Tebak Kata');
  await backToHub(page);

  await page.tap('ShopButton');
  await page.waitForScene(SCENE.shop);
  await shoot(page, screens, '06-shop.png', 'the shop');
  page.checkProblems();
  await page.page.close();
}

// Paku Botol is played with the phone turned: upright, the page asks for that, and the hub the
// player comes back to is upright again once the phone is.
async function turnThePhone(browser, base, screens, uprightHub, checkHub) {
  const page = await GamePage.open(browser, base, 'turned');
  await page.go(`?scene=${SCENE.hub}`);
  await page.tap('JarumBotolButton');
  await page.waitForScene(SCENE.jarumBotol);
  await sleep(500);
  if (!TURN_THE_PHONE.test(await visibleText(page))) fail('Paku Botol upright: no message to turn the phone');
  await page.screenshot(screens, '07-pakubotol-upright.png');
  await page.page.setViewport(PHONE_TURNED);
  await sleep(1000);
  if (TURN_THE_PHONE.test(await visibleText(page))) fail('Paku Botol turned: the message to turn the phone stays');
  await shoot(page, screens, '08-pakubotol.png', 'Paku Botol turned');
  await backToHub(page);
  await page.page.setViewport(PHONE);
  await sleep(1000);
  await shoot(page, screens, '09-hub-turned-back.png', 'the hub after Paku Botol');
  if (checkHub) {
    const turnedBack = await cardRects(page);
    for (const [card, rect] of Object.entries(uprightHub)) {
      const now = turnedBack[card];
      const same = now && ['x', 'y', 'width', 'height'].every((k) => Math.abs(now[k] - rect[k]) < 1);
      if (!same) fail(`the hub after Paku Botol, phone upright again: ${card} is not where the upright hub has it (${describe(now)} against ${describe(rect)})`);
    }
    await page.tap('TebakIlmuButton');
    await page.waitForScene(SCENE.tebakIlmu);
  }
  page.checkProblems();
  await page.page.close();
}

const CARDS = ['BakiakButton', 'BalapKarungButton', 'JarumBotolButton', 'TebakIlmuButton'];

async function cardRects(page) {
  const rects = {};
  for (const card of CARDS) {
    const state = await page.probe(card);
    rects[card] = state && state.element;
  }
  return rects;
}

function describe(rect) {
  return rect ? `${Math.round(rect.x)},${Math.round(rect.y)} ${Math.round(rect.width)}x${Math.round(rect.height)}` : 'none';
}

// The page's text a person sees: hidden notes are left out.
async function visibleText(page) {
  return page.page.evaluate(() => [...document.body.querySelectorAll('*')]
    .filter((e) => e.offsetParent !== null || getComputedStyle(e).position === 'fixed' && getComputedStyle(e).display !== 'none')
    .map((e) => e.innerText || '').join('\n'));
}

function frameFigures(frames) {
  // The first second holds the start-up: the settled frames are what a player feels.
  const settled = frames.slice(60);
  const whole = settled.map(([, total]) => total);
  const engine = settled.map(([, , beforeDrawing]) => beforeDrawing);
  const mean = (values) => values.reduce((a, b) => a + b, 0) / Math.max(values.length, 1);
  const span = settled.length > 1 ? (settled[settled.length - 1][0] - settled[0][0]) / 1000 : 0;
  return {
    frames: settled.length,
    framesPerSecond: span > 0 ? round((settled.length - 1) / span) : null,
    engineMeanMs: round(mean(engine)),
    engineMedianMs: round(percentile(engine, 0.5)),
    engineP95Ms: round(percentile(engine, 0.95)),
    wholeMeanMs: round(mean(whole)),
    wholeMedianMs: round(percentile(whole, 0.5)),
    wholeP95Ms: round(percentile(whole, 0.95)),
  };
}

function round(value) {
  return value === null ? null : Math.round(value * 1000) / 1000;
}

// A game under its bot until the bot's line says the level is won; the frames' time too. The
// seed is fixed, so the bot plays the same run every time.
async function playUnderBot(page, scene, seconds, pattern, what, screens, file) {
  await page.go(`?scene=${scene}&autoplay=1&seed=1&seconds=${seconds}`);
  const match = await page.waitForLine(pattern, seconds * 1000 + 60_000, what);
  await shoot(page, screens, file, what);
  const { frames } = await page.timing();
  // The bot plays on until the page is left: the last level it won is the one the store holds.
  const last = Math.max(...page.lines.map((line) => line.match(pattern)).filter(Boolean).map((m) => Number(m[1])));
  return { match, last, frames: frameFigures(frames) };
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  for (const file of ['index.html', 'tavoro.js', 'tavoro.wasm', 'tavoro.data']) {
    if (!existsSync(join(options.site, file))) fail(`${options.site}/${file} is missing: build it with \`make web\``);
  }
  mkdirSync(options.screens, { recursive: true });
  screensFolder = options.screens;
  const chromium = findChromium();
  const profile = mkdtempSync(join(dirname(options.screens), 'browser-profile-'));
  const { server, base } = await startServer(options.site);
  const figures = { sizes: siteSizes(options.site), frame: {} };
  let browser = null;
  try {
    browser = await launch(chromium, profile);
    await tourByTouch(browser, base, options.screens, figures);

    const bots = await GamePage.open(browser, base, 'bots');
    const bakiak = await playUnderBot(bots, SCENE.bakiak, 40, BAKIAK_WON, 'Bakiak level won by the bot', options.screens, '10-bakiak-bot.png');
    figures.frame.bakiak = bakiak.frames;
    const balap = await playUnderBot(bots, SCENE.balapKarung, 40, BALAP_WON, 'Balap Karung level won by the bot', options.screens, '11-balapkarung-bot.png');
    figures.frame.balapKarung = balap.frames;
    const quiz = await playUnderBot(bots, SCENE.tebakIlmu, 150, QUIZ_DONE, 'quiz answered by the bot', options.screens, '12-tebakkata-bot.png');
    figures.frame.tebakIlmu = quiz.frames;
    await bots.page.setViewport(PHONE_TURNED);
    const paku = await playUnderBot(bots, SCENE.jarumBotol, 60, MATCH_DONE, 'Paku Botol match played by the bot', options.screens, '13-pakubotol-bot.png');
    figures.frame.jarumBotol = paku.frames;
    await bots.page.setViewport(PHONE);

    // What the store holds now, read in the hub, then again after the browser is closed and
    // opened on the same profile.
    await bots.go(`?scene=${SCENE.hub}`);
    const coins = await bots.text('Coins');
    if (!(Number(coins) > 0)) fail(`the hub shows ${coins} coins after the bots' wins`);
    await bots.go(`?scene=${SCENE.bakiak}`);
    const level = await bots.text('LevelLabel');
    const expectedLevel = String(bakiak.last + 1);
    if (level !== expectedLevel) fail(`Bakiak shows level ${level} after level ${bakiak.last} was won`);
    bots.checkProblems();
    await browser.close();

    browser = await launch(chromium, profile);
    const again = await GamePage.open(browser, base, 'reopened');
    await again.go(`?scene=${SCENE.bakiak}`);
    const levelAgain = await again.text('LevelLabel');
    if (levelAgain !== expectedLevel) fail(`save lost: Bakiak starts at level ${levelAgain} after the browser was reopened, not ${expectedLevel}`);
    await shoot(again, options.screens, '14-bakiak-reopened.png', 'Bakiak after the browser was reopened');
    await again.reload();
    const levelReloaded = await again.text('LevelLabel');
    if (levelReloaded !== expectedLevel) fail(`save lost: Bakiak starts at level ${levelReloaded} after a reload, not ${expectedLevel}`);
    await again.go(`?scene=${SCENE.hub}`);
    const coinsAgain = await again.text('Coins');
    if (coinsAgain !== coins) fail(`save lost: the hub shows ${coinsAgain} coins after the reload, not ${coins}`);
    again.checkProblems();

    again.checkProblems();
    await again.page.close();
    await turnThePhone(browser, base, options.screens, figures.uprightHub, options.turnedHub);
    delete figures.uprightHub;

    console.log(`browser test: passed (Bakiak level ${bakiak.match[1]} and Balap Karung level ${balap.match[1]} won, ` +
                `quiz ${quiz.match[2]} of 20, level ${expectedLevel} and ${coins} coins kept; screenshots in ${options.screens})`);
  } finally {
    // What was measured before a failure is kept too.
    if (options.figures) writeFileSync(options.figures, JSON.stringify(figures, null, 2) + '\n');
    if (browser) await browser.close().catch(() => {});
    server.kill();
    rmSync(profile, { recursive: true, force: true });
  }
}

function siteSizes(site) {
  const sizes = {};
  for (const file of ['tavoro.wasm', 'tavoro.data', 'tavoro.js']) {
    const bytes = readFileSync(join(site, file));
    sizes[file] = { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  }
  return sizes;
}

main().catch((error) => {
  const message = error instanceof TestFailure ? error.message : `the test itself broke: ${firstLine(error.stack || error)}`;
  console.error(`browser test: FAILED: ${message}`);
  process.exit(1);
});

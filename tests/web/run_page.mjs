// Opens a page of a built folder in Debian's chromium, headless with software WebGL 2, in a phone's
// viewport (390 x 844 CSS pixels at device pixel ratio 3, touch), and prints its console, one line a
// message, as "console.TYPE: TEXT", until a line matches --until; then takes the screenshot asked for
// and prints the colour of the pixels asked for in it, "pixel X,Y: R G B A" (device pixels). The folder
// is served on 127.0.0.1 at a port of the system's choosing, from one origin; with --proxy, every
// POST to it goes on to that server (a card server), so that the page and the card files share the
// origin as they do when the card server serves the page itself. With --origin instead of --root the
// page comes from a server that runs already (tarot-card-server --web-root).
//
// usage: node tests/web/run_page.mjs --root DIR | --origin URL --page FILE[?QUERY] --until REGEX [--timeout SECONDS]
//        [--screenshot PNG] [--pixel X,Y]... [--proxy http://HOST:PORT] [--linger SECONDS]
//        [--allow-failed REGEX]
// --linger keeps printing the console that long after the line matched; --allow-failed names the
// addresses whose failed requests and HTTP errors the run expects.
// Exits 0 when a line matched; 1 on a time-out, an uncaught error in the page or a failed request.
// CHROMIUM overrides the browser's path (/usr/bin/chromium).
import { createServer, request as httpRequest } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png', '.ttf': 'font/ttf', '.ogg': 'audio/ogg', '.webm': 'video/webm',
};

function parseArguments(argv) {
  const options = { timeout: 60, pixel: [], linger: 0 };
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '');
    const names = ['root', 'origin', 'page', 'until', 'timeout', 'screenshot', 'pixel', 'proxy', 'linger', 'allow-failed'];
    if (!names.includes(name) || argv[i + 1] === undefined) {
      throw new Error(`run_page: unknown or incomplete option ${argv[i]}`);
    }
    if (name === 'pixel') options.pixel.push(argv[i + 1].split(',').map(Number));
    else options[name] = argv[i + 1];
  }
  if (!(options.root || options.origin) || !options.page || !options.until)
    throw new Error('run_page: --root or --origin, --page and --until are needed');
  return options;
}

// Hands a request on to the server at PROXY and its answer back, as it comes.
function forward(request, response, proxy) {
  const target = new URL(request.url, proxy);
  const onward = httpRequest(target, { method: request.method, headers: { ...request.headers, host: target.host } },
                             (answer) => {
                               response.writeHead(answer.statusCode, answer.headers);
                               answer.pipe(response);
                             });
  onward.on('error', (error) => {
    response.writeHead(502, { 'Content-Type': 'text/plain' });
    response.end(`proxy: ${error.message}\n`);
  });
  request.pipe(onward);
}

// Serves the files of ROOT, and POSTs from PROXY when given; resolves with the server once it listens.
function serve(root, proxy) {
  const server = createServer(async (request, response) => {
    if (proxy && request.method === 'POST') return forward(request, response, proxy);
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://localhost').pathname));
    try {
      const body = await readFile(join(root, path));
      response.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end(`not found: ${path}\n`);
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The colour of a pixel of a PNG screenshot, decoded by the browser.
function pixelOf(page, png, x, y) {
  return page.evaluate(async (png, x, y) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(x, y, 1, 1).data);
  }, png, x, y);
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const until = new RegExp(options.until);
  const server = options.origin ? null : await serve(options.root, options.proxy);
  const url = `${options.origin ?? `http://127.0.0.1:${server.address().port}`}/${options.page}`;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
  let failure = null;
  try {
    const page = await browser.newPage();
    // isMobile stays false: with it the page's target closes at the first screenshot of a WebGL canvas.
    await page.emulate({
      viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: false, hasTouch: true },
      userAgent: await browser.userAgent(),
    });
    let timer;
    const matched = new Promise((resolve, reject) => {
      page.on('console', (message) => {
        const text = message.text();
        console.log(`console.${message.type()}: ${text}`);
        if (until.test(text)) resolve();
      });
      page.on('pageerror', (error) => reject(new Error(`uncaught error in the page: ${error.message}`)));
      const expected = (url) => options['allow-failed'] !== undefined && new RegExp(options['allow-failed']).test(url);
      page.on('requestfailed', (request) => {
        if (!expected(request.url())) reject(new Error(`request failed: ${request.url()}`));
      });
      page.on('response', (response) => {
        if (response.status() >= 400 && !expected(response.url()))
          reject(new Error(`HTTP ${response.status()} for ${response.url()}`));
      });
      timer = setTimeout(() => reject(new Error(`no console line matched /${options.until}/ in ${options.timeout} s`)),
                         Number(options.timeout) * 1000);
    });
    matched.catch(() => {});  // handled below, once the page has loaded
    await page.goto(url);
    await matched.finally(() => clearTimeout(timer));
    await new Promise((resolve) => setTimeout(resolve, Number(options.linger) * 1000));
    if (options.screenshot || options.pixel.length) {
      const png = await page.screenshot({ path: options.screenshot, encoding: 'base64' });
      for (const [x, y] of options.pixel) console.log(`pixel ${x},${y}: ${(await pixelOf(page, png, x, y)).join(' ')}`);
    }
  } catch (error) {
    failure = error;
  } finally {
    await browser.close();
    server?.close();
  }
  if (failure) {
    console.error(`run_page: ${url}: ${failure.message}`);
    process.exit(1);
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});

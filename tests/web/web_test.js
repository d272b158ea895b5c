// The web build in a real browser: Debian's Chromium, headless, WebGL2 on its
// software renderer, driven by playwright-core; the pages and the game's
// services come from a real portal started here on a free loopback port.
// Run by tests/web/run.sh (which ./test.sh calls when build/web/site exists).
const { test, before, after } = require("node:test");
const assert = require("node:assert");
const { spawn, execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { chromium } = require("playwright-core");

const root = path.resolve(__dirname, "../..");
const site = process.env.GLZ_WEB_SITE || path.join(root, "build/web/site");
const portalBinary = process.env.GLZ_PORTAL || path.join(root, "build/release/glazely-portal");
const shots = process.env.GLZ_WEB_SHOTS || "";
const W = 540, H = 960;

let portal, base, browser, dataDir;

function startPortal() {
  dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "glazely-web-portal-"));
  portal = spawn(portalBinary, ["--listen", "127.0.0.1:0", "--data-dir", dataDir, "--settings",
                                path.join(dataDir, "portal.json"), "--set", "portal.web_dir=" + site,
                                "--stop-with-parent", "--quiet"], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let out = "";
    const timer = setTimeout(() => reject(new Error("the portal did not start")), 20000);
    portal.stdout.on("data", (d) => {
      out += d;
      const m = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(out);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    portal.on("exit", (code) => reject(new Error("the portal ended with " + code)));
  });
}

before(async () => {
  base = await startPortal();
  browser = await chromium.launch({
    executablePath: process.env.GLZ_CHROMIUM || "/usr/bin/chromium",
    args: ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist", "--no-sandbox",
           "--autoplay-policy=no-user-gesture-required"],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (portal) portal.kill("SIGTERM");
  if (dataDir) fs.rmSync(dataDir, { recursive: true, force: true });
});

async function openGame(context) {
  const page = await context.newPage();
  page.glazelyLog = [];
  page.on("console", (m) => page.glazelyLog.push(m.text()));
  page.on("pageerror", (e) => page.glazelyLog.push("pageerror: " + e.message));
  return page;
}

async function waitFrames(page, count, timeoutMs = 60000) {
  await page.waitForFunction((n) => window.Module && Module.glazelyFrames >= n, count, { timeout: timeoutMs });
}

// Waits until the data folder's last changes are in IndexedDB.
async function waitPersisted(page) {
  await page.waitForFunction(() => Module.glazelyPersisting && !Module.glazelyPersisting(), null, { timeout: 20000 });
}

// The page's store file, read through its file system, queried with SQLite.
async function storeValue(page, key) {
  const bytes = await page.evaluate(() => {
    const dir = Module.glazelyDataDir;
    const out = {};
    for (const name of ["prefs.sqlite", "prefs.sqlite-wal"]) {
      try { out[name] = Array.from(Module.FS.readFile(dir + "/" + name)); } catch (e) { /* not there */ }
    }
    return out;
  });
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "glazely-web-store-"));
  try {
    for (const [name, data] of Object.entries(bytes)) fs.writeFileSync(path.join(dir, name), Buffer.from(data));
    const script = "import sqlite3,sys\n" +
      "c=sqlite3.connect(sys.argv[1])\n" +
      "r=c.execute('SELECT ivalue, svalue FROM prefs WHERE key=?',(sys.argv[2],)).fetchone()\n" +
      "print('' if r is None else (r[1] if r[1] is not None else r[0]))\n";
    return execFileSync("python3", ["-c", script, path.join(dir, "prefs.sqlite"), key]).toString().trim();
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// A player who has read the first mail and has coins: written into the page's
// data folder while the game is stopped, then the page is loaded again.
async function seedPlayer(page, coins) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "glazely-web-seed-"));
  const file = path.join(dir, "prefs.sqlite");
  execFileSync("python3", ["-c",
    "import sqlite3,sys\n" +
    "c=sqlite3.connect(sys.argv[1])\n" +
    "c.execute('CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, " +
    "fvalue REAL, svalue TEXT) WITHOUT ROWID')\n" +
    "c.executemany('INSERT INTO prefs VALUES(?,1,?,NULL,NULL)', [('first_time_email',1),('Kapucha',int(sys.argv[2]))])\n" +
    "c.commit()\n", file, String(coins)]);
  const bytes = Array.from(fs.readFileSync(file));
  fs.rmSync(dir, { recursive: true, force: true });
  await page.evaluate(async (data) => {
    Module.pauseMainLoop();
    const dir = Module.glazelyDataDir;
    for (const name of ["prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm", "prefs.sqlite-journal"]) {
      try { Module.FS.unlink(dir + "/" + name); } catch (e) { /* not there */ }
    }
    Module.FS.writeFile(dir + "/prefs.sqlite", new Uint8Array(data));
    await new Promise((resolve) => Module.FS.syncfs(false, resolve));
  }, bytes);
}

async function shot(page, name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

test("the portal serves the game's pages and files, and nothing else under /play/", async () => {
  for (const [p, type] of [["/play/", "text/html"], ["/play/glazely.js", "text/javascript"],
                           ["/play/glazely.wasm", "application/wasm"]]) {
    const res = await fetch(base + p);
    assert.strictEqual(res.status, 200, p);
    assert.ok(res.headers.get("content-type").startsWith(type), p + " " + res.headers.get("content-type"));
  }
  const page = await fetch(base + "/play/");
  assert.match(page.headers.get("content-security-policy"), /script-src 'self' 'wasm-unsafe-eval'/);
  for (const p of ["/play/index.html/../../portal.json", "/play/glazely_pre.js", "/play/..%2Fportal.json"]) {
    const res = await fetch(base + p);
    assert.strictEqual(res.status, 404, p);
  }
});

test("the game starts at /play/, a pot shaped with the mouse and the coins survive a reload", async () => {
  const context = await browser.newContext({ viewport: { width: W, height: H } });
  const page = await openGame(context);
  const started = Date.now();
  await page.goto(base + "/play/?size=" + W + "x" + H);
  await waitFrames(page, 5);
  const firstFrame = await page.evaluate(() => Module.glazelyFirstFrameMs);
  console.log(`first frame after ${Math.round(firstFrame)} ms (page load to frame; ${Date.now() - started} ms here)`);

  await seedPlayer(page, 777);
  await page.reload();
  await waitFrames(page, 5);
  // The workshop's main menu, after the splash.
  await page.waitForTimeout(6000);
  await shot(page, "web_main_540x960.png");
  assert.strictEqual(await storeValue(page, "Kapucha"), "777");

  // Frame time: the game's own frames over three seconds.
  const f0 = await page.evaluate(() => Module.glazelyFrames);
  await page.waitForTimeout(3000);
  const f1 = await page.evaluate(() => Module.glazelyFrames);
  console.log(`frames per second at ${W}x${H}: ${((f1 - f0) / 3).toFixed(1)}`);

  const before = await storeValue(page, "TempDzban");
  // Create, then two strokes across the pot from its middle outwards.
  const canvas = await page.locator("canvas").boundingBox();
  const at = (fx, fy) => [canvas.x + canvas.width * fx, canvas.y + canvas.height * fy];
  const [cx, cy] = at(0.5, 0.662);  // "Make a pot"
  await page.mouse.move(cx, cy);
  await page.mouse.down();
  await page.waitForTimeout(300);  // a press lasts a few of the game's frames
  await page.mouse.up();
  await page.waitForTimeout(4000);
  await shot(page, "web_shaping_540x960.png");
  for (const fy of [0.52, 0.58]) {
    const [x0, y0] = at(0.52, fy), [x1, y1] = at(0.85, fy);
    await page.mouse.move(x0, y0);
    await page.mouse.down();
    for (let i = 1; i <= 30; ++i) {
      await page.mouse.move(x0 + (x1 - x0) * i / 30, y0 + (y1 - y0) * i / 30);
      await page.waitForTimeout(30);
    }
    await page.mouse.up();
    await page.waitForTimeout(500);
  }
  await page.waitForTimeout(1500);
  await waitPersisted(page);
  const shaped = await storeValue(page, "TempDzban");
  assert.ok(shaped.length > 0, "the working pot is stored");
  assert.notStrictEqual(shaped, before, "the strokes changed the pot");
  await shot(page, "web_shaped_540x960.png");

  await page.reload();
  await waitFrames(page, 5);
  assert.strictEqual(await storeValue(page, "TempDzban"), shaped, "the pot is still there after a reload");
  assert.strictEqual(await storeValue(page, "Kapucha"), "777", "the coins are still there after a reload");
  await page.waitForTimeout(6000);
  await shot(page, "web_reloaded_540x960.png");
  const errors = page.glazelyLog.filter((l) => l.startsWith("pageerror"));
  assert.deepStrictEqual(errors, []);
  await context.close();
});

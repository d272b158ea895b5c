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

// Publishes a pot record on the test's portal as the game's upload does (the
// portal made the secrets and wrote them into its settings file). "USER/POT".
async function publish(recordFile) {
  const secrets = JSON.parse(fs.readFileSync(path.join(dataDir, "portal.json"), "utf8"));
  const sha1 = (t) => require("node:crypto").createHash("sha1").update(t).digest("hex");
  const name = require("node:crypto").randomUUID() + ".png";
  const form = new FormData();
  const png = fs.readFileSync(path.join(root, "build/release/assets/ui/loading.png"));
  form.append("pot", new Blob([png], { type: "image/png" }), name);
  form.append("potdata", new Blob([fs.readFileSync(recordFile)], { type: "text/xml" }), "pot.xml");
  form.append("facebook_id", "");
  form.append("name", "Web tester");
  form.append("hash", sha1(sha1(secrets["portal.upload_salt"]) + sha1(name) + sha1(secrets["portal.upload_second_salt"])));
  const res = await fetch(base + "/user/add-pot", { method: "POST", body: form });
  const answer = await res.json();
  assert.strictEqual(res.status, 200, JSON.stringify(answer));
  return answer.user + "/" + answer.pot;
}

// The desktop program's picture of a scene at W x H (headless, software GL).
function desktopShot(scene, settings, keepAs) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "glazely-web-desk-"));
  const out = path.join(dir, "shot.png");
  const args = ["--headless", "--scene", scene, "--size", W + "x" + H, "--frames", "150", "--fixed-dt", "0.0333",
                "--data-dir", path.join(dir, "data"), "--screenshot", out];
  for (const [k, v] of Object.entries(settings)) args.push("--set", k + "=" + v);
  execFileSync(path.join(root, "build/release/glazely"), args, { stdio: "ignore", timeout: 60000 });
  const png = fs.readFileSync(out);
  if (shots && keepAs) fs.writeFileSync(path.join(shots, keepAs), png);
  fs.rmSync(dir, { recursive: true, force: true });
  return png;
}

// Compares two PNG pictures of the same size, pixel by pixel, in a blank page:
// the mean difference per channel (0..255) and the share of pixels where
// some channel differs by more than 40.
async function comparePictures(a, b) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async ([a, b]) => {
      const read = async (b64) => {
        const img = new Image();
        img.src = "data:image/png;base64," + b64;
        await img.decode();
        const c = document.createElement("canvas");
        c.width = img.width; c.height = img.height;
        const g = c.getContext("2d");
        g.drawImage(img, 0, 0);
        return g.getImageData(0, 0, c.width, c.height);
      };
      const [p, q] = [await read(a), await read(b)];
      if (p.width !== q.width || p.height !== q.height) return { size: [p.width, p.height, q.width, q.height] };
      let sum = 0, far = 0;
      for (let i = 0; i < p.data.length; i += 4) {
        let worst = 0;
        for (let c = 0; c < 3; ++c) {
          const d = Math.abs(p.data[i + c] - q.data[i + c]);
          sum += d;
          worst = Math.max(worst, d);
        }
        if (worst > 40) ++far;
      }
      const n = p.width * p.height;
      return { mean: sum / (3 * n), farShare: far / n };
    }, [a.toString("base64"), b.toString("base64")]);
  } finally {
    await page.close();
  }
}

async function waitLog(page, text, timeoutMs = 60000) {
  const until = Date.now() + timeoutMs;
  while (!page.glazelyLog.some((l) => l.includes(text))) {
    if (Date.now() > until) throw new Error("no log line " + JSON.stringify(text) + " in:\n" + page.glazelyLog.join("\n"));
    await new Promise((r) => setTimeout(r, 100));
  }
}

const record = path.join(root, "assets/_emails/English/mail 10 Lighthouse/dzbanek.xml");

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

test("a pot's page embeds the viewer, which says hello, loads the pot and draws it as the desktop does", async () => {
  const pot = await publish(record);
  const res = await fetch(base + "/gallery/pot/" + pot);
  const html = await res.text();
  assert.ok(html.includes(`<iframe class="viewer" src="/viewer/?pot=${pot}"`), html);
  assert.ok(html.includes(`href="/viewer/?pot=${pot}&amp;print=1">Print this pot`), html);
  const policy = res.headers.get("content-security-policy");
  assert.match(policy, /frame-src 'self'/);
  assert.doesNotMatch(policy, /script-src/, "the pot's page itself runs no script");
  const viewerPage = await fetch(base + "/viewer/");
  assert.match(viewerPage.headers.get("content-security-policy"), /script-src 'self' 'wasm-unsafe-eval'/);

  // Embedded: the viewer in the pot's page says hello and its page answers.
  const context = await browser.newContext({ viewport: { width: W, height: H } });
  const page = await openGame(context);
  await page.goto(base + "/gallery/pot/" + pot);
  const frame = page.frames().find((f) => f.url().includes("/viewer/"));
  assert.ok(frame, "the viewer's frame");
  await frame.waitForFunction(() => window.Module && Module.glazelyHellos && Module.glazelyHellos.length > 0,
                              null, { timeout: 60000 });
  assert.deepStrictEqual(await frame.evaluate(() => Module.glazelyHellos), ["The game says hello!"]);
  assert.strictEqual(await frame.evaluate(() => Module.glazelyLoadedPot), pot);
  await waitLog(page, "ViewerLoaderWWW: ornament");  // the frame's log comes with the page's
  await page.waitForTimeout(1000);
  await shot(page, "web_pot_page_540x960.png");

  // Alone at the desktop's size: the picture against the desktop's of the same record.
  const viewer = await openGame(context);
  const opened = Date.now();
  await viewer.goto(base + "/viewer/?pot=" + pot + "&size=" + W + "x" + H);
  await waitLog(viewer, "ViewerLoaderWWW: ornament");
  const potShown = Date.now() - opened;
  await waitFrames(viewer, 30);
  const v0 = await viewer.evaluate(() => Module.glazelyFrames);
  await viewer.waitForTimeout(3000);
  const v1 = await viewer.evaluate(() => Module.glazelyFrames);
  console.log(`viewer: first frame after ${Math.round(await viewer.evaluate(() => Module.glazelyFirstFrameMs))} ms, ` +
              `pot rebuilt ${potShown} ms after the page was asked for; ${((v1 - v0) / 3).toFixed(1)} frames a second`);
  const browserPicture = await viewer.locator("canvas").screenshot();
  if (shots) fs.writeFileSync(path.join(shots, "web_viewer_540x960.png"), browserPicture);
  const same = await comparePictures(browserPicture, desktopShot("GlazelyViewer", { "portal.base_url": base, "viewer.pot": pot }, "desk_viewer_540x960.png"));
  const empty = await comparePictures(browserPicture, desktopShot("GlazelyViewer", { "portal.base_url": base }, "desk_viewer_empty_540x960.png"));
  console.log(`viewer against the desktop: mean ${same.mean.toFixed(2)}, far ${(100 * same.farShare).toFixed(2)}%; ` +
              `against the empty stand: mean ${empty.mean.toFixed(2)}, far ${(100 * empty.farShare).toFixed(2)}%`);
  // SwiftShader and the desktop's software GL differ only by rounding and
  // along a few edges (measured: a mean of 1.3 levels, 0.01% of the pixels
  // off by more than 40). The pot covers about 15% of the picture, so a
  // missing, shifted or wrongly painted pot stays far above the bounds of 3
  // levels and 0.5%; the empty stand (17 levels, 15%) shows that the check
  // can fail.
  assert.ok(same.farShare < 0.005 && same.mean < 3, JSON.stringify(same));
  assert.ok(empty.farShare > 0.05, JSON.stringify(empty));

  // A drag turns the pot.
  const box = await viewer.locator("canvas").boundingBox();
  await viewer.mouse.move(box.x + box.width * 0.3, box.y + box.height * 0.5);
  await viewer.mouse.down();
  for (let i = 1; i <= 20; ++i) {
    await viewer.mouse.move(box.x + box.width * (0.3 + 0.02 * i), box.y + box.height * 0.5);
    await viewer.waitForTimeout(30);
  }
  await viewer.mouse.up();
  await viewer.waitForTimeout(1500);
  const turned = await comparePictures(browserPicture, await viewer.locator("canvas").screenshot());
  assert.ok(turned.farShare > 0.005, "the drag turned the pot: " + JSON.stringify(turned));
  const errors = viewer.glazelyLog.concat(page.glazelyLog).filter((l) => l.startsWith("pageerror"));
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test("the web print shop sends the pot to the print desk and opens the design's page", async () => {
  const pot = await publish(record);
  const context = await browser.newContext({ viewport: { width: W, height: H } });
  const page = await openGame(context);
  await page.goto(base + "/viewer/?pot=" + pot + "&print=1&size=" + W + "x" + H);
  await waitLog(page, "ViewerLoader");
  await waitFrames(page, 10);
  await page.waitForTimeout(6000);  // the camera's rise and the sizes coming in
  await shot(page, "web_printshop_540x960.png");
  const canvas = await page.locator("canvas").boundingBox();
  const click = async (fx, fy) => {
    await page.mouse.move(canvas.x + canvas.width * fx, canvas.y + canvas.height * fy);
    await page.mouse.down();
    await page.waitForTimeout(150);
    await page.mouse.up();
    await page.waitForTimeout(500);
  };
  await click(0.795, 0.763);  // Large
  await waitLog(page, "button Size2PRINT");
  const popup = context.waitForEvent("page", { timeout: 60000 });
  await click(0.5, 0.922);    // Print
  await waitLog(page, "button PrintPRINT");
  const designPage = await popup;
  await designPage.waitForLoadState();
  const m = /\/print\/gallery\/design\/ext\/([A-Za-z0-9-]+)$/.exec(designPage.url());
  assert.ok(m, designPage.url());
  await shot(designPage, "web_design_page.png");
  const form = new URLSearchParams({ uuid: m[1], scale: "1" });
  const desk = await fetch(base + "/print/en/api/design/3D/price_by_uuid/", { method: "POST", body: form });
  assert.strictEqual(desk.status, 200, "the desk knows the design");
  const body = (await desk.json()).body;
  assert.ok(body.volume_cm3 > 0, JSON.stringify(body));
  await context.close();
});

test("a page that hosts the game gets its calls and its answers reach the game", async () => {
  const context = await browser.newContext({ viewport: { width: W, height: H } });
  const page = await openGame(context);
  // The hosting page's side, before the game starts: it records each call
  // and pays the rewarded video at once.
  await page.addInitScript(() => {
    window.glazelyCalls = [];
    window.GlazelyHost = {
      MainBtnAD() { window.glazelyCalls.push("MainBtnAD"); },
      GetCoinVideo() { window.glazelyCalls.push("GetCoinVideo"); GlazelyAnswer("ADManager", "Video_CallBack"); },
    };
  });
  await page.goto(base + "/play/?size=" + W + "x" + H);
  await waitFrames(page, 5);
  await seedPlayer(page, 100);
  await page.reload();
  await waitFrames(page, 5);
  await page.waitForTimeout(6000);
  await waitLog(page, "Host: the page hosts the game");
  const canvas = await page.locator("canvas").boundingBox();
  const click = async (fx, fy) => {
    await page.mouse.move(canvas.x + canvas.width * fx, canvas.y + canvas.height * fy);
    await page.mouse.down();
    await page.waitForTimeout(300);
    await page.mouse.up();
    await page.waitForTimeout(2500);
  };
  await click(0.263, 0.913);  // the shop
  await shot(page, "web_host_shop_540x960.png");
  assert.deepStrictEqual(await page.evaluate(() => window.glazelyCalls), ["MainBtnAD"]);
  await click(0.802, 0.227);  // the rewarded video's button, beside the coins
  assert.deepStrictEqual(await page.evaluate(() => window.glazelyCalls), ["MainBtnAD", "GetCoinVideo"]);
  await waitPersisted(page);
  assert.strictEqual(await storeValue(page, "Kapucha"), "600", "the page's answer paid the video's 500 coins");
  await shot(page, "web_host_paid_540x960.png");
  await context.close();
});

test("the game's canvas fills the window in either orientation and follows it", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await openGame(context);
  await page.goto(base + "/play/?lang=Russian");
  await waitFrames(page, 5);
  const size = () => page.evaluate(() => {
    const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
    return [Math.round(r.width), Math.round(r.height), c.width, c.height];
  });
  const [w, h, cw, ch] = await size();
  assert.deepStrictEqual([w, h], [1280, 720], "no bars beside a portrait game");
  assert.ok(cw >= 1280 && ch >= 720, `drawn at ${cw}x${ch}`);
  await page.waitForTimeout(6000);
  await shot(page, "web_play_1280x720_Russian.png");
  const f0 = await page.evaluate(() => Module.glazelyFrames);
  await page.waitForTimeout(3000);
  const f1 = await page.evaluate(() => Module.glazelyFrames);
  console.log(`frames per second at 1280x720: ${((f1 - f0) / 3).toFixed(1)}`);
  await page.setViewportSize({ width: 540, height: 960 });
  await page.waitForFunction(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return Math.round(r.width) === 540 && Math.round(r.height) === 960;
  }, null, { timeout: 20000 });
  await page.waitForTimeout(2000);
  await shot(page, "web_play_turned_540x960_Russian.png");
  await context.close();
});

#!/usr/bin/env node
// A browser for `vchost signin` in tests, with a user at the keyboard: it
// starts Debian's chromium-headless-shell with the DevTools protocol on a
// pipe (no port, no npm package), opens the address vchost gives it, and
// each time the Korvex sign-in form shows, fills it in and submits it, as
// VC_SIGNIN_USER and VC_SIGNIN_PASSWORDS (comma-separated, one per form
// shown) say; VC_SIGNIN_ACTION=deny presses Cancel instead. It ends when a
// page that is not the service's own has loaded (vchost's answer), writing
// that page's DOM to VC_BROWSER_DOM and one line per form it saw to
// VC_BROWSER_LOG. Network: loopback only. Exits 1 when the flow does not
// end within 60 s.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const url = process.argv[2];
if (!url) {
  console.error('usage: signin-browser.mjs URL');
  process.exit(2);
}
const user = process.env.VC_SIGNIN_USER ?? '';
const passwords = (process.env.VC_SIGNIN_PASSWORDS ?? '').split(',');
const deny = process.env.VC_SIGNIN_ACTION === 'deny';
const serviceOrigin = new URL(url).origin;
const profile = mkdtempSync(join(process.env.TMPDIR ?? tmpdir(), 'vcsignin-'));
const seen = [];

const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-extensions', '--proxy-server=127.0.0.1:9',
  '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1', `--user-data-dir=${profile}`,
  '--remote-debugging-pipe', 'about:blank'];
if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
const browser = spawn(process.env.VC_HEADLESS_SHELL ?? '/usr/bin/chromium-headless-shell', args,
  { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
const toBrowser = browser.stdio[3];
const fromBrowser = browser.stdio[4];

let nextId = 1;
const pending = new Map();
let buffered = '';
fromBrowser.on('data', (chunk) => {
  buffered += chunk.toString('utf8');
  let end;
  while ((end = buffered.indexOf('\0')) >= 0) {
    const message = JSON.parse(buffered.slice(0, end));
    buffered = buffered.slice(end + 1);
    if (message.id && pending.has(message.id)) {
      const { resolve, reject } = pending.get(message.id);
      pending.delete(message.id);
      if (message.error) reject(new Error(message.error.message)); else resolve(message.result);
    }
  }
});

function send(method, params = {}, sessionId = undefined) {
  const id = nextId++;
  const message = { id, method, params };
  if (sessionId) message.sessionId = sessionId;
  toBrowser.write(JSON.stringify(message) + '\0');
  return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function finish(code) {
  try { browser.kill('SIGKILL'); } catch { /* already gone */ }
  rmSync(profile, { recursive: true, force: true });
  if (process.env.VC_BROWSER_LOG) writeFileSync(process.env.VC_BROWSER_LOG, seen.map((line) => line + '\n').join(''));
  process.exit(code);
}

setTimeout(() => { seen.push('timed out'); finish(1); }, 60000).unref();

async function main() {
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const evaluate = async (expression) => {
    const answer = await send('Runtime.evaluate', { expression, returnByValue: true }, sessionId);
    return answer.result.value;
  };
  await send('Page.navigate', { url }, sessionId);
  let forms = 0;
  let lastForm = '';
  for (;;) {
    await sleep(100);
    let page;
    try {
      page = await evaluate(`JSON.stringify({ready: document.readyState, href: location.href,
        form: !!document.getElementById('signin'), error: (document.getElementById('error') || {}).textContent || ''})`);
    } catch {
      continue;  // between two pages
    }
    if (!page) continue;
    const state = JSON.parse(page);
    if (state.ready !== 'complete' || state.href === 'about:blank') continue;
    if (new URL(state.href).origin !== serviceOrigin) {
      if (process.env.VC_BROWSER_DOM) writeFileSync(process.env.VC_BROWSER_DOM, await evaluate('document.documentElement.outerHTML'));
      finish(0);
      return;
    }
    if (!state.form) {
      seen.push(`service page without a form: ${state.error}`);
      if (process.env.VC_BROWSER_DOM) writeFileSync(process.env.VC_BROWSER_DOM, await evaluate('document.documentElement.outerHTML'));
      finish(0);
      return;
    }
    const marker = await evaluate('String(performance.timeOrigin)');
    if (marker === lastForm) continue;  // the same form, still being submitted
    lastForm = marker;
    seen.push(`form${state.error ? ': ' + state.error : ''}`);
    if (deny) {
      await evaluate(`document.getElementById('deny').click()`);
      continue;
    }
    const password = passwords[Math.min(forms, passwords.length - 1)];
    forms += 1;
    await evaluate(`document.getElementById('username').value = ${JSON.stringify(user)};
      document.getElementById('password').value = ${JSON.stringify(password)};
      document.getElementById('approve').click();`);
  }
}

main().catch((problem) => { seen.push(`failed: ${problem.message}`); finish(1); });

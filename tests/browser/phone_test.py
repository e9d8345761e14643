#!/usr/bin/python3
"""The browser build played as a phone would: headless Chromium at 412 x 915 CSS pixels,
device pixel ratio 2.625, touch only. It loads the page, reaches the start screen, taps through
to the map and level 1, plays a swap by touch and sees the score change, pauses by the back
gesture and by hiding the page, reloads and finds its progress kept, reloads with no network and
still starts. Any console error fails it.

usage: phone_test.py PAGE_DIR [--screens DIR] [--figures FILE] [--seed N]"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import time

from devtools import Browser, Page

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PHONE = {'width': 412, 'height': 915, 'deviceScaleFactor': 2.625, 'mobile': True, 'screenWidth': 412,
         'screenHeight': 915}

# What the player touches, by object name. The swap follows the game's own hint (its log line
# "hint: the piece at (COL, ROW) of colour C moves left"); a cell (col, row) of level 1 is at
# canvas pixel (80 + 93 col, 455 + 93 row), as the board stays in the canvas's centre
# (tests/e2e/first_level.script).
AD_CLOSE = 'Close'
START_PLAY = 'Play'
LEVEL_1 = 'Level1'
MENU_PLAY = 'MenuPlay/Image/Play'
HINT = re.compile(r'hint: the piece at \((\d+), (\d+)\) of colour \d+ moves (left|right|up|down)')
STEP = {'left': (-1, 0), 'right': (1, 0), 'up': (0, -1), 'down': (0, 1)}


def cell(col, row):
    return (80 + 93 * col, 455 + 93 * row)
PLAYING, PAUSE = 3, 6  # GameState values


class Failure(Exception):
    pass


class Phone:
    def __init__(self, url, screens):
        self.url = url
        self.screens = screens
        if screens:
            os.makedirs(screens, exist_ok=True)
        self.browser = Browser()
        self.page = Page(self.browser)
        for domain in ('Page', 'Runtime', 'Log', 'Network'):
            self.page.send(f'{domain}.enable')
        self.page.send('Emulation.setDeviceMetricsOverride', **PHONE)
        self.page.send('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)
        self.page.send('Emulation.setEmitTouchEventsForMouse', enabled=True, configuration='mobile')
        self.seen = 0

    def close(self):
        self.browser.close()

    def errors(self):
        """Console errors, uncaught exceptions and failed loads since the page opened."""
        found = []
        for event in self.browser.events:
            method, params = event.get('method'), event.get('params', {})
            if method == 'Runtime.consoleAPICalled' and params.get('type') in ('error', 'assert'):
                found.append(' '.join(str(a.get('value', a.get('description', ''))) for a in params.get('args', [])))
            elif method == 'Runtime.exceptionThrown':
                details = params.get('exceptionDetails', {})
                found.append(details.get('exception', {}).get('description') or details.get('text', ''))
            elif method == 'Log.entryAdded' and params.get('entry', {}).get('level') == 'error':
                found.append(params['entry'].get('text', '') + ' ' + params['entry'].get('url', ''))
        return found

    def console(self):
        """Everything the page wrote to its console, for a failure's report."""
        lines = []
        for event in self.browser.events:
            if event.get('method') == 'Runtime.consoleAPICalled':
                params = event['params']
                lines.append(params['type'] + ': ' + ' '.join(str(a.get('value', a.get('description', '')))
                                                               for a in params.get('args', [])))
            elif event.get('method') == 'Runtime.exceptionThrown':
                lines.append('exception: ' + str(event['params'].get('exceptionDetails', {})))
            elif event.get('method') == 'Log.entryAdded':
                lines.append('log: ' + event['params']['entry'].get('text', ''))
        return lines

    def hinted_swap(self):
        """The drag the game's latest hint shows, in canvas pixels; None before any hint."""
        for line in reversed(self.console()):
            m = HINT.search(line)
            if m:
                col, row = int(m.group(1)), int(m.group(2))
                dx, dy = STEP[m.group(3)]
                start, end = cell(col, row), cell(col + dx, row + dy)
                middle = ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2)
                return [start, middle, end]
        return None

    def check_console(self, step):
        errors = self.errors()
        if errors:
            raise Failure(f'{step}: console errors: ' + ' | '.join(errors))

    def probe(self, field):
        return self.page.evaluate(f'Module.orchardia ? Module.orchardia.{field} : undefined')

    def point_of(self, name):
        return self.page.evaluate(f'Module.ccall("orchardia_point_of", null, ["string"], ["{name}"]), '
                                  'Module.orchardia.point')

    def to_page(self, canvas):
        if isinstance(canvas, str):
            point = self.point_of(canvas)
            if point is None:
                return None
            canvas = (point['x'], point['y'])
        view = self.probe('view')
        return ((canvas[0] - view['x0']) / view['sx'], (canvas[1] - view['y0']) / view['sy'])

    def touch(self, kind, canvas):
        at = self.to_page(canvas)
        if at is None:
            return False
        x, y = at
        points = [] if kind == 'touchEnd' else [{'x': x, 'y': y, 'id': 1}]
        self.page.send('Input.dispatchTouchEvent', type=kind, touchPoints=points)
        return True

    def tap(self, target):
        """A tap on a canvas point or a named object; nothing when the object is not there."""
        if not self.touch('touchStart', target):
            return
        self.browser.pump(0.06)
        self.page.send('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])
        self.browser.pump(0.05)

    def drag(self, path):
        self.touch('touchStart', path[0])
        for point in path[1:]:
            self.browser.pump(0.05)
            self.touch('touchMove', point)
        self.browser.pump(0.05)
        self.touch('touchEnd', path[-1])

    def open(self, offline=False):
        self.page.send('Network.emulateNetworkConditions', offline=offline, latency=0, downloadThroughput=-1,
                       uploadThroughput=-1)
        begin = time.time()
        self.page.send('Page.navigate', url=self.url)
        if not self.page.wait_for('window.Module && Module.orchardia && Module.orchardia.scene === "main"', 30):
            raise Failure(f'the start screen did not come up ({"offline" if offline else "online"})')
        return time.time() - begin

    def screenshot(self, name):
        if not self.screens:
            return
        import base64
        data = self.page.send('Page.captureScreenshot', format='png')['data']
        with open(os.path.join(self.screens, name), 'wb') as f:
            f.write(base64.b64decode(data))

    def until(self, action, condition, tries, wait, what):
        for _ in range(tries):
            action()
            if self.page.wait_for(condition, wait):
                return
        raise Failure(f'{what} did not happen')


def serve(page_dir):
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, 'scripts/web/serve.py'), page_dir, '0'],
                              stdout=subprocess.PIPE, text=True)
    m = re.search(r'(http://\S+)', server.stdout.readline())
    if not m:
        server.kill()
        raise Failure('the page server did not start')
    return server, m.group(1)


def frame_figures(samples):
    ordered = sorted(samples)
    p99 = ordered[min(len(ordered) - 1, int(round(0.99 * (len(ordered) - 1))))]
    return statistics.median(ordered), p99


def wait_for_hint(phone, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        if phone.hinted_swap():
            return True
        phone.browser.pump(0.2)
    return False


def play(phone, figures):
    first = phone.open()
    figures.append(f'start screen: first frame {phone.probe("firstFrameMs"):.0f} ms after the page began loading '
                   f'(test saw it after {first:.1f} s)')
    phone.check_console('loading')
    phone.browser.pump(2.5)
    # The start-up advert's close button comes after a moment; then Play.
    phone.until(lambda: (phone.tap(AD_CLOSE), phone.browser.pump(0.5), phone.screenshot('web_start.png'),
                         phone.tap(START_PLAY)),
                'Module.orchardia.scene === "game"', 20, 1.5, 'reaching the map from the start screen')
    phone.browser.pump(2.0)
    phone.screenshot('web_map.png')
    # The first touches unlocked the sound and took the page full screen.
    if not phone.page.wait_for('Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === "running"', 5):
        raise Failure('the sound is still locked after the first touches')
    if not phone.page.evaluate('!!document.fullscreenElement'):
        raise Failure('the first touch did not take the page full screen')
    lives = phone.page.wait_for('Module.orchardia.lives > 0 && Module.orchardia.lives', 10)
    if not lives:
        raise Failure('the map shows no lives to play with')
    phone.until(lambda: (phone.tap(LEVEL_1), phone.browser.pump(1.2), phone.tap(MENU_PLAY)),
                f'Module.orchardia.state === {PLAYING}', 10, 4, 'starting level 1 from the map')
    phone.check_console('reaching level 1')
    phone.browser.pump(1.5)
    phone.page.evaluate('Module.orchardia.workMs.length = 0')
    frames = 'window.__frameTimes = []; (function tick(t) { __frameTimes.push(t); if (__frameTimes.length < 600) requestAnimationFrame(tick); })(performance.now()); 1'
    if not wait_for_hint(phone):
        raise Failure('the game showed no hint to follow')
    phone.until(lambda: (phone.page.evaluate(frames), phone.drag(phone.hinted_swap())), 'Module.orchardia.score > 0',
                5, 3, 'a swap by touch changing the score')
    score = phone.probe('score')
    phone.browser.pump(2.0)
    work = phone.page.evaluate('Module.orchardia.workMs.slice()')
    times = phone.page.evaluate('__frameTimes.slice()')
    intervals = [b - a for a, b in zip(times, times[1:])]
    wm, wp = frame_figures(work)
    im, ip = frame_figures(intervals)
    figures.append(f'cascade after the swap: frame work median {wm:.2f} ms, p99 {wp:.2f} ms over {len(work)} frames; '
                   f'frame interval median {im:.1f} ms, p99 {ip:.1f} ms')
    figures.append(f'level 1: the swap scored {score}')
    # No thread made the sounds: the main thread did, between frames, and kept them for the next visit.
    if not phone.page.wait_for('Module.FS.readdir("/saves/cache").filter(f => f.endsWith(".pcm")).length === 2', 30):
        raise Failure('the sounds were not made and kept in the save folder')
    spent = phone.probe('lives')
    if spent != lives - 1:
        raise Failure(f'starting the level should spend a life: {lives} before, {spent} after')
    phone.check_console('playing')

    # The back gesture is the phone's back key: in a level it opens the pause menu. Hiding the
    # page (the home button) is the app sent to the background: the level pauses too.
    if not phone.page.wait_for(f'Module.orchardia.state === {PLAYING}', 10):
        raise Failure('the cascade did not settle')
    phone.browser.pump(1.0)
    phone.screenshot('web_level.png')
    phone.page.evaluate('history.back(); 1')
    if not phone.page.wait_for(f'Module.orchardia.state === {PAUSE}', 5):
        raise Failure('the back gesture did not pause the level')
    phone.until(lambda: phone.tap('MenuPause/Image/Resume'), f'Module.orchardia.state === {PLAYING}', 5, 2,
                'resuming from the pause menu')
    hide = ('Object.defineProperty(document, "hidden", {{configurable: true, get: () => {}}}); '
            'document.dispatchEvent(new Event("visibilitychange")); 1')
    phone.page.evaluate(hide.format('true'))
    if not phone.page.wait_for(f'Module.orchardia.state === {PAUSE}', 3):
        raise Failure('hiding the page did not pause the level')
    phone.page.evaluate(hide.format('false'))
    phone.check_console('pause and back')

    # Progress is written through to the browser's storage: a reload finds it.
    phone.open()
    kept = phone.page.wait_for('Module.orchardia.lives >= 0 && Module.orchardia.lives + 1', 10)
    if kept is None or kept - 1 != spent:
        raise Failure(f'after a reload the stored lives are {None if kept is None else kept - 1}, not {spent}')
    phone.check_console('reloading')

    # The service worker has the whole game: with no network it still starts. The browser finds
    # the page installable.
    if not phone.page.wait_for('navigator.serviceWorker.controller !== null', 15):
        raise Failure('no service worker controls the page')
    manifest = phone.page.send('Page.getAppManifest')
    if manifest.get('errors'):
        raise Failure(f'the manifest has errors: {manifest["errors"]}')
    installability = phone.page.send('Page.getInstallabilityErrors').get('installabilityErrors', [])
    if installability:
        raise Failure(f'the page is not installable: {installability}')
    phone.open(offline=True)
    if not phone.page.wait_for('Module.orchardia.frames > 60', 20):
        raise Failure('offline, the game did not keep running')
    phone.check_console('offline')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('page')
    parser.add_argument('--screens')
    parser.add_argument('--figures')
    parser.add_argument('--seed', type=int, default=7)
    args = parser.parse_args()
    server, address = serve(os.path.abspath(args.page))
    phone = Phone(f'{address}?seed={args.seed}', args.screens)
    figures = []
    try:
        play(phone, figures)
    except Failure as failure:
        print(f'browser test: FAILED: {failure}')
        print('the page said:')
        for line in phone.console()[-40:]:
            print(f'  {line}')
        print('0 passed, 1 failed')
        return 1
    finally:
        phone.close()
        server.terminate()
    for line in figures:
        print(f'browser: {line}')
    if args.figures:
        with open(args.figures, 'w') as f:
            f.write('\n'.join(figures) + '\n')
    print('browser test: the phone reached the start screen, the map and level 1, swapped by touch, kept its '
          'progress over a reload and started offline')
    print('1 passed, 0 failed')
    return 0


if __name__ == '__main__':
    sys.exit(main())

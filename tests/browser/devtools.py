"""A small client of Chromium's DevTools protocol: starts headless Chromium, opens a page
target and sends commands to it; events are kept for the caller to look through."""
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

import websocket


class Browser:
    def __init__(self, executable='/usr/bin/chromium'):
        self.profile = tempfile.mkdtemp(prefix='orchardia-chromium-')
        flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
                 '--no-default-browser-check', '--disable-background-networking', '--disable-component-update',
                 '--disable-sync', '--disable-quic', '--disable-features=Translate,MediaRouter', '--disable-dev-shm-usage',
                 '--autoplay-policy=user-gesture-required', '--remote-debugging-port=0', '--window-size=412,915',
                 '--screen-info={412x915}',
                 f'--user-data-dir={self.profile}', 'about:blank']
        # Chromium's sandbox refuses to start as root; a normal user keeps it.
        if os.geteuid() == 0:
            flags.insert(0, '--no-sandbox')
        self.process = subprocess.Popen([executable] + flags, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        text=True)
        address = None
        deadline = time.time() + 30
        while time.time() < deadline and address is None:
            line = self.process.stderr.readline()
            if not line and self.process.poll() is not None:
                break
            m = re.search(r'DevTools listening on (ws://\S+)', line)
            if m:
                address = m.group(1)
        if address is None:
            self.close()
            raise RuntimeError('Chromium did not start its DevTools server')
        threading.Thread(target=self._drain, daemon=True).start()
        self.socket = websocket.create_connection(address, timeout=60)
        self.next_id = 0
        self.events = []
        self.lock = threading.Lock()

    def _drain(self):
        for _ in self.process.stderr:
            pass

    def send(self, method, session=None, **params):
        self.next_id += 1
        message = {'id': self.next_id, 'method': method, 'params': params}
        if session:
            message['sessionId'] = session
        self.socket.send(json.dumps(message))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get('id') == self.next_id:
                if 'error' in reply:
                    raise RuntimeError(f'{method}: {reply["error"]}')
                return reply.get('result', {})
            self.events.append(reply)

    def pump(self, seconds):
        """Reads events for `seconds`."""
        end = time.time() + seconds
        while time.time() < end:
            self.socket.settimeout(max(0.01, end - time.time()))
            try:
                self.events.append(json.loads(self.socket.recv()))
            except websocket.WebSocketTimeoutException:
                pass
        self.socket.settimeout(60)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    def __init__(self, browser):
        self.browser = browser
        target = browser.send('Target.createTarget', url='about:blank')['targetId']
        self.session = browser.send('Target.attachToTarget', targetId=target, flatten=True)['sessionId']

    def send(self, method, **params):
        return self.browser.send(method, self.session, **params)

    def evaluate(self, expression):
        result = self.send('Runtime.evaluate', expression=expression, returnByValue=True, awaitPromise=True)
        if 'exceptionDetails' in result:
            raise RuntimeError(f'{expression}: {result["exceptionDetails"]}')
        return result['result'].get('value')

    def wait_for(self, expression, timeout, step=0.05):
        """Polls `expression` until it is truthy; its value, or None after `timeout` seconds."""
        end = time.time() + timeout
        while time.time() < end:
            value = self.evaluate(expression)
            if value:
                return value
            self.browser.pump(step)
        return None

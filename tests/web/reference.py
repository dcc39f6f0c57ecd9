"""The headless launcher's run of a key script, the reference every browser frame is
compared with, and the comparison itself: the colours shown, pixel for pixel."""

import hashlib
import os
import subprocess

from PIL import Image

import key_script

DATE = "19941221"  # the date the end-to-end runs give the program as today
EXIT_FATAL_ERROR = 1
EXIT_SCRIPT_ENDED = 3
RUN_TIMEOUT = 300


class Run:
    def __init__(self, folder, exit_code, output):
        self.folder = folder            # the current directory of the run
        self.snapshots = os.path.join(folder, "snapshots")
        self.exit_code = exit_code
        self.output = output            # what the program wrote on its console

    def picture(self, name):
        path = os.path.join(self.snapshots, name + ".png")
        return path if os.path.exists(path) else None

    def printout(self):
        with open(os.path.join(self.snapshots, "printer.txt"), "rb") as f:
            return f.read()


def run_headless(launcher, disc, script_text, folder, customer_file=None):
    """Runs the launcher headless on the disc with the script in folder/run (holding
    customer_file as CUSTOMER.DAT when given); the snapshots go to folder/run/snapshots."""
    run_dir = os.path.join(folder, "run")
    os.makedirs(run_dir, exist_ok=True)
    if customer_file is not None:
        with open(os.path.join(run_dir, "CUSTOMER.DAT"), "wb") as f:
            f.write(customer_file)
    script = os.path.join(folder, "script.keys")
    with open(script, "w", encoding="utf-8") as f:
        f.write(script_text)
    done = subprocess.run([launcher, "--headless", "--disc", disc, "--keys", script,
                           "--snapshots", os.path.join(run_dir, "snapshots"), "--date", DATE],
                          cwd=run_dir, capture_output=True, timeout=RUN_TIMEOUT)
    return Run(run_dir, done.returncode, done.stdout.decode("cp437"))


def run_every_frame(launcher, disc, steps, folder, customer_file=None):
    """The reference run of parsed steps, with a picture before every key."""
    return run_headless(launcher, disc, key_script.with_a_snapshot_before_every_key(steps),
                        folder, customer_file)


def rgb_of_png(path):
    with Image.open(path) as image:
        return image.convert("RGB").tobytes()


def rgba_digest_of_png(path):
    """The SHA-256 of the picture as opaque RGBA bytes, as the page's canvas holds it."""
    with Image.open(path) as image:
        return hashlib.sha256(image.convert("RGB").convert("RGBA").tobytes()).hexdigest()


def rgb_of_rgba(data):
    return Image.frombytes("RGBA", (640, 480), data).convert("RGB").tobytes()


def difference(got_rgb, want_rgb):
    """None when equal, else (pixels that differ, first x, first y)."""
    if got_rgb == want_rgb:
        return None
    if len(got_rgb) != len(want_rgb):
        return (-1, 0, 0)
    differ, first = 0, None
    for i in range(0, len(want_rgb), 3):
        if got_rgb[i:i + 3] != want_rgb[i:i + 3]:
            differ += 1
            if first is None:
                first = i // 3
    return (differ, first % 640, first // 640)


def keep(rgb, path):
    """Writes a frame as PNG for a look at what the browser showed."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    Image.frombytes("RGB", (640, 480), rgb).save(path)

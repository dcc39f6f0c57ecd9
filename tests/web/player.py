"""A key script played into the page as the headless launcher plays it: each key when the
program waits for one with none queued, the frame compared at every such wait with the
headless run's picture of the same moment."""

import os

import key_script
import reference


class Played:
    def __init__(self):
        self.failures = []      # one line for each frame or outcome that differs
        self.frames = 0         # frames compared
        self.exit_code = None


def play(page, url, steps, ref, kept_dir):
    """Opens url and plays steps, comparing with the reference run `ref` (a
    reference.Run made by run_every_frame); a frame that differs is kept in kept_dir."""
    result = Played()
    state = page.open(url)
    digest, rgb = page.digest, None  # of the frame now shown; its colours when needed

    def compare(name):
        nonlocal digest, rgb
        want = ref.picture(name)
        if want is None:
            result.failures.append("%s: the page shows a frame the headless run never reached" % name)
            return
        result.frames += 1
        if digest == reference.rgba_digest_of_png(want):
            return
        # Another digest: the colours decide, the canvas's alpha aside.
        if rgb is None:
            rgb = reference.rgb_of_rgba(page.screen())
        differ = reference.difference(rgb, reference.rgb_of_png(want))
        if differ:
            kept = os.path.join(kept_dir, name + ".png")
            reference.keep(rgb, kept)
            result.failures.append("%s: %d pixels differ from the headless picture, the first at (%d, %d); "
                                   "the page's frame is %s" % ((name,) + differ + (kept,)))

    index = 0
    for step in steps:
        if state != "running":
            break
        if isinstance(step, key_script.Snapshot):
            compare(step.name)
            continue
        compare(key_script.key_snapshot(index))
        index += 1
        page.press(step)
        state = page.next_wait()
        digest, rgb = page.digest, None

    result.exit_code = page.shelfdex()["exitCode"]
    if state == "running":
        if ref.exit_code != reference.EXIT_SCRIPT_ENDED:
            result.failures.append("the page still runs after the last key; the headless run ended with %d "
                                   "before it" % ref.exit_code)
        else:
            compare("end")
    elif state == "ended":
        if ref.picture(key_script.key_snapshot(index)) or ref.picture("end"):
            result.failures.append("the page ended after key %d, the headless run went on" % index)
        if result.exit_code != ref.exit_code:
            result.failures.append("the page's exit code %s, the headless run's %d" % (result.exit_code, ref.exit_code))
        page_text = page.text()
        for line in ref.output.splitlines():
            if line.strip() and line.strip() not in page_text:
                result.failures.append("the console's line %r is not on the ended page" % line)
    else:
        result.failures.append("the page failed after key %d: %s" % (index, page.text()[:400]))
    return result


def play_keys_only(page, url, steps):
    """Opens url and types the keys, each at a key wait, comparing nothing; for the
    runs that only make what a later run starts from. Returns the final state."""
    state = page.open(url)
    for step in steps:
        if state != "running":
            break
        if isinstance(step, key_script.Key):
            page.press(step)
            state = page.next_wait()
    return state

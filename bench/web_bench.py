#!/usr/bin/python3
"""The web edition's benchmark, side by side in one run:

- the search in WebAssembly (search_driver built with em++ against the web build's
  libraries, run under node) against the same driver built natively, on the largest
  disc, the same queries for both: median and p99 per query kind, and their ratios;
- the page's start-up to the logo (the first key wait) in headless chromium from a
  local server, on the demo disc and on the largest disc;
- the site's size: the .wasm and the .js, raw and gzipped.

Nothing is asserted; the figures are printed as Markdown tables."""

import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(SOURCE, "tests", "web"))

import web_page  # noqa: E402

# The web build's libraries the search needs, in link order.
SEARCH_LIBS = ["search", "catalogue", "settings", "base", "literals", "gfx", "util", "platform"]


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kw).stdout


def driver_lines(output):
    """{kind: (median, p99, checksum)} from search_driver's output, in its order."""
    rows = {}
    for line in output.splitlines():
        kind, median, p99, checksum = line.split("\t")
        rows[kind] = (float(median), float(p99), checksum)
    return rows


def build_wasm_driver(web_build, out):
    libs = []
    for name in SEARCH_LIBS:
        lib = os.path.join(web_build, "src", name, "libshelfdex_%s.a" % name)
        if not os.path.exists(lib):
            sys.exit("%s is missing: make web builds it" % lib)
        libs.append(lib)
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    run(["em++", "-std=c++20", "-O3", "-DNDEBUG", "-I" + os.path.join(SOURCE, "src"),
         "-I" + os.path.join(SOURCE, "bench", "web"), os.path.join(SOURCE, "bench", "web", "search_driver.cpp"),
         "-Wl,--start-group"] + libs + ["-Wl,--end-group", "-sNODERAWFS=1", "-sALLOW_MEMORY_GROWTH=1",
                                         "-sENVIRONMENT=node", "-o", out], env=env)


def search_table(native_build, web_build, disc, rounds):
    native = driver_lines(run([os.path.join(native_build, "bench", "search_driver"), disc, str(rounds)]))
    wasm_js = os.path.join(web_build, "bench", "search_driver.js")
    os.makedirs(os.path.dirname(wasm_js), exist_ok=True)
    build_wasm_driver(web_build, wasm_js)
    # Node 18 and later have fetch, which this Emscripten would use on a file path.
    wasm = driver_lines(run(["node", "--no-experimental-fetch", wasm_js, disc, str(rounds)]))
    print("\n| query kind | native median µs | p99 | wasm median µs | p99 | median ratio wasm ÷ native | p99 ratio |")
    print("|---|---|---|---|---|---|---|")
    for kind, (n_median, n_p99, n_sum) in native.items():
        w_median, w_p99, w_sum = wasm[kind]
        if w_sum != n_sum:
            sys.exit("%s: the WebAssembly search found other books than the native one" % kind)
        print("| %s | %.1f | %.1f | %.1f | %.1f | %.2f | %.2f |" % (
            kind, n_median, n_p99, w_median, w_p99, w_median / n_median, w_p99 / n_p99))
    print("\nevery query found the same books in both builds")


def time_to_logo(site, disc_query, runs):
    """(to running, to the logo) in milliseconds from the navigation: when the program
    has started, and when it first waits for a key (the logo after its fade-in); each
    run in a fresh browser, nothing cached and no service worker yet."""
    times = []
    for _ in range(runs):
        browser = web_page.Browser()
        try:
            browser.driver.get(site.url("?date=19941221" + disc_query))
            running, logo = browser.driver.execute_async_script("""
                const done = arguments[arguments.length - 1];
                let running = null;
                (function poll() {
                  const s = window.shelfdex;
                  if (s && s.state === 'failed') return done([-1, -1]);
                  if (s && s.state !== 'loading' && running === null) running = performance.now();
                  if (s && s.keyWaits > 0) return done([running, performance.now()]);
                  setTimeout(poll, 1);
                })();""")
            if logo < 0:
                sys.exit("the page failed: " + browser.driver.execute_script("return document.body.innerText"))
            times.append((running, logo))
        finally:
            browser.quit()
    return times


def startup_table(built_site, largest_disc, runs):
    site = web_page.Site(built_site)
    try:
        def overlay(folder):
            for name in os.listdir(largest_disc):
                if name != "queries.txt":
                    shutil.copy(os.path.join(largest_disc, name), os.path.join(folder, name))
        largest = site.disc_copy("disc-largest", overlay)
        size = lambda folder: sum(os.path.getsize(os.path.join(folder, n)) for n in os.listdir(folder))
        print("\n| disc | disc files | to running, median ms | to the logo, median ms | runs to the logo (ms) |")
        print("|---|---|---|---|---|")
        for label, query, folder in (("demo", "", "disc"), ("largest", "&disc=" + largest, "disc-largest")):
            times = time_to_logo(site, query, runs)
            print("| %s | %.1f MB | %.0f | %.0f | %s |" % (
                label, size(os.path.join(site.root, folder)) / 1e6, statistics.median(t[0] for t in times),
                statistics.median(t[1] for t in times), ", ".join("%.0f" % t[1] for t in times)))
    finally:
        site.close()


def size_table(built_site):
    print("\n| file | bytes | gzipped (-9) |")
    print("|---|---|---|")
    total = [0, 0]
    for name in ("shelfdex.wasm", "shelfdex.js"):
        with open(os.path.join(built_site, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total[0] += len(data)
        total[1] += packed
        print("| %s | %d | %d |" % (name, len(data), packed))
    print("| both | %d | %d |" % tuple(total))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    default_native = os.path.join(SOURCE, "build-release")
    if not os.path.exists(os.path.join(default_native, "bench", "search_driver")):
        default_native = os.path.join(SOURCE, "build")
    parser.add_argument("--native", default=default_native, help="the native build (its bench/ programs)")
    parser.add_argument("--web", default=os.path.join(SOURCE, "build-web"), help="the web build")
    parser.add_argument("--rounds", type=int, default=5, help="times each query is answered, timed")
    parser.add_argument("--per-kind", type=int, default=200, help="queries of each kind")
    parser.add_argument("--startups", type=int, default=5, help="page start-ups timed on each disc")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="shelfdex-web-bench-")
    try:
        disc = os.path.join(work, "largest")
        print(run([os.path.join(args.native, "bench", "web_bench_disc"), disc, str(args.per_kind)]).strip())
        print("native build: %s; WebAssembly: em++ -O3 against %s, node %s" % (
            args.native, args.web, run(["node", "--version"]).strip()))
        search_table(args.native, args.web, disc, args.rounds)
        startup_table(os.path.join(args.web, "site"), disc, args.startups)
        size_table(os.path.join(args.web, "site"))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

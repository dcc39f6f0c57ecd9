#!/usr/bin/env python3
"""The disc tool beside its peers, side by side in one run, each a whole process pinned to
one core: `shelfdex-disc build --csv` on the largest disc's catalogue beside `sqlite3
.import` of the same file, and `shelfdex-disc build --onix` on a million-product feed
beside `xmllint --stream`. The two of a pair run in turn (A B A B ...); the medians and the
median of the ratios pair by pair are printed, of the wall times and of the CPU times, with
the peak resident memory of each (ru_maxrss of that child) and the load of the machine.
Nothing is asserted.

    bench/tool_bench.py [--build build] [--products 1000000] [--runs 5] [--cpu 3] [--only csv|feed]

The feeds are made in BUILD/bench-tmp/ (the ONIX feed repeats the real products of the
shared trade feed onix21-yob/jul.xml, each with an ISBN-13 of its own, as feed_bench does)
and are left there for the next run; remove the folder to free the space (3.7 GB).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REAL_FEED = os.path.join(HERE, "..", "..", "shared", "realdata", "onix21-yob", "jul.xml")


def isbn13(n):
    s = "978" + str(100000000 + n)[:9]
    total = sum((3 if i % 2 else 1) * int(s[i]) for i in range(12))
    return s + str((10 - total % 10) % 10)


def template_products():
    if not os.path.exists(REAL_FEED):
        return ["<Title><TitleType>01</TitleType><TitleText>A Made-up Book of Some Length</TitleText></Title>"
                "<Contributor><ContributorRole>A01</ContributorRole><PersonNameInverted>Smith, John"
                "</PersonNameInverted></Contributor><Publisher><PublisherName>Granta</PublisherName></Publisher>"
                "<PublicationDate>20080701</PublicationDate><OtherText><TextTypeCode>01</TextTypeCode><Text>"
                + "x" * 3000 + "</Text></OtherText>"]
    feed = open(REAL_FEED, "rb").read().decode("utf-8")
    out, at = [], feed.find("<Product>")
    while at != -1:
        end = feed.find("</Product>", at)
        p = feed[at + 9:end]
        while (i := p.find("<ProductIdentifier>")) >= 0:
            p = p[:i] + p[p.find("</ProductIdentifier>", i) + 20:]
        out.append(p)
        at = feed.find("<Product>", end)
    return out


def onix_feed(work, products):
    path = os.path.join(work, "feed-%d.xml" % products)
    if os.path.exists(path):
        return path
    templates = template_products()
    with open(path + ".part", "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<ONIXMessage>\n'
                "<Header><FromCompany>Bench</FromCompany></Header>\n")
        for i in range(products):
            f.write("<Product><ProductIdentifier><ProductIDType>15</ProductIDType><IDValue>" + isbn13(i) +
                    "</IDValue></ProductIdentifier>" + templates[i % len(templates)] + "</Product>\n")
        f.write("</ONIXMessage>\n")
    os.rename(path + ".part", path)
    return path


def run(cmd, cpu):
    """Wall seconds, CPU seconds (user and system) and peak resident MB of one run of cmd,
    its output thrown away; a run that fails stops the benchmark. The peak comes from
    /usr/bin/time, whose child starts small: a child of this script would carry the
    script's own size into its peak, whatever program it then runs."""
    with tempfile.NamedTemporaryFile("r", suffix=".rss") as rss:
        start = time.perf_counter()
        child = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", rss.name, "taskset", "-c", str(cpu)] + cmd,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        seconds = time.perf_counter() - start
        code = os.waitstatus_to_exitcode(status)
        if code != 0:  # a run that failed took no time worth comparing
            sys.exit("exit code %d from %s" % (code, " ".join(cmd)))
        peak_kb = int(rss.read().split()[-1])
    return seconds, usage.ru_utime + usage.ru_stime, peak_kb / 1024.0


def pair(name, a, b, runs, cpu, per=1, warm=True):
    if warm:  # the page cache; a feed of gigabytes is its own warm-up after the first pair
        run(a, cpu), run(b, cpu)
    ta, tb, ca, cb, ma, mb, ratios, cpu_ratios = [], [], [], [], [], [], [], []
    for _ in range(runs):
        sa, ua, pa = run(a, cpu)
        sb, ub, pb = run(b, cpu)
        ta.append(sa), tb.append(sb), ca.append(ua), cb.append(ub), ma.append(pa), mb.append(pb)
        ratios.append(sa / sb), cpu_ratios.append(ua / ub)
    unit = "s" if per == 1 else "us a product"
    scale = 1 if per == 1 else 1e6 / per
    print("%s (%d pairs, load %s)" % (name, runs, open("/proc/loadavg").read().split()[0]))
    print("  A %-58s median %8.3f %s (min %.3f, max %.3f), peak %.1f MB" %
          (" ".join(os.path.basename(x) if i == 0 else x for i, x in enumerate(a))[:58],
           statistics.median(ta) * scale, unit, min(ta) * scale, max(ta) * scale, max(ma)))
    print("  B %-58s median %8.3f %s (min %.3f, max %.3f), peak %.1f MB" %
          (" ".join(b)[:58], statistics.median(tb) * scale, unit, min(tb) * scale, max(tb) * scale, max(mb)))
    print("  A/B median %.2f (min %.2f, max %.2f)" % (statistics.median(ratios), min(ratios), max(ratios)))
    # On a core other work shares, the wall time holds the waits for it; the CPU time does not.
    print("  CPU time: A median %.3f, B median %.3f %s; A/B median %.2f (min %.2f, max %.2f)" %
          (statistics.median(ca) * scale, statistics.median(cb) * scale, unit, statistics.median(cpu_ratios),
           min(cpu_ratios), max(cpu_ratios)))
    sys.stdout.flush()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    ap.add_argument("--products", type=int, default=1000000)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--cpu", type=int, default=3)
    ap.add_argument("--only", choices=["csv", "feed"], help="run one of the two cases (the feed is not made for csv)")
    o = ap.parse_args()
    tool = os.path.join(o.build, "tools", "shelfdex-disc")
    work = os.path.join(o.build, "bench-tmp")
    os.makedirs(work, exist_ok=True)
    books, subjects = os.path.join(work, "largest-books.csv"), os.path.join(work, "largest-subjects.csv")
    subprocess.run([os.path.join(o.build, "bench", "write_largest_csv"), books, subjects], check=True)
    feed = onix_feed(work, o.products) if o.only != "csv" else None
    print("uptime:", subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip())
    out = os.path.join(work, "disc-out")
    if o.only != "feed":
        pair("largest disc from CSV (54,610 books)",
             [tool, "build", "--out", out, "--csv", books, "--subjects", subjects, "--catalogue-only"],
             ["sqlite3", ":memory:", "-cmd", ".mode csv", ".import " + books + " books"], o.runs, o.cpu)
    if o.only != "csv":
        pair("one disc from a %d-product ONIX feed" % o.products,
             [tool, "build", "--out", out, "--onix", feed, "--catalogue-only", "--publisher", "Granta"],
             ["xmllint", "--stream", "--noout", feed], o.runs, o.cpu, per=o.products, warm=False)
    print("uptime:", subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip())


if __name__ == "__main__":
    main()

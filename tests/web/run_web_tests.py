#!/usr/bin/python3
"""Runs one group of the browser tests (scripts: every key script; page: the rest) on a
built site, with the native launcher and demo disc for the reference runs. Exits 77,
which CTest counts as skipped, when the site or the browser is not there."""

import argparse
import os
import sys
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import web_page as served  # noqa: E402
import web_case  # noqa: E402

SKIPPED = 77
GROUPS = {"scripts": "test_key_scripts", "page": "test_page"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--group", choices=sorted(GROUPS), required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--launcher", required=True)
    parser.add_argument("--disc", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--kept", required=True, help="where frames that differ are written")
    parser.add_argument("tests", nargs="*", help="unittest names within the group")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.site, "index.html")):
        print("skipped: no site at %s (make web builds it)" % args.site)
        return SKIPPED
    if not served.chromium_path() or not served.chromedriver_path():
        print("skipped: chromium or chromedriver not found (SHELFDEX_CHROMIUM, SHELFDEX_CHROMEDRIVER)")
        return SKIPPED
    for name in ("site", "launcher", "disc", "source", "kept"):
        setattr(web_case.config, name, os.path.abspath(getattr(args, name)))
    module = __import__(GROUPS[args.group])
    loader = unittest.defaultTestLoader
    suite = (loader.loadTestsFromNames(args.tests, module) if args.tests
             else loader.loadTestsFromModule(module))
    ok = unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

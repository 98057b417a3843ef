#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Where the test command's time went: the time of each step, and the slowest CTest entries
of the suites with the share of its time-out that each used.

    test-times.py --step "set-up=12" --step "32-bit build=410" ... \\
                  --suite 32-bit=build --suite 64-bit=build64 [--slowest 10]

Each suite's times come from the JUnit file CTest wrote (<build>/Testing/ctest-junit.xml,
`ctest --output-junit`), its time-outs from `ctest --show-only=json-v1` (an entry without
a TIMEOUT property has the test preset's default, --default-timeout). An entry that used
more than a third of its time-out is listed apart: on a busy machine it is the one that
turns a pass into a failure (give it a larger time-out, with a note why, or make it
cheaper).
"""
import argparse
import json
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

JUNIT = os.path.join("Testing", "ctest-junit.xml")


def timeouts_of(build, default):
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                             capture_output=True, text=True, check=True).stdout
    timeouts = {}
    for test in json.loads(listing).get("tests", []):
        value = default
        for prop in test.get("properties", []):
            if prop.get("name") == "TIMEOUT":
                value = float(prop["value"])
        timeouts[test["name"]] = value
    return timeouts


def entries_of(label, build, default):
    path = os.path.join(build, JUNIT)
    if not os.path.exists(path):
        print(f"test-times: no {path} (the {label} suite did not run)", file=sys.stderr)
        return []
    timeouts = timeouts_of(build, default)
    entries = []
    for case in ET.parse(path).getroot().iter("testcase"):
        name = case.get("name")
        seconds = float(case.get("time") or 0)
        entries.append((seconds, label, name, timeouts.get(name, default), case.get("status", "")))
    return entries


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--step", action="append", default=[], metavar="NAME=SECONDS")
    parser.add_argument("--suite", action="append", default=[], metavar="LABEL=BUILD")
    parser.add_argument("--slowest", type=int, default=10)
    parser.add_argument("--default-timeout", type=float, default=600)
    args = parser.parse_args()

    print("Time of each step")
    total = 0
    for step in args.step:
        name, _, seconds = step.rpartition("=")
        total += int(seconds)
        print(f"  {name:<28} {int(seconds):>6} s")
    print(f"  {'all':<28} {total:>6} s  ({total / 60:.1f} min)")

    entries = []
    for suite in args.suite:
        label, _, build = suite.partition("=")
        entries += entries_of(label, build, args.default_timeout)
    if not entries:
        return 0
    entries.sort(reverse=True)
    print(f"\nThe {min(args.slowest, len(entries))} slowest CTest entries")
    for seconds, label, name, timeout, _ in entries[:args.slowest]:
        print(f"  {seconds:8.1f} s  {label:<7} {name:<48} {100 * seconds / timeout:4.0f} % of {timeout:.0f} s")
    tight = [e for e in entries if e[0] > e[3] / 3]
    if tight:
        print("\nEntries over a third of their time-out (too little headroom for a busy machine)")
        for seconds, label, name, timeout, _ in tight:
            print(f"  {seconds:8.1f} s  {label:<7} {name:<48} time-out {timeout:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())

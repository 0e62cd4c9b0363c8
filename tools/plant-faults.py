#!/usr/bin/env python3
"""Plants plausible faults one at a time and reports those no test catches.

  tools/plant-faults.py [--list FILE] [--only TEXT] [--clones N] [--jobs N]
                        [--tests REGEX] [--keep]

Each fault of the list (tools/faults.txt by default) is an exact text
replacement in one source file, with a line saying what a user would see.
The tool clones the repository's HEAD into scratch directories, builds a
Debug build in each once, then for every fault: replaces the text (which
must occur exactly once), rebuilds, runs ctest, and puts the text back. A
fault is caught when the build or any test fails. At the end it prints
every fault that passed the whole suite, and exits 1 when there is one.

It is not part of CI: a fault costs one incremental build and one run of
the suite (about two minutes), so the whole list takes a while; --clones
runs several faults at once, each in a clone of its own.

The list: blocks separated by blank lines; '#' lines are comments.
  file: src/summary/SummaryReport.cpp
  sees: the summary starts a new page one line too early
  old:  if (SummaryLineCount + amount > 55) {
  new:  if (SummaryLineCount + amount >= 55) {
'old' and 'new' are taken after the colon and the blanks that follow it;
end a line with a backslash to go on with the next line (a line end is
put in its place).
"""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def parse_list(path):
    """The faults of `path`, as dicts with file, sees, old, new, line."""
    faults = []
    current = {}
    key = None
    with open(path, encoding="utf-8") as listing:
        lines = listing.read().split("\n")
    for number, raw in enumerate(lines, 1):
        if key and current.get("_more"):
            current.pop("_more")
            text = raw
            if text.endswith("\\"):
                current["_more"] = True
                text = text[:-1]
            current[key] += "\n" + text
            continue
        if raw.startswith("#"):
            continue
        if not raw.strip():
            if current:
                faults.append(current)
            current, key = {}, None
            continue
        name, colon, value = raw.partition(":")
        name = name.strip()
        if not colon or name not in ("file", "sees", "old", "new"):
            sys.exit(f"{path}:{number}: expected file:, sees:, old: or new:")
        value = value.lstrip(" ")
        if value.endswith("\\"):
            current["_more"] = True
            value = value[:-1]
        current.setdefault("line", number)
        current[name] = value
        key = name
    if current:
        faults.append(current)
    for fault in faults:
        missing = [k for k in ("file", "sees", "old", "new") if k not in fault]
        if missing:
            sys.exit(f"{path}:{fault['line']}: missing {', '.join(missing)}")
    return faults


def run(command, cwd, log):
    """Runs `command` in `cwd`, its output appended to `log`; True on 0."""
    with open(log, "a", encoding="utf-8") as out:
        out.write(f"$ {' '.join(command)}\n")
        out.flush()
        done = subprocess.run(command, cwd=cwd, stdout=out,
                              stderr=subprocess.STDOUT, check=False)
    return done.returncode == 0


def make_clone(scratch, index, jobs):
    """A clone of HEAD with its Debug build made; its path."""
    clone = os.path.join(scratch, f"clone{index}")
    log = os.path.join(scratch, f"clone{index}.log")
    subprocess.run(["git", "clone", "--quiet", "--no-hardlinks", ROOT, clone],
                   check=True)
    build = ["cmake", "-S", ".", "-B", "build/test", "-G", "Ninja",
             "-DCMAKE_BUILD_TYPE=Debug"]
    if not (run(build, clone, log) and
            run(["cmake", "--build", "build/test", "-j", str(jobs)], clone,
                log)):
        sys.exit(f"the unplanted build failed; see {log}")
    return clone


def plant(clone, fault, jobs, tests, log):
    """Plants `fault` in `clone`, runs the suite, restores; the verdict."""
    path = os.path.join(clone, fault["file"])
    with open(path, encoding="utf-8", errors="surrogateescape") as source:
        original = source.read()
    count = original.count(fault["old"])
    if count != 1:
        return "stale" if count == 0 else "ambiguous"
    planted = original.replace(fault["old"], fault["new"])
    with open(path, "w", encoding="utf-8", errors="surrogateescape") as out:
        out.write(planted)
    try:
        if not run(["cmake", "--build", "build/test", "-j", str(jobs)], clone,
                   log):
            return "does not build"
        command = ["ctest", "--test-dir", "build/test", "-j", str(jobs),
                   "--timeout", "300", "--output-on-failure"]
        if tests:
            command += ["-R", tests]
        return "caught" if not run(command, clone, log) else "NOT CAUGHT"
    finally:
        with open(path, "w", encoding="utf-8",
                  errors="surrogateescape") as out:
            out.write(original)


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    parser.add_argument("--list", default=os.path.join(ROOT, "tools",
                                                       "faults.txt"))
    parser.add_argument("--only", help="faults whose file or 'sees' holds it")
    parser.add_argument("--clones", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--tests", help="ctest -R regex (default: every test)")
    parser.add_argument("--keep", action="store_true",
                        help="keep the scratch directory")
    args = parser.parse_args()

    faults = parse_list(args.list)
    if args.only:
        faults = [f for f in faults
                  if args.only in f["file"] or args.only in f["sees"]]
    if not faults:
        sys.exit("no faults to plant")
    scratch = tempfile.mkdtemp(prefix="plant-faults-")
    print(f"{len(faults)} faults, {args.clones} clone(s), scratch {scratch}",
          flush=True)
    clones = args.clones if args.clones > 0 else 1
    jobs = max(1, args.jobs // clones)
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(clones) as pool:
        free = list(pool.map(lambda i: make_clone(scratch, i, jobs),
                             range(clones)))

    def one(indexed):
        index, fault = indexed
        clone = free.pop()
        try:
            log = os.path.join(scratch, f"fault{index:03}.log")
            verdict = plant(clone, fault, jobs, args.tests, log)
        finally:
            free.append(clone)
        print(f"{verdict:>14}  {fault['file']}:{fault['line']}  {fault['sees']}",
              flush=True)
        return verdict

    with concurrent.futures.ThreadPoolExecutor(clones) as pool:
        verdicts = list(pool.map(one, enumerate(faults, 1)))
    missed = [f for f, v in zip(faults, verdicts) if v == "NOT CAUGHT"]
    broken = [f for f, v in zip(faults, verdicts)
              if v in ("stale", "ambiguous", "does not build")]
    minutes = (time.monotonic() - started) / 60
    print(f"\n{verdicts.count('caught')} caught, {len(missed)} not caught, "
          f"{len(broken)} to mend in the list, in {minutes:.0f} min")
    for fault in missed:
        print(f"  not caught: {fault['file']} (list line {fault['line']}): "
              f"{fault['sees']}")
    for fault, verdict in zip(faults, verdicts):
        if verdict in ("stale", "ambiguous", "does not build"):
            print(f"  {verdict}: {fault['file']} (list line {fault['line']})")
    if args.keep or missed:
        print(f"logs in {scratch}")
    else:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if missed or broken else 0


if __name__ == "__main__":
    sys.exit(main())

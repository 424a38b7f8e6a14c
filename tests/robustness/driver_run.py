# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Running strahomir-script on a script, with a time limit, for the robustness checks."""

import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import random_script  # noqa: E402

GENERATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "random_script.py")


class Outcome:
    """How one run ended: exit status (None on a hang), output lines, error text."""

    def __init__(self, status, stdout, stderr):
        self.status = status
        self.stdout = stdout
        self.stderr = stderr

    @property
    def hung(self):
        return self.status is None

    def records(self):
        """The JSON objects printed, in order; a line that is not one raises ValueError."""
        out = []
        # Only a line feed ends a line: the texts may hold U+2028 and the like.
        for number, line in enumerate(self.stdout.split(b"\n"), 1):
            if not line:
                continue
            try:
                record = json.loads(line.decode("utf-8"))
            except (UnicodeDecodeError, json.JSONDecodeError) as e:
                raise ValueError("output line %d is not a JSON line (%s): %r" % (number, e, line[:200]))
            if not isinstance(record, dict):
                raise ValueError("output line %d is not a JSON object: %r" % (number, line[:200]))
            out.append(record)
        return out

    def describe(self):
        if self.hung:
            lines = self.stdout.count(b"\n")
            return "no end within the time limit (a hang), after %d line%s of output" % (lines, "" if lines == 1 else "s")
        if self.status < 0:
            return "killed by signal %d" % -self.status
        return "exit status %d" % self.status

    def stderr_tail(self, size=3000):
        text = self.stderr.decode("utf-8", "replace")
        return text if len(text) <= size else "…" + text[-size:]


def environment():
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    return env


def silent_failure(outcome):
    """Whether a run ended with status 1 having printed nothing on either
    stream: no outcome of the driver (it ends with 0, or with 2 and a
    message), but what wine now and then gives for a program ended before
    its first line, for a reason not yet found."""
    return outcome.status == 1 and not outcome.stdout and not outcome.stderr


def run(driver, script, timeout, stdin=False):
    """Runs `driver` on the bytes `script`, from a file or from standard input.
    A run that ended silently (see silent_failure) is run once more, with a
    NOTE on standard error; the second run's outcome is the one that counts."""
    outcome = run_once(driver, script, timeout, stdin)
    if silent_failure(outcome):
        again = run_once(driver, script, timeout, stdin)
        sys.stderr.write("NOTE %s ended with exit status 1 before printing anything, on either stream; run again: %s\n"
                         % (os.path.basename(driver), again.describe()))
        outcome = again
    return outcome


def run_once(driver, script, timeout, stdin=False):
    env = environment()
    if stdin:
        try:
            done = subprocess.run([driver], input=script, capture_output=True, timeout=timeout, env=env)
        except subprocess.TimeoutExpired as e:
            return Outcome(None, e.stdout or b"", e.stderr or b"")
        return Outcome(done.returncode, done.stdout, done.stderr)
    with tempfile.NamedTemporaryFile(prefix="strahomir-", suffix=".script") as f:
        f.write(script)
        f.flush()
        try:
            done = subprocess.run([driver, f.name], capture_output=True, timeout=timeout, env=env)
        except subprocess.TimeoutExpired as e:
            return Outcome(None, e.stdout or b"", e.stderr or b"")
        return Outcome(done.returncode, done.stdout, done.stderr)


def encode(lines):
    return "".join(line + "\n" for line in lines).encode("utf-8")


def each(function, items, jobs):
    """function(item) for every item, `jobs` at a time, results in order."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        return list(pool.map(function, items))


def keep(directory, name, script):
    """Saves a failing script for replay; returns its path."""
    os.makedirs(directory, exist_ok=True)
    path = os.path.join(directory, name)
    with open(path, "wb") as f:
        f.write(script)
    return path


class Source:
    """A script a run takes: a file given with --script, or the random script of a seed."""

    def __init__(self, seed=None, path=None, actions=None):
        self.seed = seed
        self.path = path
        self.actions = actions

    @property
    def name(self):
        """How the reports name it: its file, or its seed with the length of the script."""
        return self.path if self.path is not None else "seed %d (--actions %d)" % (self.seed, self.actions)

    def lines(self):
        if self.path is None:
            return random_script.generate(self.seed, self.actions)
        with open(self.path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        while lines and not lines[-1]:
            lines.pop()
        return lines

    def keep(self, directory, script):
        """Where the script that failed can be found again: a file stays where it is; the
        script of a seed, as run (the bytes `script`), is saved in `directory`."""
        if self.path is not None:
            return self.path
        return keep(directory, "seed-%d.script" % self.seed, script)

    def replay(self, driver, kept):
        """The lines that tell how to run it again."""
        if self.path is not None:
            return ["replay: %s %s" % (driver, self.path)]
        return ["replay: python3 %s --seed %d --actions %d > s.script && %s s.script" %
                (GENERATOR, self.seed, self.actions, driver),
                "kept as %s" % kept]


def add_source_arguments(parser, count, actions, files=True):
    """The options that choose the scripts of a run: `count` random ones from --first-seed on,
    or the seeds given with --seed, or (with `files`) the files given with --script; --actions
    is the length of a random one."""
    parser.add_argument("--count", type=int, default=count)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--seed", type=int, action="append", help="run only these seeds")
    if files:
        parser.add_argument("--script", action="append", help="run these script files instead of random ones")
    parser.add_argument("--actions", type=int, default=actions)


def sources(args):
    """The scripts that the options of add_source_arguments chose, in order."""
    if getattr(args, "script", None):
        return [Source(path=path) for path in args.script]
    seeds = args.seed or range(args.first_seed, args.first_seed + args.count)
    return [Source(seed=seed, actions=args.actions) for seed in seeds]

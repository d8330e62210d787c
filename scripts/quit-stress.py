#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the program again and again, plays music, lets Isis speak, quits,
and checks that every run ends within a second of "Quit" with status 0.

    scripts/quit-stress.py build/bin/sothmira RUNS [--load N] [--preload LIBRARY]

The program is driven over the benchmark's command socket
(SOTHMIRA_BENCH_FD). With --load, N busy processes keep the cores loaded
for the whole hunt. With --preload, the library is preloaded into every
run (a watch that ends the program when it breaks a rule). Each run waits
a different, random moment before each step, so that "Quit" lands at many
points of the music's and the voice's work. Exits 1 on the first run that
crashes, hangs or ends with another status, after printing its output.
"""

import argparse
import ctypes
import os
import random
import signal
import socket
import subprocess
import sys
import time

QUIT_LIMIT_S = 1.0
PR_SET_PDEATHSIG = 1


def busy():
    # Dies with the hunt, however the hunt ends.
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
    while True:
        pass


def read_until(sock, wanted, timeout):
    """Reads lines until one equals `wanted`; False on timeout or end."""
    deadline = time.monotonic() + timeout
    buffer = b""
    while time.monotonic() < deadline:
        sock.settimeout(max(0.01, deadline - time.monotonic()))
        try:
            chunk = sock.recv(4096)
        except socket.timeout:
            return False
        if not chunk:
            return False
        buffer += chunk
        lines = buffer.split(b"\n")
        buffer = lines.pop()
        if wanted.encode() in lines:
            return True
    return False


def one_run(program, seed, log, preload):
    rng = random.Random(seed)
    ours, theirs = socket.socketpair()
    env = dict(os.environ)
    if preload:
        env["LD_PRELOAD"] = " ".join(filter(None, [preload, env.get("LD_PRELOAD")]))
    env["SOTHMIRA_BENCH_FD"] = str(theirs.fileno())
    child = subprocess.Popen([program], env=env, stdout=log, stderr=log, pass_fds=(theirs.fileno(),))
    theirs.close()
    steps = []
    try:
        if not read_until(ours, "shown splash", 20):
            return "no splash", None
        time.sleep(rng.uniform(0, 0.5))
        ours.sendall(b"click splash\n")
        if not read_until(ours, "shown form1", 20):
            return "no main window", None
        # Music plays from the start; some runs quit during it, the others
        # once Isis speaks (which stops the music first).
        time.sleep(rng.uniform(0, 0.4))
        if rng.random() < 0.75:
            ours.sendall(b"isis on\n")
            time.sleep(rng.uniform(0, 0.3))
            ours.sendall(b"isis read\n")
            steps.append("isis")
            time.sleep(rng.uniform(0, 1.0))
        quit_at = time.monotonic()
        ours.sendall(b"quit\n")
        try:
            status = child.wait(timeout=QUIT_LIMIT_S * 10)
        except subprocess.TimeoutExpired:
            return "did not end within %.0f s of quit" % (QUIT_LIMIT_S * 10), None
        took = time.monotonic() - quit_at
        if status != 0:
            return "ended with status %d (%s)" % (status, "+".join(steps) or "music"), took
        if took > QUIT_LIMIT_S:
            return "ended %.2f s after quit" % took, took
        return None, took
    finally:
        ours.close()
        if child.poll() is None:
            child.send_signal(signal.SIGABRT)
            child.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("runs", type=int)
    parser.add_argument("--load", type=int, default=0)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--preload")
    args = parser.parse_args()

    loaders = []
    for _ in range(args.load):
        pid = os.fork()
        if pid == 0:
            busy()
        loaders.append(pid)
    worst = 0.0
    failed = 0
    try:
        for run in range(args.runs):
            log_path = "/tmp/sothmira-quit-stress.%d.log" % os.getpid()
            with open(log_path, "w+b") as log:
                problem, took = one_run(args.program, args.seed + run, log, args.preload)
                if took is not None:
                    worst = max(worst, took)
                if problem:
                    failed += 1
                    log.seek(0)
                    print("run %d (seed %d): %s" % (run + 1, args.seed + run, problem))
                    sys.stdout.write(log.read().decode(errors="replace")[-4000:])
                    break
            os.unlink(log_path)
    finally:
        for pid in loaders:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
    print("quit stress: %d runs, %d failed, slowest quit %.3f s (load %d, seed %d)"
          % (run + 1, failed, worst, args.load, args.seed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

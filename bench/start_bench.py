#!/usr/bin/env python3
"""Small runs of the default build against statically linked C floors.

Builds the program as the README's Quick start does (`cmake -S . -B DIR`,
nothing else set) with the benchmark programs beside it, and times, in
interleaved pairs (bench/start_pairs.cpp: each pair runs both commands once,
taking turns to go first, so that a slow spell of a shared machine hits both):

- small 24-bit BMP pictures converted to binary rows in a file, against the
  static C floor (bench/small_floor.c: reads the file, thresholds, writes the
  rows, nothing else);
- `pixelsieve --version` against a static C "hello" (bench/hello.c).

For each it prints the median wall times, the median of the pairs' ratios,
the same for processor time, the minor page faults and, where strace is
installed, the system calls of one run.

    python3 bench/start_bench.py [--pairs 300] [--sizes 128x64,296x128] [--build-dir build-start]
"""
import argparse
import os
import shutil
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def system_calls(command):
    """How many system calls one run of `command` makes (strace -f), or None."""
    if not shutil.which("strace"):
        return None
    with tempfile.NamedTemporaryFile("r", suffix=".strace") as log:
        subprocess.run(["strace", "-f", "-qq", "-o", log.name] + command, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        # One line per call, the process's end (+++ exited) not counted.
        return sum(1 for line in log if not line.lstrip("0123456789 ").startswith("+++"))


def pairs(build, runs, floor, tool):
    """Medians of the floor's and the tool's times and of the pairs' ratios."""
    out = subprocess.run([os.path.join(build, "bench", "start_pairs"), str(runs)] + floor + ["--"] + tool,
                         check=True, capture_output=True, text=True).stdout.split()
    wall_a, wall_b, wall_ratio, faults_a, faults_b, cpu_a, cpu_b, cpu_ratio = out
    return {"wall": (float(wall_a), float(wall_b), float(wall_ratio)), "faults": (int(faults_a), int(faults_b)),
            "cpu": (float(cpu_a), float(cpu_b), float(cpu_ratio))}


def row(what, floor_name, result, calls):
    wall_a, wall_b, wall_ratio = result["wall"]
    cpu_a, cpu_b, cpu_ratio = result["cpu"]
    faults_a, faults_b = result["faults"]
    calls_text = "" if calls is None else f"{calls[0]} / {calls[1]}"
    print(f"| {what} | {floor_name} | {wall_a:.2f} | {wall_b:.2f} | **{wall_ratio:.2f}** | {cpu_ratio:.2f} "
          f"| {faults_a} / {faults_b} | {calls_text} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--pairs", type=int, default=300)
    parser.add_argument("--sizes", default="128x64,296x128")
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build-start"))
    args = parser.parse_args()

    build = args.build_dir
    subprocess.run(["cmake", "-S", ROOT, "-B", build, "-DPIXELSIEVE_BENCH=ON", "-DPIXELSIEVE_TESTS=OFF"], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--parallel", "--target", "pixelsieve", "small_floor", "start_hello",
                    "start_pairs", "make_inputs"], check=True, stdout=subprocess.DEVNULL)
    tool = os.path.join(build, "pixelsieve")
    inputs = os.path.join(build, "inputs")
    scratch = os.path.join(build, "scratch")
    os.makedirs(inputs, exist_ok=True)
    os.makedirs(scratch, exist_ok=True)
    linked = subprocess.run(["ldd", tool], capture_output=True, text=True).stdout.strip()
    print(f"program: {tool} ({'static' if 'not a dynamic' in linked or not linked else 'dynamic'}), "
          f"{os.path.getsize(tool)} bytes")

    print("\n| run | against | floor ms | pixelsieve ms | ratio | processor time ratio "
          "| page faults | system calls |")
    print("|---|---|---:|---:|---:|---:|---:|---:|")
    for size in [s for s in args.sizes.split(",") if s]:
        w, h = (int(v) for v in size.split("x"))
        src = os.path.join(inputs, f"rgb24_{size}.bmp")
        if not os.path.exists(src):
            subprocess.run([os.path.join(build, "bench", "make_inputs"), inputs, str(w), str(h)], check=True,
                           stdout=subprocess.DEVNULL)
        floor = [os.path.join(build, "bench", "small_floor"), src, os.path.join(scratch, "floor.txt")]
        run = [tool, src, "--nooutput", f"--file-output:{os.path.join(scratch, 'tool.txt')}"]
        result = pairs(build, args.pairs, floor, run)
        with open(os.path.join(scratch, "floor.txt"), "rb") as a, open(os.path.join(scratch, "tool.txt"), "rb") as b:
            if a.read() != b.read():
                raise SystemExit(f"{size}: the floor and pixelsieve wrote different rows")
        calls = system_calls(floor), system_calls(run)
        row(f"{size}, 24-bit, rows to a file", "static C floor", result, None if None in calls else calls)
    hello = [os.path.join(build, "bench", "start_hello")]
    version = [tool, "--version"]
    calls = system_calls(hello), system_calls(version)
    row("`--version`", "static C hello", pairs(build, args.pairs, hello, version), None if None in calls else calls)


if __name__ == "__main__":
    main()

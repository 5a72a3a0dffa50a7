#!/usr/bin/env python3
"""Whole-conversion benchmark of pixelsieve against two reference floors.

Builds the project with the benchmark programs, generates photo-like inputs
(24-bit, 1-bit, RLE8, 32-bit bit fields) at several sizes, runs every
conversion several times and prints, per run kind, the median wall time,
megapixels per second and peak resident memory per pixel.

    python3 bench/run.py [--sizes 128x64,1024x768,8192x8192,16384x8192] [--runs 7]

Small pictures (up to 1024 x 768) are also timed against a static C program
that only reads the file and writes the rows (the start-up floor), with
hyperfine (--small-runs runs each, no shell in between), median and spread.

PNG (--png-sizes, 8-bit RGB with the same pixels as the 24-bit BMP): binary
rows to a file against the PNG floor (libspng decoding into memory, nothing
else), ImageMagick, netpbm and Pillow doing the same conversion.

The preparing switches (threshold, luma, dithering, turning) are timed on the
24-bit picture, binary rows to a file, each in turns with the run without
them (so that a slow spell of a shared machine hits both; the ratio is the
median of the ratios of the pairs), and Floyd-Steinberg against Pillow's
Image.convert("1") on the same file where Pillow is installed.
"""
import argparse
import os
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KINDS = ["rgb24", "pal1", "rle8", "bf32"]
# Preparing runs: name, switches, the most they may take against the plain run.
PREPARING = [
    ("prep-threshold", "--threshold:300", 1.05),
    ("prep-luma", "--luma", 1.05),
    ("prep-bayer", "--dither:bayer", 1.2),
    ("prep-floyd", "--dither:floyd", 1.5),
    ("prep-atkinson", "--dither:atkinson", 1.5),
    ("prep-rotate90", "--rotate:90", 1.3),
    ("prep-floyd-rotate90", "--dither:floyd --rotate:90", None),
]


# The byte formats timed against binary rows: name (format and layout), switches.
BYTE_FORMATS = [("c", ""), ("c-pages", " --layout:pages"), ("raw", ""), ("raw-pages", " --layout:pages"),
                ("xbm", ""), ("pbm", "")]


def byte_folders(scratch):
    """Where the byte formats are written: the build's disk, and a file system in
    memory where there is one (so the disk's write-back does not decide the time)."""
    folders = [("disk", scratch)]
    if os.path.isdir("/dev/shm") and os.access("/dev/shm", os.W_OK):
        memory = os.path.join("/dev/shm", f"pixelsieve-bench-{os.getpid()}")
        os.makedirs(memory, exist_ok=True)
        folders.append(("memory", memory))
    return folders


def file_floor(folder, size, runs):
    """Median seconds the file system takes to write `size` bytes from memory to a
    new file and rename it over an existing one of that size, as the tool does."""
    data = bytearray(b"0") * size
    target = os.path.join(folder, "floor")
    walls = []
    for _ in range(runs + 1):
        start = time.perf_counter()
        fd = os.open(target + ".new", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
        os.write(fd, data)
        os.close(fd)
        os.rename(target + ".new", target)
        walls.append(time.perf_counter() - start)
    os.remove(target)
    return sorted(walls[1:])[runs // 2]


def measure(tool_dir, command, runs, scratch):
    """Median wall seconds and peak RSS bytes of `runs` runs, after one warm-up run."""
    helper = os.path.join(tool_dir, "bench", "measure")
    stdout = os.path.join(scratch, "stdout")
    subprocess.run([helper, "1", stdout, command], check=True, stdout=subprocess.DEVNULL)
    result = subprocess.run([helper, str(runs), stdout, command], check=True, capture_output=True, text=True)
    wall, rss = result.stdout.split()
    return float(wall), int(rss)


def measure_paired(tool_dir, plain, command, runs, scratch):
    """`command` and the `plain` run taken in turns, `runs` times each after a
    warm-up of both: medians of the wall seconds of each and of their ratio,
    the ratio of their fastest runs, and the command's peak RSS bytes."""
    helper = os.path.join(tool_dir, "bench", "measure")
    stdout = os.path.join(scratch, "stdout")

    def once(c):
        result = subprocess.run([helper, "1", stdout, c], check=True, capture_output=True, text=True)
        wall, rss = result.stdout.split()
        return float(wall), int(rss)

    once(plain)
    once(command)
    plains, walls, ratios, peak = [], [], [], 0
    for _ in range(runs):
        p = once(plain)[0]
        wall, rss = once(command)
        plains.append(p)
        walls.append(wall)
        ratios.append(wall / p)
        peak = max(peak, rss)
    median = lambda v: sorted(v)[len(v) // 2]
    return median(walls), median(plains), median(ratios), min(walls) / min(plains), peak


def bench_picture(build, w, h):
    """bench/make_inputs' W x H picture (rgb24_WxH.bmp, .png, ...), made once: its path without extension."""
    inputs = os.path.join(build, "inputs")
    name = os.path.join(inputs, f"rgb24_{w}x{h}")
    if not (os.path.exists(name + ".bmp") and os.path.exists(name + ".png")):
        subprocess.run([os.path.join(build, "bench", "make_inputs"), inputs, str(w), str(h)], check=True)
    return name


def bench_photo(build):
    """The 6000 x 4000 JPEG the fitting runs decode (cjpeg at quality 90 of the generated picture)."""
    name = bench_picture(build, 6000, 4000)
    if not os.path.exists(name + ".jpg"):
        subprocess.run(["cjpeg", "-quality", "90", "-outfile", name + ".jpg", name + ".bmp"], check=True)
    return name + ".jpg"


def paired_bench(doc):
    """The command line of a benchmark of paired runs (--runs, --build-dir,
    --tool): its arguments, with the build's scratch and inputs folders made;
    args.tool is the program to time."""
    import argparse
    parser = argparse.ArgumentParser(description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build-bench"))
    parser.add_argument("--tool", default="", help="the program to time, for example the release program "
                        "(default: the build's pixelsieve)")
    args = parser.parse_args()
    args.tool = args.tool or os.path.join(args.build_dir, "pixelsieve")
    for folder in ("inputs", "scratch"):
        os.makedirs(os.path.join(args.build_dir, folder), exist_ok=True)
    return args


def paired_table(build, cases, runs, scratch, digits=3):
    """Measures each case (what, plain command, its name, command, limit) in
    pairs and prints the table the README shows."""
    rows = []
    for what, base, base_name, command, limit in cases:
        wall, base_wall, ratio, fastest, rss = measure_paired(build, base, command, runs, scratch)
        rows.append((what, wall, base_name, base_wall, ratio, fastest, rss, limit))
    print("| run | median s | against | its median s | ratio | fastest ratio | peak RSS MiB | at most |")
    print("|---|---:|---|---:|---:|---:|---:|---:|")
    for what, wall, base_name, base_wall, ratio, fastest, rss, limit in rows:
        print(f"| {what} | {wall:.{digits}f} | {base_name} | {base_wall:.{digits}f} | {ratio:.2f} | {fastest:.2f} | "
              f"{rss / 2**20:.1f} | {limit} |")


def hyperfine(commands, runs, scratch):
    """Median, min and max wall seconds of each command (argument lists, no shell)."""
    import json
    import shlex
    export = os.path.join(scratch, "hyperfine.json")
    subprocess.run(["hyperfine", "-N", "--warmup", "5", "--runs", str(runs), "--export-json", export] +
                   [" ".join(shlex.quote(a) for a in c) for c in commands],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(export) as f:
        results = json.load(f)["results"]
    return [(r["median"], r["min"], r["max"]) for r in results]


def startup_table(build, inputs, sizes, runs, scratch):
    """The tool against the static C floor on small 24-bit pictures."""
    tool = os.path.join(build, "pixelsieve")
    floor = os.path.join(build, "bench", "small_floor")
    out = os.path.join(scratch, "small.txt")
    print("\n| picture (24-bit, rows to a file) | run | median ms | min … max ms | / floor |")
    print("|---|---|---:|---:|---:|")
    for size in sizes:
        src = os.path.join(inputs, f"rgb24_{size}.bmp")
        (fm, fmin, fmax), (tm, tmin, tmax) = hyperfine(
            [[floor, src, out], [tool, src, "--nooutput", f"--file-output:{out}"]], runs, scratch)
        print(f"| {size} | static C floor | {fm * 1e3:.2f} | {fmin * 1e3:.2f} … {fmax * 1e3:.2f} | 1.00 |")
        print(f"| | **pixelsieve** | **{tm * 1e3:.2f}** | {tmin * 1e3:.2f} … {tmax * 1e3:.2f} | {tm / fm:.2f} |")


def png_cases(build, inputs, size, scratch):
    """The PNG runs of one size: the floor, the tool and the peers found here."""
    src = os.path.join(inputs, f"rgb24_{size}.png")
    out = os.path.join(scratch, "out.txt")
    pbm = os.path.join(scratch, "out.pbm")
    cases = [("png-floor", "png", f"{build}/bench/png_floor {src}"),
             ("tool-bin-file", "png", f"{build}/pixelsieve {src} --nooutput --file-output:{out}")]
    if shutil.which("convert"):
        # Debian's ImageMagick policy caps the pixel cache far below a 64-megapixel
        # picture; a policy of the benchmark's own lets it convert at all.
        with open(os.path.join(scratch, "policy.xml"), "w") as f:
            f.write("<policymap>\n" + "".join(
                f'  <policy domain="resource" name="{name}" value="{value}"/>\n'
                for name, value in [("memory", "8GiB"), ("map", "8GiB"), ("area", "1GP"), ("disk", "16GiB"),
                                    ("width", "64KP"), ("height", "64KP")]) + "</policymap>\n")
        cases.append(("imagemagick", "png",
                      f"MAGICK_CONFIGURE_PATH={scratch} convert {src} -threshold 50% -compress none {pbm}"))
    if all(shutil.which(p) for p in ["pngtopnm", "ppmtopgm", "pgmtopbm", "pnmtoplainpnm"]):
        cases.append(("netpbm", "png", f"pngtopnm {src} | ppmtopgm | pgmtopbm -threshold | pnmtoplainpnm > {pbm}"))
    if subprocess.run(["/usr/bin/python3", "-c", "import PIL"], capture_output=True).returncode == 0:
        cases.append(("pillow", "png", f"/usr/bin/python3 {ROOT}/bench/pillow_peer.py {src} {out}"))
    return cases


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sizes", default="128x64,1024x768,8192x8192,16384x8192")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--small-sizes", default="128x64,296x128,1024x768")
    parser.add_argument("--small-runs", type=int, default=80)
    parser.add_argument("--png-sizes", default="8192x8192")
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build-bench"))
    parser.add_argument("--shared", action="store_true", help="time the default build (shared libspng) instead of the static one")
    parser.add_argument("--only", default="", help="comma-separated run names to keep (e.g. tool-bin-file,design-floor)")
    args = parser.parse_args()

    build = args.build_dir
    # The release program: fully static, with libspng compiled in from Debian's source package.
    release = []
    if not args.shared:
        fetched = subprocess.run([os.path.join(ROOT, "cmake", "fetch-spng-source.sh"), os.path.join(ROOT, "deps")],
                                 capture_output=True, text=True)
        if fetched.returncode == 0:
            release = ["-DPIXELSIEVE_STATIC=ON", f"-DPIXELSIEVE_SPNG_SOURCE_DIR={fetched.stdout.split()[-1]}"]
        else:
            print("bench: no libspng source, timing the shared-library build", file=sys.stderr)
    subprocess.run(["cmake", "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DPIXELSIEVE_BENCH=ON",
                    "-DPIXELSIEVE_TESTS=OFF"] + release, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--parallel"], check=True, stdout=subprocess.DEVNULL)
    tool = os.path.join(build, "pixelsieve")
    inputs = os.path.join(build, "inputs")
    scratch = os.path.join(build, "scratch")
    os.makedirs(inputs, exist_ok=True)
    os.makedirs(scratch, exist_ok=True)
    out = os.path.join(scratch, "out.txt")
    netpbm = all(shutil.which(p) for p in ["bmptopnm", "ppmtopgm", "pgmtopbm", "pnmtoplainpnm"])

    small = [sz for sz in args.small_sizes.split(",") if sz]
    for size in small:
        w, h = (int(v) for v in size.split("x"))
        if not os.path.exists(os.path.join(inputs, f"rgb24_{size}.bmp")):
            subprocess.run([os.path.join(build, "bench", "make_inputs"), inputs, str(w), str(h)], check=True)

    rows = []
    folders = byte_folders(scratch)
    byte_plain = {}  # (size, byte-format run) -> the binary-rows run it is taken in turns with
    file_floors = {}  # (size, byte-format run) -> ([its length, bin's], [file-system seconds of each])
    plain_rss = {}  # (size, paired run) -> peak RSS bytes of the run it was paired with
    paired = {}  # (size, preparing run) -> (median s of the plain runs taken in turns with it, median ratio, fastest ratio)
    pillow = subprocess.run(["/usr/bin/python3", "-c", "import PIL"], capture_output=True).returncode == 0
    bmp_sizes = list(filter(None, args.sizes.split(",")))
    png_sizes = list(filter(None, args.png_sizes.split(",")))
    for size in bmp_sizes + [sz for sz in png_sizes if sz not in bmp_sizes]:
        w, h = (int(v) for v in size.split("x"))
        if not os.path.exists(os.path.join(inputs, f"rgb24_{size}.png")):
            subprocess.run([os.path.join(build, "bench", "make_inputs"), inputs, str(w), str(h)], check=True)
        cases = []
        rgb24 = os.path.join(inputs, f"rgb24_{size}.bmp")
        plain_run = f"{tool} {rgb24} --format:bin --nooutput --file-output:{out}"
        if size in bmp_sizes:
            cases.append(("streaming-floor", "rgb24", f"{build}/bench/streaming_floor {rgb24} {out}"))
            cases.append(("design-floor", "rgb24", f"{build}/bench/design_floor {rgb24} {out}"))
            if netpbm:
                cases.append(("netpbm", "rgb24", f"bmptopnm {rgb24} 2>/dev/null | ppmtopgm | pgmtopbm -threshold | "
                                                 f"pnmtoplainpnm > {out}"))
            for kind in KINDS:
                src = os.path.join(inputs, f"{kind}_{size}.bmp")
                for fmt in ["bin", "hex"]:
                    cases.append((f"tool-{fmt}-console", kind, f"{tool} {src} --format:{fmt}"))
                    cases.append((f"tool-{fmt}-file", kind,
                                  f"{tool} {src} --format:{fmt} --nooutput --file-output:{out}"))
            # The byte formats, from the 24-bit picture to a file, each in turns
            # with binary rows, on the disk and in memory.
            for where, folder in folders:
                for fmt, extra in BYTE_FORMATS:
                    def run(f, x=extra):
                        return (f"{tool} {rgb24} --format:{f.split('-')[0]}{x} --nooutput "
                                f"--file-output:{os.path.join(folder, 'byte-' + f)}")
                    cases.append((f"bytes-{fmt}-{where}", "rgb24", run(fmt)))
                    byte_plain[(size, f"bytes-{fmt}-{where}")] = run("bin", "")
            # The preparing switches, and Pillow's Floyd-Steinberg on the same file.
            for name, switches, _ in PREPARING:
                cases.append((name, "rgb24", f"{plain_run} {switches}"))
            if pillow:
                cases.append(("pillow-floyd", "rgb24",
                              f"/usr/bin/python3 -c 'from PIL import Image; Image.open(\"{rgb24}\").convert(\"1\")'"))
        if size in png_sizes:
            cases += png_cases(build, inputs, size, scratch)
        only = set(filter(None, args.only.split(",")))
        for name, kind, command in cases:
            if only and name not in only:
                continue
            if name.startswith("prep-") or name == "pillow-floyd" or name.startswith("bytes-"):
                plain = byte_plain.get((size, name), plain_run)
                wall, plain_wall, ratio, fastest, rss = measure_paired(build, plain, command, args.runs, scratch)
                paired[(size, name)] = (plain_wall, ratio, fastest)
                plain_rss[(size, name)] = measure(build, plain, 1, scratch)[1]
                if name.startswith("bytes-"):
                    # The files just written: this run's and the binary rows'.
                    files = [command.split("--file-output:")[1], plain.split("--file-output:")[1]]
                    lengths = [os.path.getsize(f) for f in files]
                    floors = [file_floor(os.path.dirname(files[0]), n, args.runs) for n in lengths]
                    file_floors[(size, name)] = (lengths, floors)
            else:
                wall, rss = measure(build, command, args.runs, scratch)
            rows.append((size, kind, name, wall, w * h / wall / 1e6, rss / (w * h), rss))
            print(f"{size:>11} {kind:6} {name:18} {wall:8.3f} s", file=sys.stderr)

    print(f"\n{time.strftime('%Y-%m-%d')}, {os.cpu_count()} cores, {os.uname().machine}, median of runs\n")
    print("| size | input | run | median s | MP/s | peak RSS | bytes/pixel |")
    print("|---|---|---|---:|---:|---:|---:|")
    for size, kind, name, wall, mps, bpp, rss in rows:
        print(f"| {size} | {kind} | {name} | {wall:.3f} | {mps:.1f} | {rss / 2**20:.1f} MiB | {bpp:.2f} |")

    if small and shutil.which("hyperfine"):
        startup_table(build, inputs, small, args.small_runs, scratch)

    by = {(r[0], r[1], r[2]): r for r in rows}
    print("\n| size | tool 24-bit bin file / design floor | / streaming floor | netpbm / tool |")
    print("|---|---:|---:|---:|")
    for size in filter(None, args.sizes.split(",")):
        t = by.get((size, "rgb24", "tool-bin-file"))
        d = by.get((size, "rgb24", "design-floor"))
        s = by.get((size, "rgb24", "streaming-floor"))
        n = by.get((size, "rgb24", "netpbm"))
        if t and d and s:
            ratio = f"{n[3] / t[3]:.1f}" if n else "n/a"
            print(f"| {size} | {t[3] / d[3]:.2f} | {t[3] / s[3]:.2f} | {ratio} |")

    # The byte formats against binary rows, and the same without the time the
    # file system alone takes to write and replace files of those lengths (the
    # format's time taken as the median ratio times bin's median).
    print("\n| size | 24-bit to a file | on | median s | bin in turns, median s | time / bin | fastest / fastest "
          "| file length / bin's | file system alone, ms (format, bin) | time without it / bin's | peak RSS / bin |")
    print("|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    for size in bmp_sizes:
        for where, _ in folders:
            for fmt, _ in BYTE_FORMATS:
                name = f"bytes-{fmt}-{where}"
                r = by.get((size, "rgb24", name))
                if not r:
                    continue
                plain, ratio, fastest = paired[(size, name)]
                (length, bin_length), (floor, bin_floor) = file_floors[(size, name)]
                print(f"| {size} | {fmt} | {where} | {r[3]:.3f} | {plain:.3f} | {ratio:.2f} | {fastest:.2f} "
                      f"| {length / bin_length:.2f} | {floor * 1e3:.0f}, {bin_floor * 1e3:.0f} "
                      f"| {(ratio * plain - floor) / (plain - bin_floor):.2f} | {r[6] / plain_rss[(size, name)]:.2f} |")

    print("\n| PNG size | tool / PNG floor | tool bytes/pixel | ImageMagick / tool | netpbm / tool | Pillow / tool |")
    print("|---|---:|---:|---:|---:|---:|")
    for size in png_sizes:
        t = by.get((size, "png", "tool-bin-file"))
        f = by.get((size, "png", "png-floor"))
        if t and f:
            peers = [by.get((size, "png", p)) for p in ["imagemagick", "netpbm", "pillow"]]
            cells = " | ".join(f"{p[3] / t[3]:.1f}" if p else "n/a" for p in peers)
            print(f"| {size} | {t[3] / f[3]:.2f} | {t[5]:.2f} | {cells} |")

    print("\n| size | preparing run | median s | plain run in turns, median s | ratio | fastest / fastest | at most "
          "| peak RSS bytes/pixel |")
    print("|---|---|---:|---:|---:|---:|---:|---:|")
    for size in bmp_sizes:
        for name, _, limit in PREPARING + [("pillow-floyd", "", None)]:
            r = by.get((size, "rgb24", name))
            if r:
                plain, ratio, fastest = paired[(size, name)]
                most = f"{limit:.2f}" if limit else ""
                print(f"| {size} | {name} | {r[3]:.3f} | {plain:.3f} | {ratio:.2f} | {fastest:.2f} | {most} | {r[5]:.2f} |")

    for where, folder in folders:
        if where == "memory":
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()

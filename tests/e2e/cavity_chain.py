#!/usr/bin/env python3
"""The bundled cavity through the whole suite: prekstrv, kestrovan, KVR2VIZ
(TBS and FieldView) and ResFVtoKSX, each in one fresh working directory
with standard input closed (kestrovan answers "n" to keep the
preprocessor's "distance"). Then every converted file is compared with the
solver's own result file:

- the result file's header and names as the solver writes them;
- ResFVtoKSX's a.scalar and a.vector, text for text, from the result's
  velocity;
- the TBS file read by meshio: the grid's points and cells, and node data
  equal to the result's values taken to the grid's vertices through
  "MAT_CVG";
- the FieldView file holding the same node values as 32-bit floats;
- the flow itself: no speed above the lid's, the lid dragging the fluid
  of the control volumes on it along x;
- the cavity partitioned by prekstrv for 2 and 3 CPUs (each in a fresh
  directory): the partition file names a CPU for every node, every CPU's
  mesh file lists its own nodes first in ascending global order and then
  the other nodes of its cells in ascending order; per-CPU result files are
  made from the solver's result through that layout (the other nodes with
  -7777), and KVR2VIZ -m merges them into the same FieldView file as the
  single-domain one (apart from empty face records of faceless regions)
  and a TBS file of the same numbers, within float32 rounding, and the
  same cells as vertex sets.

    cavity_chain.py EXAMPLE_DIR PREKSTRV KESTROVAN KVR2VIZ RESFVTOKSX

Exit status 0 when everything agrees, 1 (with what differs) when not, 77
when meshio cannot be imported.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

try:
    import meshio
except ImportError:
    sys.exit(77)

NAMES = ["pressu", "back_p", "densty", "temperature", "tur_mu",
         "velo_u;Velocity", "velo_v", "velo_w", "N2"]


def records(path):
    """The records of a sequential record file (4-byte length markers)."""
    data = open(path, "rb").read()
    out, at = [], 0
    while at < len(data):
        (n,) = struct.unpack_from("<i", data, at)
        out.append(data[at + 4:at + 4 + n])
        at += 8 + n
    return out


def write_records(path, recs):
    with open(path, "wb") as f:
        for r in recs:
            f.write(struct.pack("<i", len(r)) + r + struct.pack("<i", len(r)))


def run(args, stdin_text=None, cwd=None):
    if stdin_text is None:
        return subprocess.run(args, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              close_fds=True, cwd=cwd).returncode
    return subprocess.run(args, input=stdin_text, capture_output=True, text=True, cwd=cwd).returncode


HALO = -7777.0


def fv_grid_nodes(path):
    """The node coordinates of a FieldView text grid."""
    lines = open(path).read().splitlines()
    at = lines.index("Nodes")
    n = int(lines[at + 1])
    return [tuple(float(x) for x in l.split()) for l in lines[at + 2:at + 2 + n]]


def mesh_nodes(path):
    """The node coordinates of a per-CPU mesh file (fields of 14, five to a line)."""
    lines = open(path).read().splitlines()
    n = int(lines[2].split()[1])
    fields = []
    for l in lines[3:]:
        if len(fields) >= 3 * n:
            break
        fields.extend(float(l[k:k + 14]) for k in range(0, len(l), 14) if l[k:k + 14].strip())
    return [tuple(fields[3 * k:3 * k + 3]) for k in range(n)]


def fv_records_but_faceless(path):
    """A FieldView file's records, the face section of every faceless region left out."""
    recs = records(path)
    out, k = [], 0
    while k < len(recs):
        if len(recs[k]) == 12 and struct.unpack("<3i", recs[k])[0::2] == (1002, 0) and recs[k + 1] == b"":
            k += 2
            continue
        out.append(recs[k])
        k += 1
    return out


def tbs_parts(path):
    """A TBS file's lines but the cells' as word lists, and its cells as vertex sets."""
    numbers, cells = [], []
    for l in open(path).read().splitlines():
        w = l.split()
        if len(w) > 3 and w[2] in ("hex", "tet", "prism", "pyr"):
            cells.append((w[2], frozenset(int(x) for x in w[3:])))
        else:
            numbers.append(w)
    return numbers, sorted(cells, key=lambda c: (c[0], sorted(c[1])))


def same_within_float32(a, b):
    if len(a) != len(b):
        return False
    for x, y in zip(a, b):
        if len(x) != len(y):
            return False
        for p, q in zip(x, y):
            if p == q:
                continue
            try:
                u, v = float(p), float(q)
            except ValueError:
                return False
            if abs(u - v) > 1e-7 * abs(v) + 1e-6:
                return False
    return True


def check_partition(ncpu, fort1, res, prekstrv, kvr2viz, faults):
    """prekstrv partitions the cavity for ncpu CPUs in a directory of its own;
    the per-CPU result files are made from the single-domain result res
    through its partition and merged by KVR2VIZ."""
    where = "%d CPUs" % ncpu
    d = os.path.abspath("cpus%d" % ncpu)
    os.mkdir(d)
    shutil.copy("cavity.fv", d)
    hpc = (" &hpc NCPU=%d, MONITOR=1 /\n &hpc_cntl NPE=%d, MTSFIL='graph', SUBDIR='hpc', HPC_VERTEX='mesh',"
           " HPC_BOUNDARY='bnd', HPC_COMM='comm' /" % (ncpu, ncpu))
    if " &hpc NCPU=1, MONITOR=1 /" not in fort1:
        faults.append("the example's fort.1 has no serial hpc group")
        return
    open(os.path.join(d, "fort.1"), "w").write(fort1.replace(" &hpc NCPU=1, MONITOR=1 /", hpc))
    for c in range(ncpu):
        os.mkdir(os.path.join(d, "hpc_%04d" % c))
    if run([prekstrv], cwd=d) != 0:
        faults.append("%s: prekstrv failed" % where)
        return
    # The log file keeps its unit through the per-CPU files to the end.
    if "Pre-Exec  terminated normaly" not in open(os.path.join(d, "cavity.log")).read():
        faults.append("%s: the log file stops before the end of the run" % where)

    glob = fv_grid_nodes("cavity.fv")
    node_of = {p: i + 1 for i, p in enumerate(glob)}
    part = [int(l) for l in open(os.path.join(d, "graph.part.%d" % ncpu)).read().split()]
    if len(part) != len(glob) or sorted(set(part)) != list(range(ncpu)):
        faults.append("%s: partition file of %d lines, parts %r" % (where, len(part), sorted(set(part))))
        return

    head = res[0]
    it, time, ncv = struct.unpack_from("<idi", head)
    nvar = struct.unpack_from("<i", head, 28)[0]
    fields = res[1 + nvar:]
    for c in range(ncpu):
        cdir = os.path.join(d, "hpc_%04d" % c)
        local = [node_of.get(tuple(round(x, 6) for x in p)) for p in mesh_nodes(os.path.join(cdir, "mesh"))]
        own = [i for i in range(1, len(glob) + 1) if part[i - 1] == c]
        halo = local[len(own):]
        if (local[:len(own)] != own or None in halo or halo != sorted(halo)
                or any(part[g - 1] == c for g in halo)):
            faults.append("%s: CPU %d's mesh file does not list its own nodes first in ascending order,"
                          " then the other nodes of its cells" % (where, c))
            return
        # The solver's layout: value k of every field record is local node k's.
        out = [head[:12] + struct.pack("<i", len(local)) + head[16:]] + res[1:1 + nvar]
        for rec in fields:
            per = len(rec) // 8 // ncv
            vals = struct.unpack("<%dd" % (per * ncv), rec)
            cpu_vals = []
            for k, g in enumerate(local):
                cpu_vals.extend(vals[per * (g - 1):per * g] if k < len(own) else [HALO] * per)
            out.append(struct.pack("<%dd" % len(cpu_vals), *cpu_vals))
        write_records(os.path.join(cdir, "result"), out)

    mp = [kvr2viz, "-gf", "FV", "-g", "cavity.fv", "-m", str(ncpu), "-a", "-mg", "mesh", "-mb", "bnd",
          "-mr", "result"]
    if run(mp + ["-o", "merged.fvb"], cwd=d) != 0 or run(mp + ["-rf", "TBS", "-o", "merged.tbs"], cwd=d) != 0:
        faults.append("%s: KVR2VIZ -m failed" % where)
        return
    if fv_records_but_faceless(os.path.join(d, "merged.fvb")) != fv_records_but_faceless("cavity.fvb"):
        faults.append("%s: the merged FieldView file differs from the single-domain one" % where)
    merged_numbers, merged_cells = tbs_parts(os.path.join(d, "merged.tbs"))
    single_numbers, single_cells = tbs_parts("cavity.tbs")
    if not same_within_float32(merged_numbers, single_numbers):
        faults.append("%s: the merged TBS file's numbers differ from the single-domain ones" % where)
    if merged_cells != single_cells:
        faults.append("%s: the merged TBS file's cells differ from the single-domain ones" % where)
    if "-7777" in open(os.path.join(d, "merged.tbs")).read():
        faults.append("%s: a halo value in the merged TBS file" % where)


def main(example, prekstrv, kestrovan, kvr2viz, resfv):
    faults = []
    work = tempfile.mkdtemp(prefix="kstrv-chain.")
    try:
        for name in os.listdir(example):
            shutil.copy(os.path.join(example, name), work)
        os.chdir(work)
        steps = [
            ("prekstrv", [prekstrv], None),
            ("kestrovan", [kestrovan], "n\n"),
            ("KVR2VIZ to TBS", [kvr2viz, "-gf", "FV", "-g", "cavity.fv", "-r", "cavity.res.kestrovan",
                                "-rf", "TBS", "-o", "cavity.tbs"], None),
            ("KVR2VIZ to FieldView", [kvr2viz, "-gf", "FV", "-g", "cavity.fv", "-r", "cavity.res.kestrovan",
                                      "-o", "cavity.fvb"], None),
            ("ResFVtoKSX", [resfv], "cavity.res.kestrovan\n"),
        ]
        for what, args, stdin_text in steps:
            status = run(args, stdin_text)
            if status != 0:
                print("%s: exit status %d" % (what, status))
                return 1

        res = records("cavity.res.kestrovan")
        it, time, ncv, ncvfac, ncomp, nrans, nvar, eul = struct.unpack("<id6i", res[0])
        names = [r.decode().rstrip() for r in res[1:1 + nvar]]
        if names != NAMES or ncv != 1331 or ncomp != 1 or nrans != 0 or eul != 0:
            faults.append("result header %r, names %r" % ((it, time, ncv, ncomp, nrans, eul), names))
            raise SystemExit
        single = [struct.unpack("<%dd" % ncv, r) for r in res[1 + nvar:1 + nvar + 5]]
        # The velocity record holds the three components of each control
        # volume together.
        vel = struct.unpack("<%dd" % (3 * ncv), res[1 + nvar + 5])
        u, v, w = vel[0::3], vel[1::3], vel[2::3]
        y = struct.unpack("<%dd" % ncv, res[1 + nvar + 6])
        values = single + [u, v, w, y]

        def ksx(columns):
            text = " %11d\n" % ncv
            for i in range(ncv):
                text += " %8d" % i + "".join("%16.5f" % c[i] for c in columns) + "\n"
            return text
        if open("a.scalar").read() != ksx([u]):
            faults.append("a.scalar differs from the result's velo_u")
        if open("a.vector").read() != ksx([u, v, w]):
            faults.append("a.vector differs from the result's velocity")

        cvg = records("MAT_CVG")
        old_of_new = struct.unpack("<%di" % ncv, cvg[1])
        node_value = [[0.0] * ncv for _ in values]
        for k, col in enumerate(values):
            for new, old in enumerate(old_of_new):
                node_value[k][old - 1] = col[new]

        # The TBS file read as UCD: its five header lines become a comment
        # and the count line, its first component line goes.
        tbs = open("cavity.tbs").read().splitlines(True)
        cells_end = 5 + ncv + 1000
        with open("cavity.inp", "w") as f:
            f.write("# TBS file read as UCD\n%d 1000 %d 0 0\n" % (ncv, nvar))
            f.writelines(tbs[5:cells_end] + tbs[cells_end + 1:])
        mesh = meshio.read("cavity.inp", file_format="avsucd")
        if len(mesh.points) != ncv or sum(len(c.data) for c in mesh.cells) != 1000:
            faults.append("TBS: %d points, %d cells" % (len(mesh.points), sum(len(c.data) for c in mesh.cells)))
        # TBS labels its node data with the names (the velocity as one vector).
        data = [mesh.point_data[name] for name in mesh.point_data]
        flat = []
        for d in data:
            flat.extend([list(d[:, j]) for j in range(d.shape[1])] if getattr(d, "ndim", 1) == 2 else [list(d)])
        if len(flat) != len(node_value):
            faults.append("TBS: %d node columns, expected %d" % (len(flat), len(node_value)))
        else:
            for k, (got, want) in enumerate(zip(flat, node_value)):
                # F14.5 fields: five decimals.
                worst = max(abs(a - b) - 1e-7 * abs(b) for a, b in zip(got, want))
                if worst > 5.1e-6:
                    faults.append("TBS column %d (%s) off by %g" % (k + 1, NAMES[k], worst))

        fv = open("cavity.fvb", "rb").read()
        for k in (5, 6, 7):
            packed = struct.pack("<%df" % ncv, *node_value[k])
            if packed not in fv:
                faults.append("FieldView file lacks the node values of %s" % NAMES[k])

        speeds = [(a * a + b * b + c * c) ** 0.5 for a, b, c in zip(u, v, w)]
        if max(speeds) > 1.0 + 1e-9:
            faults.append("a speed of %g is above the lid's 1" % max(speeds))
        points = mesh.points
        on_lid = [node_value[5][i] for i in range(ncv)
                     if abs(points[i][2] - 1.0) < 1e-6 and 0.05 < points[i][0] < 0.95 and 0.05 < points[i][1] < 0.95]
        if not on_lid or min(on_lid) <= 0.0:
            faults.append("the fluid on the lid does not move with it: u from %g" % min(on_lid or [0.0]))

        fort1 = open("fort.1").read()
        for ncpu in (2, 3):
            check_partition(ncpu, fort1, res, prekstrv, kvr2viz, faults)
    except SystemExit:
        pass
    finally:
        os.chdir("/")
        shutil.rmtree(work, ignore_errors=True)
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:6]))

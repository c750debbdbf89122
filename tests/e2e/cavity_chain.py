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
  of the control volumes on it along x.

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


def run(args, stdin_text=None):
    if stdin_text is None:
        return subprocess.run(args, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              close_fds=True).returncode
    return subprocess.run(args, input=stdin_text, capture_output=True, text=True).returncode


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

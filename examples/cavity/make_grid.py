#!/usr/bin/env python3
"""Writes cavity.fv: the lid-driven cavity grid in the FieldView text
layout, the unit cube cut into n x n x n hexahedra (n = 10). Two boundary
regions: "walls" (the four sides and the bottom) and "lid" (z = 1).

    python3 make_grid.py [n]
"""
import sys


def main(n):
    m = n + 1

    def vid(i, j, k):
        return 1 + i + m * (j + m * k)

    out = ["FIELDVIEW 2 5", "CONSTANTS", "0.0", "0.0", "0.0", "0.0", "GRIDS", "1",
           "Boundary Table", "2", "1 walls", "1 lid", "Variable Names", "0", "Nodes", str(m ** 3)]
    out += ["%g %g %g" % (i / n, j / n, k / n) for k in range(m) for j in range(m) for i in range(m)]
    faces = []
    for a in range(n):
        for b in range(n):
            faces.append((1, [vid(0, a, b), vid(0, a, b + 1), vid(0, a + 1, b + 1), vid(0, a + 1, b)]))
            faces.append((1, [vid(n, a, b), vid(n, a + 1, b), vid(n, a + 1, b + 1), vid(n, a, b + 1)]))
            faces.append((1, [vid(a, 0, b), vid(a + 1, 0, b), vid(a + 1, 0, b + 1), vid(a, 0, b + 1)]))
            faces.append((1, [vid(a, n, b), vid(a, n, b + 1), vid(a + 1, n, b + 1), vid(a + 1, n, b)]))
            faces.append((1, [vid(a, b, 0), vid(a, b + 1, 0), vid(a + 1, b + 1, 0), vid(a + 1, b, 0)]))
            faces.append((2, [vid(a, b, n), vid(a + 1, b, n), vid(a + 1, b + 1, n), vid(a, b + 1, n)]))
    out += ["Boundary Faces", str(len(faces))]
    out += [" ".join(str(x) for x in [r, 4] + v) for r, v in faces]
    out.append("Elements")
    for k in range(n):
        for j in range(n):
            for i in range(n):
                # FieldView's hexahedron order: the bottom face's corners
                # (i,j), (i+1,j), (i,j+1), (i+1,j+1), then the top face's.
                v = [vid(i, j, k), vid(i + 1, j, k), vid(i, j + 1, k), vid(i + 1, j + 1, k),
                     vid(i, j, k + 1), vid(i + 1, j, k + 1), vid(i, j + 1, k + 1), vid(i + 1, j + 1, k + 1)]
                out.append(" ".join(str(x) for x in [2, 1] + v))
    out.append("Variables")
    with open("cavity.fv", "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 10)

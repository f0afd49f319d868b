#!/usr/bin/env python3
"""Numerical prototype of the tape hysteresis model (Jiles-Atherton), in
plain Python 3 doubles, as an independent reference for the C++ model.

Command line: reads one number per line on standard input and writes one
number per line on standard output, each printed with repr() so that it
reads back exactly.

    python3 hysteresis.py [--mode M] [--drive D] [--width W] [--sat S]
                          [--fs RATE] [--float32] [--dmdt] < in.txt > out.txt

  --mode M    solver mode: 0 RK2, 1 RK4, 2 Newton-Raphson x4, 3 NR x8, any
              other integer RK2; "unset" keeps the constructed solver (NR
              with no iterations). Default 2.
  --drive D, --width W, --sat S
              hysteresis parameters, rounded to single precision as the
              setter's float arguments are. Default 0.1, 0.1, 0.
  --fs RATE   sampling rate in Hz at which the model runs (the host rate
              times the oversampling factor). Default: not set, which leaves
              the constructed period of 1/48000 s.
  --float32   round every input to single precision before it is used and
              every output after, as the type stage does with its samples.
  --dmdt      instead of running samples, read lines "M H H_d" and print
              dMdt(M, H, H_d) of a freshly set-up model for each.

Without --dmdt each input is a field sample x; the output is the sample
that the type stage writes back: the per-sample step of its owner (field
derivative by the alpha transform, the current solver, with Newton-Raphson a
sample that moves the field too far or does not settle solved again in
shorter steps, a result that is not a number or lies above the upper limit
replaced by 0, state stored).

Products and sums are evaluated left to right as written, so results agree
with a straightforward double-precision implementation to the last bits.
"""

import argparse
import math
import struct
import sys


# A Newton-Raphson result whose last update exceeds SETTLED_UPDATE * M_s, or
# that lies beyond LARGEST_MAGNETISATION * M_s, has not settled; a step whose
# field moves further than LONGEST_FIELD_STEP * a is too long for one
# trapezoid. Either is solved again in steps that move the field at most
# LONGEST_SUB_STEP * a, at most 2**MAX_SUB_STEP_LEVELS of them.
SETTLED_UPDATE = 1.0e-4
LARGEST_MAGNETISATION = 1.5
LONGEST_FIELD_STEP = 0.5
LONGEST_SUB_STEP = 0.25
MAX_SUB_STEP_LEVELS = 4


def to_float32(x):
    try:
        return struct.unpack("<f", struct.pack("<f", x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)


def div(a, b):
    """a / b with IEEE 754 results where Python would raise."""
    if b != 0.0:
        return a / b
    if a == 0.0 or math.isnan(a):
        return math.nan
    return math.copysign(math.inf, a) * math.copysign(1.0, b)


def sqrt(x):
    return math.sqrt(x) if x >= 0.0 else math.nan


def sign(x):
    return (x > 0.0) - (x < 0.0)


class HysteresisProcessor:
    def __init__(self):
        self.iterations = 0
        self.solver = self.solveNR
        self.T = 1.0 / 48000.0
        self.h = (1.0 / 48000.0) / 1.9
        self.M_s = 1.0
        self.a = 0.25
        self.alpha = 0.0016
        self.k = 0.47875
        self.c = 0.17
        self.upper_limit = 20.0
        self._precompute()
        self.M_prev = 0.0
        self.H_prev = 0.0
        self.H_d_prev = 0.0
        self.Q = 0.0
        self.M_diff = 0.0
        self.L_prime = 0.0
        self.one_minus_c_delta_M = 0.0
        self.D1 = 0.0
        self.D = 0.0
        self.coth = 0.0
        self.small_Q = False

    def _precompute(self):
        self.one_minus_c = 1.0 - self.c
        self.alpha_Ms_a = self.alpha * self.M_s / self.a
        self.c_Ms_a = self.c * self.M_s / self.a
        self.c_alpha_Ms_a = self.c * self.alpha * self.M_s / self.a
        self.c_alpha_Ms_a2 = self.c_alpha_Ms_a / self.a
        self.c_alpha2_Ms_a2 = self.c_alpha_Ms_a2 * self.alpha

    def setSampleRate(self, fs):
        self.T = div(1.0, fs)
        self.h = self.T / 1.9

    def setHysteresisParameters(self, drive, width, sat):
        drive, width, sat = to_float32(drive), to_float32(width), to_float32(sat)
        self.M_s = 0.5 + 1.5 * (1.0 - sat)
        self.a = div(self.M_s, 0.01 + 6.0 * drive)
        self.c = sqrt(1.0 - width) - 0.01
        self.k = 0.47875
        self.upper_limit = 20.0
        self._precompute()

    def setHysteresisSolver(self, mode):
        self.iterations = 0
        self.solver = self.solveNR
        if mode == 1:
            self.solver = self.solveRK4
        elif mode == 2:
            self.iterations = 4
        elif mode == 3:
            self.iterations = 8
        else:
            self.solver = self.solveRK2

    def reset(self):
        self.M_prev = 0.0
        self.H_prev = 0.0
        self.H_d_prev = 0.0
        self.coth = 0.0
        self.small_Q = False

    def dMdt(self, M, H, H_d):
        Q = div(H + self.alpha * M, self.a)
        self.Q = Q
        t = math.tanh(Q)
        self.coth = div(1.0, t)
        self.small_Q = -0.001 < Q < 0.001
        L = Q / 3.0 if self.small_Q else self.coth - div(1.0, Q)
        self.M_diff = self.M_s * L - M
        delta = 1.0 if H_d >= 0.0 else -1.0
        delta_M = 1.0 if sign(delta) == sign(self.M_diff) else 0.0
        if self.small_Q:
            self.L_prime = 1.0 / 3.0
        else:
            self.L_prime = div(1.0, Q * Q) - self.coth * self.coth + 1.0
        self.one_minus_c_delta_M = self.one_minus_c * delta_M
        self.D1 = self.one_minus_c * delta * self.k - self.alpha * self.M_diff
        self.D = 1.0 - self.c_alpha_Ms_a * self.L_prime
        return div((self.c_Ms_a * self.L_prime
                    + div(self.one_minus_c_delta_M * self.M_diff, self.D1)) * H_d, self.D)

    def solveRK2(self, H, H_d):
        M0, H0, H_d0 = self.M_prev, self.H_prev, self.H_d_prev
        k1 = self.T * self.dMdt(M0, H0, H_d0)
        k2 = self.T * self.dMdt(M0 + k1 / 2.0, (H + H0) / 2.0, (H_d + H_d0) / 2.0)
        return M0 + k2

    def solveRK4(self, H, H_d):
        M0, H0, H_d0 = self.M_prev, self.H_prev, self.H_d_prev
        H_m = (H0 + H) / 2.0
        H_dm = (H_d0 + H_d) / 2.0
        k1 = self.T * self.dMdt(M0, H0, H_d0)
        k2 = self.T * self.dMdt(M0 + k1 / 2.0, H_m, H_dm)
        k3 = self.T * self.dMdt(M0 + k2 / 2.0, H_m, H_dm)
        k4 = self.T * self.dMdt(M0 + k3, H, H_d)
        return M0 + k1 / 6.0 + k2 / 3.0 + k3 / 3.0 + k4 / 6.0

    def solveNR(self, H, H_d):
        M0 = self.M_prev
        M = M0
        self.last_update = 0.0
        f0 = self.dMdt(M0, self.H_prev, self.H_d_prev)
        for _ in range(self.iterations):
            f = self.dMdt(M, H, H_d)
            Q, coth = self.Q, self.coth
            if self.small_Q:
                L2 = -2.0 * Q / 15.0
            else:
                L2 = 2.0 * coth * (coth * coth - 1.0) - div(2.0, Q * Q * Q)
            M_diff2 = self.alpha_Ms_a * self.L_prime - 1.0
            P1 = self.one_minus_c_delta_M * (div(M_diff2, self.D1)
                                             + div(self.alpha * self.M_diff * M_diff2, self.D1 * self.D1))
            P2 = self.c_alpha_Ms_a2 * L2
            J = div((P1 + P2) * H_d, self.D) + div(self.c_alpha2_Ms_a2 * L2 * f, self.D)
            self.last_update = div(M - M0 - self.h * (f + f0), 1.0 - self.h * J)
            M = M - self.last_update
        return M

    def is_settled(self, M):
        return (abs(self.last_update) <= SETTLED_UPDATE * self.M_s
                and abs(M) <= LARGEST_MAGNETISATION * self.M_s)

    def is_short_step(self, H):
        return abs(H - self.H_prev) <= LONGEST_FIELD_STEP * self.a

    def solveNRInSubSteps(self, H):
        """The sample again as steps along the straight line from the
        previous field to H, at the line's rate of change, each halved until
        it settles (down to 2**MAX_SUB_STEP_LEVELS steps per sample); where
        even the shortest does not, M holds over it."""
        finest = 1 << MAX_SUB_STEP_LEVELS
        H0, M0, T, h = self.H_prev, self.M_prev, self.T, self.h
        H_d_prev = self.H_d_prev

        def along(position):
            t = position / finest
            return (1.0 - t) * H0 + t * H

        coarsest = 1
        while coarsest < MAX_SUB_STEP_LEVELS and abs(H - H0) > LONGEST_SUB_STEP * self.a * (1 << coarsest):
            coarsest += 1

        line_H_d = div(H - H0, T)
        M = M0
        position = 0
        level = coarsest
        while position < finest:
            length = finest >> level
            end = position + length
            self.M_prev, self.H_prev, self.H_d_prev = M, along(position), line_H_d
            self.h = h * length / finest
            result = self.solveNR(along(end), line_H_d)
            settled = self.is_settled(result)
            if not settled and level < MAX_SUB_STEP_LEVELS:
                level += 1
                continue
            if settled:
                M = result
            position = end
            if level > coarsest and position % (2 * length) == 0:
                level -= 1

        self.M_prev, self.H_prev, self.H_d_prev, self.h = M0, H0, H_d_prev, h
        return M


def process_sample(processor, x):
    """The owner's per-sample step: one field sample in, magnetisation out."""
    H = float(x)
    H_d = (1.8 / processor.T) * (H - processor.H_prev) - 0.8 * processor.H_d_prev
    M = processor.solver(H, H_d)
    if processor.solver == processor.solveNR and not (processor.is_short_step(H) and processor.is_settled(M)):
        M = processor.solveNRInSubSteps(H)
    if math.isnan(M) or M > processor.upper_limit:
        M = 0.0
    processor.M_prev = M
    processor.H_prev = H
    processor.H_d_prev = H_d
    return M


def make_processor(args):
    processor = HysteresisProcessor()
    if args.fs is not None:
        processor.setSampleRate(args.fs)
    processor.setHysteresisParameters(args.drive, args.width, args.sat)
    if args.mode != "unset":
        processor.setHysteresisSolver(int(args.mode))
    return processor


def main(argv):
    parser = argparse.ArgumentParser(description="Tape hysteresis reference model")
    parser.add_argument("--mode", default="2")
    parser.add_argument("--drive", type=float, default=0.1)
    parser.add_argument("--width", type=float, default=0.1)
    parser.add_argument("--sat", type=float, default=0.0)
    parser.add_argument("--fs", type=float, default=None)
    parser.add_argument("--float32", action="store_true")
    parser.add_argument("--dmdt", action="store_true")
    args = parser.parse_args(argv)

    if args.mode != "unset":
        try:
            int(args.mode)
        except ValueError:
            parser.error("--mode takes an integer or 'unset'")

    processor = make_processor(args)
    single = to_float32 if args.float32 else float
    out = []

    for line in sys.stdin:
        fields = line.split()
        if not fields:
            continue
        if args.dmdt:
            M, H, H_d = (float(v) for v in fields[:3])
            out.append(repr(processor.dMdt(M, H, H_d)))
        else:
            out.append(repr(single(process_sample(processor, single(float(fields[0]))))))

    sys.stdout.write("".join(v + "\n" for v in out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

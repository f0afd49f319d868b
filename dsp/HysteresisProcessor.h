#pragma once

#include <array>
#include <cmath>
#include <cstddef>

/** Jiles-Atherton model of tape magnetisation for one channel, in double
    precision: the field H goes in, the magnetisation M comes out.

    The per-sample step is shared with the owner: the owner forms the field
    derivative, calls the stored solver, limits the result and writes the
    previous-sample state back. That is why the state is open here.

    The arithmetic is written once, over N processors at a time ("lanes"), so
    that an owner running both channels can step them in lockstep: the two
    channels' hyperbolic tangents and divisions are independent and overlap
    in the processor's pipeline. The single-channel operations are the same
    code with one lane, so both give bit-identical results.
*/
class HysteresisProcessor
{
public:
    using Solver = double (HysteresisProcessor::*) (double, double) noexcept;

    template <std::size_t N>
    using Lanes = std::array<HysteresisProcessor*, N>;

    template <std::size_t N>
    using Values = std::array<double, N>;

    HysteresisProcessor() noexcept;

    /** T = 1/fs and the trapezoidal step T/1.9; fs is the oversampled rate. */
    void setSampleRate (double fs) noexcept;

    /** Sets M_s, a and c and refreshes every product derived from them. */
    void setHysteresisParameters (float drive, float width, float sat) noexcept;

    /** 0: RK2, 1: RK4, 2: Newton-Raphson with 4 iterations, 3: with 8;
        anything else: RK2. */
    void setHysteresisSolver (int mode) noexcept;

    /** Zeroes the carried state; parameters, solver and T stay. */
    void reset() noexcept;

    /** dM/dt; leaves its intermediates in the last-evaluation fields. */
    double dMdt (double M, double H, double H_d) noexcept  { return dMdt<1> ({ this }, { M }, { H }, { H_d })[0]; }

    // Each returns the magnetisation of the current sample from the stored
    // previous state; none of them writes that state.
    double solveRK2 (double H, double H_d) noexcept        { return solveRK2<1> ({ this }, { H }, { H_d })[0]; }
    double solveRK4 (double H, double H_d) noexcept        { return solveRK4<1> ({ this }, { H }, { H_d })[0]; }
    double solveNR (double H, double H_d) noexcept         { return solveNR<1> ({ this }, { H }, { H_d })[0]; }

    /** The same operations on N processors in lockstep. The Newton-Raphson
        solver runs the first processor's iteration count on every lane. */
    template <std::size_t N>
    static Values<N> dMdt (const Lanes<N>& p, const Values<N>& M, const Values<N>& H, const Values<N>& H_d) noexcept;

    template <std::size_t N>
    static Values<N> solveRK2 (const Lanes<N>& p, const Values<N>& H, const Values<N>& H_d) noexcept;

    template <std::size_t N>
    static Values<N> solveRK4 (const Lanes<N>& p, const Values<N>& H, const Values<N>& H_d) noexcept;

    template <std::size_t N>
    static Values<N> solveNR (const Lanes<N>& p, const Values<N>& H, const Values<N>& H_d) noexcept;

    /** The same solve, also handing back each lane's last Newton update: how
        far the final iteration still moved M, which says how near the
        solution the fixed iteration count stopped. */
    template <std::size_t N>
    static Values<N> solveNR (const Lanes<N>& p, const Values<N>& H, const Values<N>& H_d,
                              Values<N>& lastUpdate) noexcept;

    /** Whether a Newton-Raphson result with this last update can stand: it
        settled, and it lies where the magnetisation can be. */
    bool isSettled (double M, double lastUpdate) const noexcept
    {
        return std::abs (lastUpdate) <= settledUpdate * Ms && std::abs (M) <= largestMagnetisation * Ms;
    }

    /** Whether the step from the stored previous field to H is short enough
        for one trapezoid: a longer one spans so much of the curve's bend
        that even a settled solve lands far from the path the field takes. */
    bool isShortStep (double H) const noexcept
    {
        return std::abs (H - prevH) <= longestFieldStep * a;
    }

    /** The Newton-Raphson solve of the current sample, from the stored
        previous state to H, as a run of shorter steps along the straight
        line between the two fields, at the line's rate of change; each step
        that does not settle is split further. For a sample whose single
        step is too long or does not settle; writes no state. */
    double solveNRInSubSteps (double H) noexcept;

    /** A last Newton update above this share of M_s means the iterations
        stopped short of the solution. Well-resolved samples finish orders of
        magnitude below it. */
    static constexpr double settledUpdate = 1.0e-4;

    /** Beyond this share of M_s a magnetisation is a solver's runaway, not
        the curve's: the curve itself stays inside M_s. */
    static constexpr double largestMagnetisation = 1.5;

    /** The longest field change of one step, as a share of a. A normal
        programme at the host rate stays inside it, and the oversampled
        rates keep the field far inside it. */
    static constexpr double longestFieldStep = 0.5;

    /** The longest field change of one sub-step, as a share of a: about the
        longest step of a normal programme at the host rate, so that a split
        sample is resolved as finely as those. Longer ones misjudge the
        slope where the field turns. */
    static constexpr double longestSubStep = 0.25;

    /** A sample splits into at most 2^maxSubStepLevels steps, which bounds
        the work of one sample. */
    static constexpr int maxSubStepLevels = 4;

    /** Below this magnitude (exclusive) the Langevin function and its
        derivatives use their series forms. */
    static constexpr double smallQBound = 0.001;

    //==============================================================================
    int numIterations = 0;
    Solver solver = &HysteresisProcessor::solveNR;

    double T = 1.0 / 48000.0;
    double halfStep = (1.0 / 48000.0) / 1.9;

    double Ms = 1.0;
    double a = 0.25;
    double alpha = 0.0016;
    double k = 0.47875;
    double c = 0.17;
    double upperLimit = 20.0;

    double oneMinusC = 0.0;
    double alphaMsOverA = 0.0;
    double cMsOverA = 0.0;
    double cAlphaMsOverA = 0.0;
    double cAlphaMsOverASquared = 0.0;
    double cAlphaSquaredMsOverASquared = 0.0;

    double prevM = 0.0;
    double prevH = 0.0;
    double prevHd = 0.0;

    // Intermediates of the last dMdt, which the Newton-Raphson Jacobian reuses.
    double Q;
    double Mdiff;
    double langevinDerivative;
    double oneMinusCDeltaM;
    double D1;
    double D;
    double cothQ = 0.0;
    bool smallQ = false;

    /** L''(Q) of the last evaluation, in the branch that it chose. */
    double langevinSecondDerivative() const noexcept
    {
        return smallQ ? -2.0 * Q / 15.0
                      : 2.0 * cothQ * (cothQ * cothQ - 1.0) - 2.0 / (Q * Q * Q);
    }

private:
    void updatePrecomputedProducts() noexcept;
};

//==============================================================================
template <std::size_t N>
inline HysteresisProcessor::Values<N> HysteresisProcessor::dMdt (const Lanes<N>& p,
                                                                 const Values<N>& M,
                                                                 const Values<N>& H,
                                                                 const Values<N>& H_d) noexcept
{
    Values<N> Qs, coths, result;

    for (std::size_t l = 0; l < N; ++l)
        Qs[l] = (H[l] + p[l]->alpha * M[l]) / p[l]->a;

    // Computed for every Q, also where the small branch leaves it unused; at
    // Q = 0 it is infinite, which must not trap.
    for (std::size_t l = 0; l < N; ++l)
        coths[l] = 1.0 / std::tanh (Qs[l]);

    for (std::size_t l = 0; l < N; ++l)
    {
        auto& s = *p[l];
        const auto q = Qs[l];
        const auto coth = coths[l];
        const auto small = (-smallQBound < q && q < smallQBound);

        const auto langevin = small ? q / 3.0 : coth - 1.0 / q;
        const auto mDiff = s.Ms * langevin - M[l];

        // A field that stands still counts as rising.
        const auto delta = H_d[l] >= 0.0 ? 1.0 : -1.0;

        // sign (delta) == sign (mDiff), where 0 (and NaN) has sign 0.
        const auto deltaM = (delta > 0.0 ? mDiff > 0.0 : mDiff < 0.0) ? 1.0 : 0.0;

        const auto dL = small ? 1.0 / 3.0 : 1.0 / (q * q) - coth * coth + 1.0;
        const auto irreversible = s.oneMinusC * deltaM;
        const auto d1 = s.oneMinusC * delta * s.k - s.alpha * mDiff;
        const auto d = 1.0 - s.cAlphaMsOverA * dL;

        s.Q = q;
        s.cothQ = coth;
        s.smallQ = small;
        s.Mdiff = mDiff;
        s.langevinDerivative = dL;
        s.oneMinusCDeltaM = irreversible;
        s.D1 = d1;
        s.D = d;

        result[l] = (s.cMsOverA * dL + irreversible * mDiff / d1) * H_d[l] / d;
    }

    return result;
}

template <std::size_t N>
inline HysteresisProcessor::Values<N> HysteresisProcessor::solveRK2 (const Lanes<N>& p,
                                                                     const Values<N>& H,
                                                                     const Values<N>& H_d) noexcept
{
    Values<N> M0, H0, Hd0, M1, Hm, Hdm, result;

    for (std::size_t l = 0; l < N; ++l)
    {
        M0[l] = p[l]->prevM;
        H0[l] = p[l]->prevH;
        Hd0[l] = p[l]->prevHd;
    }

    const auto f1 = dMdt<N> (p, M0, H0, Hd0);

    for (std::size_t l = 0; l < N; ++l)
    {
        M1[l] = M0[l] + p[l]->T * f1[l] / 2.0;
        Hm[l] = (H[l] + H0[l]) / 2.0;
        Hdm[l] = (H_d[l] + Hd0[l]) / 2.0;
    }

    const auto f2 = dMdt<N> (p, M1, Hm, Hdm);

    for (std::size_t l = 0; l < N; ++l)
        result[l] = M0[l] + p[l]->T * f2[l];

    return result;
}

template <std::size_t N>
inline HysteresisProcessor::Values<N> HysteresisProcessor::solveRK4 (const Lanes<N>& p,
                                                                     const Values<N>& H,
                                                                     const Values<N>& H_d) noexcept
{
    Values<N> M0, H0, Hd0, Hm, Hdm, k1, k2, k3, k4, M, result;

    for (std::size_t l = 0; l < N; ++l)
    {
        M0[l] = p[l]->prevM;
        H0[l] = p[l]->prevH;
        Hd0[l] = p[l]->prevHd;
        Hm[l] = (H0[l] + H[l]) / 2.0;
        Hdm[l] = (Hd0[l] + H_d[l]) / 2.0;
    }

    const auto f1 = dMdt<N> (p, M0, H0, Hd0);

    for (std::size_t l = 0; l < N; ++l)
    {
        k1[l] = p[l]->T * f1[l];
        M[l] = M0[l] + k1[l] / 2.0;
    }

    const auto f2 = dMdt<N> (p, M, Hm, Hdm);

    for (std::size_t l = 0; l < N; ++l)
    {
        k2[l] = p[l]->T * f2[l];
        M[l] = M0[l] + k2[l] / 2.0;
    }

    const auto f3 = dMdt<N> (p, M, Hm, Hdm);

    for (std::size_t l = 0; l < N; ++l)
    {
        k3[l] = p[l]->T * f3[l];
        M[l] = M0[l] + k3[l];
    }

    const auto f4 = dMdt<N> (p, M, H, H_d);

    for (std::size_t l = 0; l < N; ++l)
    {
        k4[l] = p[l]->T * f4[l];
        result[l] = M0[l] + k1[l] / 6.0 + k2[l] / 3.0 + k3[l] / 3.0 + k4[l] / 6.0;
    }

    return result;
}

template <std::size_t N>
inline HysteresisProcessor::Values<N> HysteresisProcessor::solveNR (const Lanes<N>& p,
                                                                    const Values<N>& H,
                                                                    const Values<N>& H_d) noexcept
{
    Values<N> lastUpdate;
    return solveNR<N> (p, H, H_d, lastUpdate);
}

template <std::size_t N>
inline HysteresisProcessor::Values<N> HysteresisProcessor::solveNR (const Lanes<N>& p,
                                                                    const Values<N>& H,
                                                                    const Values<N>& H_d,
                                                                    Values<N>& lastUpdate) noexcept
{
    Values<N> M0, H0, Hd0;
    lastUpdate.fill (0.0);

    for (std::size_t l = 0; l < N; ++l)
    {
        M0[l] = p[l]->prevM;
        H0[l] = p[l]->prevH;
        Hd0[l] = p[l]->prevHd;
    }

    const auto iterations = p[0]->numIterations;

    if (iterations <= 0)
    {
        dMdt<N> (p, M0, H0, Hd0);
        return M0;
    }

    // f0 and the first iteration's derivative both start from M0, so they
    // are evaluated side by side. The first iteration's lanes come last and
    // so leave their intermediates in the fields, as the iteration needs.
    Lanes<2 * N> pairedLanes;
    Values<2 * N> pairedM, pairedH, pairedHd;

    for (std::size_t l = 0; l < N; ++l)
    {
        pairedLanes[l] = pairedLanes[N + l] = p[l];
        pairedM[l] = pairedM[N + l] = M0[l];
        pairedH[l] = H0[l];
        pairedHd[l] = Hd0[l];
        pairedH[N + l] = H[l];
        pairedHd[N + l] = H_d[l];
    }

    const auto paired = dMdt<2 * N> (pairedLanes, pairedM, pairedH, pairedHd);
    Values<N> f0, f;

    for (std::size_t l = 0; l < N; ++l)
    {
        f0[l] = paired[l];
        f[l] = paired[N + l];
    }

    auto M = M0;

    // A fixed number of iterations and no convergence test, so every sample
    // costs the same.
    for (int i = 0; i < iterations; ++i)
    {
        if (i > 0)
            f = dMdt<N> (p, M, H, H_d);

        for (std::size_t l = 0; l < N; ++l)
        {
            const auto& s = *p[l];
            const auto langevin2 = s.langevinSecondDerivative();
            const auto mDiffDerivative = s.alphaMsOverA * s.langevinDerivative - 1.0;
            const auto P1 = s.oneMinusCDeltaM * (mDiffDerivative / s.D1
                                                 + s.alpha * s.Mdiff * mDiffDerivative / (s.D1 * s.D1));
            const auto P2 = s.cAlphaMsOverASquared * langevin2;
            const auto J = (P1 + P2) * H_d[l] / s.D + s.cAlphaSquaredMsOverASquared * langevin2 * f[l] / s.D;

            lastUpdate[l] = (M[l] - M0[l] - s.halfStep * (f[l] + f0[l])) / (1.0 - s.halfStep * J);
            M[l] = M[l] - lastUpdate[l];
        }
    }

    return M;
}

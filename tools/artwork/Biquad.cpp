/*
 * Designs second-order equaliser sections and runs them one sample at a time. Each design derives
 * its shared terms through Prewarp, then has normalised divide the coefficients by a0, which
 * process relies on. A section carries its own signal history, so each signal needs its own copy,
 * fed in order.
 */
#include "Biquad.h"

#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;

Biquad normalised (double b0, double b1, double b2, double a0, double a1, double a2)
{
    Biquad f;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}

// The frequency should lie between 0 and half the sample rate, and q must be above 0, since alpha
// divides by it.
struct Prewarp
{
    Prewarp (double sampleRate, double frequency, double q)
        : w (2.0 * pi * frequency / sampleRate), cosW (std::cos (w)), alpha (std::sin (w) / (2.0 * q)) {}

    // w stays first: members are initialised in this order, and the other two are computed from
    // it.
    double w, cosW, alpha;
};
} // namespace

Biquad Biquad::lowShelf (double sampleRate, double frequency, double q, double gainDb)
{
    const Prewarp p (sampleRate, frequency, q);
    // Dividing by 40 makes A the square root of the linear gain, and the shelf reaches A squared:
    // 6 dB gives A of about 1.41 and a gain of about 2 at the low end.
    const auto A = std::pow (10.0, gainDb / 40.0);
    const auto k = 2.0 * std::sqrt (A) * p.alpha;

    return normalised (A * ((A + 1.0) - (A - 1.0) * p.cosW + k),
                       2.0 * A * ((A - 1.0) - (A + 1.0) * p.cosW),
                       A * ((A + 1.0) - (A - 1.0) * p.cosW - k),
                       (A + 1.0) + (A - 1.0) * p.cosW + k,
                       -2.0 * ((A - 1.0) + (A + 1.0) * p.cosW),
                       (A + 1.0) + (A - 1.0) * p.cosW - k);
}

Biquad Biquad::highShelf (double sampleRate, double frequency, double q, double gainDb)
{
    const Prewarp p (sampleRate, frequency, q);
    const auto A = std::pow (10.0, gainDb / 40.0);
    const auto k = 2.0 * std::sqrt (A) * p.alpha;

    return normalised (A * ((A + 1.0) + (A - 1.0) * p.cosW + k),
                       -2.0 * A * ((A - 1.0) + (A + 1.0) * p.cosW),
                       A * ((A + 1.0) + (A - 1.0) * p.cosW - k),
                       (A + 1.0) - (A - 1.0) * p.cosW + k,
                       2.0 * ((A - 1.0) - (A + 1.0) * p.cosW),
                       (A + 1.0) - (A - 1.0) * p.cosW - k);
}

Biquad Biquad::peak (double sampleRate, double frequency, double q, double gainDb)
{
    const Prewarp p (sampleRate, frequency, q);
    const auto A = std::pow (10.0, gainDb / 40.0);

    // At 0 dB A is 1, both halves match and the signal passes unchanged.
    return normalised (1.0 + p.alpha * A, -2.0 * p.cosW, 1.0 - p.alpha * A,
                       1.0 + p.alpha / A, -2.0 * p.cosW, 1.0 - p.alpha / A);
}

Biquad Biquad::lowPass (double sampleRate, double frequency, double q)
{
    const Prewarp p (sampleRate, frequency, q);

    return normalised ((1.0 - p.cosW) / 2.0, 1.0 - p.cosW, (1.0 - p.cosW) / 2.0,
                       1.0 + p.alpha, -2.0 * p.cosW, 1.0 - p.alpha);
}

double Biquad::process (double x)
{
    const auto y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value moves first; otherwise x1 would be overwritten before x2 had taken it.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

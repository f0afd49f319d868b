#pragma once

#include <cmath>

/** The per-step coefficient of every one-pole glide in the compressor.

    After timeMs the part of a step still to be covered is exp (lnTarget), so
    lnTarget picks how much of the step "timeMs" means. A time of exactly 0 ms
    gives 1 (jump at once); a sample rate of 0 also gives 1, because the
    quotient becomes minus infinity and its exponential 0.

    Computed in the precision of Sample: float callers get single-precision
    maths throughout, which the smoother's landing rule relies on. */
template <typename Sample>
inline Sample onePoleCoefficient (Sample lnTarget, Sample timeMs, Sample sampleRate) noexcept
{
    if (timeMs == Sample (0))
        return Sample (1);

    return Sample (1) - std::exp (lnTarget / (timeMs * Sample (0.001) * sampleRate));
}

/** ln of the part of a step left after the time: close to ln 0.01, so 99 % is
    covered. Used by every smoother and by the gain-reduction envelope. */
constexpr double compressorSmoothingLnTarget = -4.605;

/** ln 0.367: 63.3 % covered after the time. Used by the crest detector and by
    the programme-dependent release time. */
constexpr double compressorDetectorLnTarget = -1.0023935;

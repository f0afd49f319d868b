#include "HysteresisProcessor.h"

HysteresisProcessor::HysteresisProcessor() noexcept
{
    updatePrecomputedProducts();
}

void HysteresisProcessor::setSampleRate (double fs) noexcept
{
    T = 1.0 / fs;

    // Deliberately not T/2: the slightly longer step is part of the voicing.
    halfStep = T / 1.9;
}

void HysteresisProcessor::setHysteresisParameters (float drive, float width, float sat) noexcept
{
    const auto driveValue = static_cast<double> (drive);
    const auto widthValue = static_cast<double> (width);
    const auto satValue = static_cast<double> (sat);

    Ms = 0.5 + 1.5 * (1.0 - satValue);
    a = Ms / (0.01 + 6.0 * driveValue);
    c = std::sqrt (1.0 - widthValue) - 0.01;
    k = 0.47875;
    upperLimit = 20.0;

    updatePrecomputedProducts();
}

void HysteresisProcessor::setHysteresisSolver (int mode) noexcept
{
    numIterations = 0;
    solver = &HysteresisProcessor::solveNR;

    switch (mode)
    {
        case 1:
            solver = &HysteresisProcessor::solveRK4;
            break;

        case 2:
            numIterations = 4;
            break;

        case 3:
            numIterations = 8;
            break;

        default:
            solver = &HysteresisProcessor::solveRK2;
            break;
    }
}

void HysteresisProcessor::reset() noexcept
{
    prevM = 0.0;
    prevH = 0.0;
    prevHd = 0.0;
    cothQ = 0.0;
    smallQ = false;
}

void HysteresisProcessor::updatePrecomputedProducts() noexcept
{
    oneMinusC = 1.0 - c;
    alphaMsOverA = alpha * Ms / a;
    cMsOverA = c * Ms / a;
    cAlphaMsOverA = c * alpha * Ms / a;
    cAlphaMsOverASquared = cAlphaMsOverA / a;
    cAlphaSquaredMsOverASquared = cAlphaMsOverASquared * alpha;
}

double HysteresisProcessor::solveNRInSubSteps (double H) noexcept
{
    // A copy carries the sub-steps' state, so the stored previous sample
    // stays as the owner left it. Plain data: nothing is allocated.
    auto stepper = *this;
    constexpr int finest = 1 << maxSubStepLevels;
    const auto along = [] (double from, double to, int position)
    {
        // Exact at both ends, so the last sub-step ends on H.
        const auto t = static_cast<double> (position) / finest;
        return (1.0 - t) * from + t * to;
    };

    // The coarsest split that makes every sub-step short.
    auto coarsest = 1;

    while (coarsest < maxSubStepLevels && std::abs (H - prevH) > longestSubStep * a * (1 << coarsest))
        ++coarsest;

    // Along the line the field changes at one rate. The owner's derivative
    // at either end cannot stand in for it: at this rate a fast field sets
    // it ringing from sample to sample, and a path driven by that ringing
    // leaves the curve.
    const auto lineHd = (H - prevH) / T;
    auto M = prevM;
    auto position = 0;
    auto level = coarsest;

    // Each sub-step that does not settle is halved, down to the finest
    // length; after a settled one that ends on the coarser grid, the length
    // doubles again, up to the coarsest. At most about 2 * finest solves
    // per sample.
    while (position < finest)
    {
        const auto length = finest >> level;
        const auto end = position + length;

        stepper.prevM = M;
        stepper.prevH = along (prevH, H, position);
        stepper.prevHd = lineHd;
        stepper.T = T * length / finest;
        stepper.halfStep = halfStep * length / finest;

        Values<1> lastUpdate;
        const auto result = solveNR<1> ({ &stepper }, { along (prevH, H, end) }, { lineHd },
                                        lastUpdate)[0];

        const auto settled = stepper.isSettled (result, lastUpdate[0]);

        if (! settled && level < maxSubStepLevels)
        {
            ++level;
            continue;
        }

        // A field so extreme that even the finest sub-step does not settle
        // holds M there rather than letting a wild value run on.
        if (settled)
            M = result;

        position = end;

        if (level > coarsest && position % (2 * length) == 0)
            --level;
    }

    return M;
}

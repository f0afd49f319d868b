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

/*
 * Translates settings given in decibels, percent and mode numbers into fields of the engine that
 * each compressor owns. Gains, sample rate and time constants are handled in the template for both
 * precisions, while the knee, the threshold and the gain readout exist for the float compressor
 * only.
 */
#include "StereoCompressor.h"

#include <cmath>

namespace
{
struct TimeConstantMode
{
    double attackMs;
    double releaseMs;
    bool programDependent;
    double fastReleaseMs;
    double slowReleaseMs;
};

// The fast and slow times of the fixed modes are never read; the engine keeps
// whatever it had for them.
constexpr TimeConstantMode timeConstantModes[] = {
    { 0.2,  300.0, false,    0.0,     0.0 },
    { 0.2,  800.0, false,    0.0,     0.0 },
    { 0.4, 2000.0, false,    0.0,     0.0 },
    { 0.8, 5000.0, false,    0.0,     0.0 },
    { 0.4, 2000.0, true,  2000.0, 10000.0 },
    { 0.2,  300.0, true,   300.0, 25000.0 },
};

// Counted from the table, so a new row also widens the range that setTimeConstant() accepts.
constexpr int numTimeConstantModes = static_cast<int> (sizeof (timeConstantModes) / sizeof (timeConstantModes[0]));

template <typename Sample>
Sample decibelsToGain (Sample gainDb)
{
    // 0 dB gives 1, -20 dB gives 0.1 and 6 dB gives about 1.995.
    return std::pow (Sample (10), gainDb / Sample (20));
}
} // namespace

template <typename Sample>
BasicStereoCompressor<Sample>::BasicStereoCompressor()
    : engine (std::make_unique<Engine>())
{
}

template <typename Sample>
BasicStereoCompressor<Sample>::~BasicStereoCompressor() = default;

template <typename Sample>
void BasicStereoCompressor<Sample>::prepare (float sampleRate)
{
    engine->prepare (sampleRate);
}

template <typename Sample>
void BasicStereoCompressor<Sample>::setInputGainDb (Sample gainDb)
{
    const auto gain = decibelsToGain (gainDb);
    engine->inputGain = gain;
    engine->keyGain = gain;
}

template <typename Sample>
void BasicStereoCompressor<Sample>::setOutputGainDb (Sample gainDb)
{
    engine->outputGain = decibelsToGain (gainDb);
}

template <typename Sample>
void BasicStereoCompressor<Sample>::setTimeConstant (int mode)
{
    if (mode < 0 || mode >= numTimeConstantModes)
        return;

    const auto& m = timeConstantModes[mode];

    // The envelope's state and the programme-dependent release time carry
    // over, so a mode change never makes the gain jump.
    engine->envelope.setAttackMs (Sample (m.attackMs));
    engine->envelope.setReleaseMs (Sample (m.releaseMs));
    engine->programDependent = m.programDependent;

    // Going from mode 5 to mode 0 leaves 300 and 25000 ms in the engine: the zeros in the table
    // never reach it.
    if (m.programDependent)
    {
        engine->fastReleaseMs = Sample (m.fastReleaseMs);
        engine->slowReleaseMs = Sample (m.slowReleaseMs);
    }
}

template class BasicStereoCompressor<float>;
template class BasicStereoCompressor<double>;

void StereoCompressor::setKnee (float amount)
{
    // An amount of 50 gives 27 + 6 = 33 dB.
    engine->kneeWidthDb = amount / 100.0f * 54.0f + 6.0f;
    // Has to follow the store, so that the bounds are rebuilt from the new width.
    engine->updateKneeBounds();
}

void StereoCompressor::setThreshold (float thresholdDb)
{
    engine->thresholdDb = thresholdDb;
    engine->updateKneeBounds();
}

float StereoCompressor::getGainDb() const
{
    return engine->gainDb;
}

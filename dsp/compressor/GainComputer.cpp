/*
 * Starts the gain stage on its default curve and passes a new rate to its envelope and smoothers.
 */
#include "GainComputer.h"

template <typename Sample>
BasicGainComputer<Sample>::BasicGainComputer()
    : floorLinear (std::pow (Sample (10), Sample (-4.8))),
      envelope (Sample (compressorSmoothingLnTarget), Sample (0), Sample (0)),
      ratioSmoother (Sample (compressorSmoothingLnTarget), Sample (20), Sample (1)),
      thresholdSmoother (Sample (compressorSmoothingLnTarget), Sample (20), Sample (0))
{
    // The bounds start at 0; a 0 dB threshold and 24 dB knee make them -12 and +12 dB.
    updateKneeBounds();
}

template <typename Sample>
void BasicGainComputer<Sample>::prepare (float sampleRate)
{
    envelope.prepare (Sample (sampleRate));
    ratioSmoother.setSampleRate (Sample (sampleRate));
    thresholdSmoother.setSampleRate (Sample (sampleRate));
}

template class BasicGainComputer<float>;
template class BasicGainComputer<double>;

#include "CompressorEngine.h"

template <typename Sample>
BasicCompressorEngine<Sample>::BasicCompressorEngine()
    : inputGainSmoother (Sample (compressorSmoothingLnTarget), Sample (20), Sample (1)),
      outputGainSmoother (Sample (compressorSmoothingLnTarget), Sample (20), Sample (1)),
      detectorCoeff (onePoleCoefficient (Sample (compressorDetectorLnTarget), detectorTimeMs, Sample (detectorSampleRate))),
      releaseFollower (Sample (compressorDetectorLnTarget), Sample (100), Sample (10)),
      keyGainSmoother (Sample (compressorSmoothingLnTarget), Sample (20), Sample (1))
{
}

template <typename Sample>
void BasicCompressorEngine<Sample>::prepare (float sampleRate)
{
    inputGainSmoother.setSampleRate (Sample (sampleRate));
    BasicGainComputer<Sample>::prepare (sampleRate);

    // The detector keeps the rate in single precision in both variants.
    detectorSampleRate = sampleRate;
    detectorCoeff = onePoleCoefficient (Sample (compressorDetectorLnTarget), detectorTimeMs, Sample (detectorSampleRate));
    peakSquare = Sample (0);
    meanSquare = Sample (0);

    releaseFollower.prepare (Sample (sampleRate));
    outputGainSmoother.setSampleRate (Sample (sampleRate));
    keyGainSmoother.setSampleRate (Sample (sampleRate));
}

template class BasicCompressorEngine<float>;
template class BasicCompressorEngine<double>;

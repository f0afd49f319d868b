/*
 * Sets up, rests and retunes the compressor whose per-sample work is inline in the header. Both
 * reset and prepare run the gain computer's part along with the engine's own smoothers and crest
 * detector. The instantiations at the end supply the float and double code that the header
 * declares extern.
 */
#include "CompressorEngine.h"

template <typename Sample>
BasicCompressorEngine<Sample>::BasicCompressorEngine()
    : inputGainSmoother (Sample (compressorSmoothingLnTarget), Sample (20), Sample (1)),
      outputGainSmoother (Sample (compressorSmoothingLnTarget), Sample (20), Sample (1)),
      detectorCoeff (onePoleCoefficient (Sample (compressorDetectorLnTarget), detectorTimeMs, Sample (detectorSampleRate))),
      releaseFollower (Sample (compressorDetectorLnTarget), Sample (100), Sample (10)),
      keyGainSmoother (Sample (compressorSmoothingLnTarget), Sample (20), Sample (1)),
      keyWeightStep (Sample (1000.0 / (keySwitchMs * 44100.0)))
{
}

template <typename Sample>
void BasicCompressorEngine<Sample>::reset() noexcept
{
    // Qualified, since a plain reset() would call this function again.
    BasicGainComputer<Sample>::reset();
    inputGainSmoother.jumpTo (inputGain);
    outputGainSmoother.jumpTo (outputGain);
    keyGainSmoother.jumpTo (keyGain);
    keyWeight = this->externalKey ? Sample (1) : Sample (0);
    peakSquare = Sample (0);
    meanSquare = Sample (0);
    // The release time restarts at 0 ms, so in programme-dependent mode it climbs from there
    // towards its target.
    releaseFollower.reset();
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
    // At 48 kHz this is 1000 / (40 * 48000), so a full switch takes 1920 samples.
    keyWeightStep = Sample (1000.0 / (keySwitchMs * static_cast<double> (sampleRate)));
    keyWeightSettled = false;
}

template class BasicCompressorEngine<float>;
template class BasicCompressorEngine<double>;

#pragma once

#include "GainComputer.h"

#include <cmath>

/** The whole per-sample compressor: smoothed input gain, a crest-factor
    detector that drives the programme-dependent release, the gain computer,
    and a smoothed output gain.

    Fields are targets and state that the owning compressor sets and reads;
    every call of process() is one step of every active smoother, the detector
    and both followers. */
template <typename Sample>
class BasicCompressorEngine final : public BasicGainComputer<Sample>
{
public:
    BasicCompressorEngine();

    /** New coefficients for the rate. Only the crest detector's peak and mean
        start again; smoothed values, the envelope, the release time and the
        last gain carry over. The detectors hear the key, or not, as the key
        setting stands at the next sample, without a glide. */
    void prepare (float sampleRate) override;

    /** Every smoothed value at its target, the detectors, the envelope and
        the release follower back to rest. Allocates nothing. */
    void reset() noexcept;

    /** One sample pair and key, in place. */
    void process (Sample* left, Sample* right, Sample key) noexcept
    {
        // The key gain glides whether or not the key is in use, so a key
        // switched in is heard at the level it has by then.
        key = key * keyGainSmoother.step (keyGain);

        const auto gi = inputGainSmoother.step (inputGain);
        *left = *left * gi;
        *right = *right * gi;

        // What the detectors hear: the channels or the key. Switching between
        // them glides (in dB for the gain), so a key at another level than
        // the programme moves the gain smoothly rather than at once.
        const auto own = (std::abs (*left) + std::abs (*right)) * Sample (0.5);
        const auto weight = stepKeyWeight();
        Sample level, levelDb;

        if (weight == Sample (0))
        {
            level = own;
            levelDb = this->levelDbOf (own);
        }
        else if (weight == Sample (1))
        {
            level = std::abs (key);
            levelDb = this->levelDbOf (level);
        }
        else
        {
            const auto ownDb = this->levelDbOf (own);
            level = own + (std::abs (key) - own) * weight;
            levelDb = ownDb + (this->levelDbOf (std::abs (key)) - ownDb) * weight;
        }

        updateCrestDetector (level);

        // Before the gain computer, so the envelope releases at this sample's
        // programme-dependent time already. Only the release time reads the
        // crest factor, so the fixed modes skip its logarithm; the detector
        // itself moves at every sample in every mode.
        if (programDependent)
            this->envelope.setReleaseMs (releaseFollower.step (releaseTargetMs (crestFactorDb())));

        this->processAtLevelDb (left, right, levelDb);

        const auto go = outputGainSmoother.step (outputGain);
        *left = *left * go;
        *right = *right * go;
    }

    /** Moves the key's weight in the detectors one step towards the key's
        setting: a straight glide that lands exactly on 0 or 1. */
    Sample stepKeyWeight() noexcept
    {
        // After a prepare nothing was heard yet that a glide could protect:
        // the first sample takes the key setting as it stands, as a session
        // opened with the side chain on must key it from its start.
        if (! keyWeightSettled)
        {
            keyWeightSettled = true;
            keyWeight = this->externalKey ? Sample (1) : Sample (0);
            return keyWeight;
        }

        if (this->externalKey)
            keyWeight = keyWeight + keyWeightStep < Sample (1) ? keyWeight + keyWeightStep : Sample (1);
        else
            keyWeight = keyWeight - keyWeightStep > Sample (0) ? keyWeight - keyWeightStep : Sample (0);

        return keyWeight;
    }

    /** The peak rises at once and decays towards the input; the mean follows it. */
    void updateCrestDetector (Sample detectorInput) noexcept
    {
        const auto square = detectorInput * detectorInput;
        const auto decayed = peakSquare + (square - peakSquare) * detectorCoeff;
        peakSquare = decayed > square ? decayed : square;
        meanSquare = meanSquare + (square - meanSquare) * detectorCoeff;
    }

    /** Peak-to-mean ratio of the detector in dB; 0 before anything was heard. */
    Sample crestFactorDb() const noexcept
    {
        if (meanSquare == Sample (0))
            return Sample (0);

        return Sample (20) * std::log10 (std::sqrt (peakSquare / meanSquare));
    }

    /** A peaky programme pulls the release towards the fast time, a dense one
        leaves it near the slow time. */
    Sample releaseTargetMs (Sample crestDb) const noexcept
    {
        if (crestDb > Sample (0))
            return fastReleaseMs + (slowReleaseMs - fastReleaseMs) / (crestDb + Sample (1));

        return slowReleaseMs;
    }

    Sample inputGain = Sample (1);
    BasicParameterSmoother<Sample> inputGainSmoother;
    Sample outputGain = Sample (1);
    BasicParameterSmoother<Sample> outputGainSmoother;
    float detectorSampleRate = 44100.0f;
    Sample detectorTimeMs = Sample (200);
    Sample detectorCoeff;
    Sample peakSquare = Sample (0);
    Sample meanSquare = Sample (0);
    BasicEnvelopeFollower<Sample> releaseFollower;
    Sample keyGain = Sample (1);
    BasicParameterSmoother<Sample> keyGainSmoother;
    // The glide from the channels to the key and back, in this many ms.
    static constexpr double keySwitchMs = 40.0;
    Sample keyWeight = Sample (0);
    Sample keyWeightStep;
    bool keyWeightSettled = false;
    bool programDependent = false;
    Sample fastReleaseMs = Sample (2000);
    Sample slowReleaseMs = Sample (10000);
};

extern template class BasicCompressorEngine<float>;
extern template class BasicCompressorEngine<double>;

using CompressorEngine = BasicCompressorEngine<float>;
using CompressorEngineDouble = BasicCompressorEngine<double>;

#pragma once

#include "CompressorEngine.h"
#include "CompressorInterface.h"

#include <memory>

/** What the float and double compressors share: sole ownership of one engine,
    the per-sample operations and the gain and time-constant setters.

    Setters only store targets; the smoothers move when a sample is processed,
    so calling a setter several times between two samples has exactly the
    effect of the last call. Nothing here validates its arguments. */
template <typename Sample>
class BasicStereoCompressor : public BasicCompressorInterface<Sample>
{
public:
    using Engine = BasicCompressorEngine<Sample>;

    BasicStereoCompressor();
    ~BasicStereoCompressor() override;

    BasicStereoCompressor (const BasicStereoCompressor&) = delete;
    BasicStereoCompressor& operator= (const BasicStereoCompressor&) = delete;

    /** Allowed between any two samples: coefficients follow the new rate while
        every smoothed value carries over. */
    void prepare (float sampleRate) override;

    /** The detector hears the sample's own magnitude (it averages the sample
        with an identical copy), so a mono signal is measured at its level. */
    void processMono (Sample* sample, Sample key) override
    {
        auto copy = *sample;
        engine->process (sample, &copy, key);
    }

    /** Linked stereo: one gain for both samples. */
    void processStereo (Sample* left, Sample* right, Sample key) override
    {
        engine->process (left, right, key);
    }

    void setExternalKey (bool on) override      { engine->externalKey = on; }

    /** Back to rest as if nothing had been processed, with every smoothed
        value at its target and the settings kept. Allocates nothing. */
    void reset() noexcept                       { engine->reset(); }

    /** The key gain always follows the input gain target. */
    void setInputGainDb (Sample gainDb);
    void setOutputGainDb (Sample gainDb);

    /** Modes 0 to 3 are fixed attack/release pairs; 4 and 5 make the release
        follow the programme's crest factor. A mode outside 0 to 5 is ignored:
        the compressor keeps the times it had. */
    void setTimeConstant (int mode);

    /** Read-only view of the engine's targets and state, for inspection. */
    const Engine& getEngine() const noexcept     { return *engine; }

protected:
    std::unique_ptr<Engine> engine;
};

extern template class BasicStereoCompressor<float>;
extern template class BasicStereoCompressor<double>;

/** The compressor that the processor drives, in single precision. */
class StereoCompressor final : public BasicStereoCompressor<float>
{
public:
    /** amount 0 to 100 maps to a knee of 6 to 60 dB around the threshold. */
    void setKnee (float amount);
    void setThreshold (float thresholdDb);

    /** Gain in dB (0 or below) computed for the last processed sample. */
    float getGainDb() const;
};

/** The same compressor in double precision. It offers only the gain and
    time-constant setters, so its knee stays at 24 dB and its threshold at 0 dB. */
class StereoCompressorDouble final : public BasicStereoCompressor<double>
{
};

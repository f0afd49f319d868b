#pragma once

/** The compressor as its users drive it: one sample (or linked pair) at a
    time, with a key sample that the detector hears instead of the channels
    while the external key is on. Sample is float, or double for the
    double-precision compressor; the sample rate is a float in both. */
template <typename Sample>
class BasicCompressorInterface
{
public:
    virtual ~BasicCompressorInterface() = 0;

    virtual void prepare (float sampleRate) = 0;
    virtual void processMono (Sample* sample, Sample key) = 0;
    virtual void processStereo (Sample* left, Sample* right, Sample key) = 0;
    virtual void setExternalKey (bool on) = 0;
};

template <typename Sample>
inline BasicCompressorInterface<Sample>::~BasicCompressorInterface() {}

using CompressorInterface = BasicCompressorInterface<float>;
using CompressorInterfaceDouble = BasicCompressorInterface<double>;

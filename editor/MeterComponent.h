#pragma once

#include "FilmStripComponent.h"

/** A two-needle meter over two pairs of levels, A and B (element 0 and 1 of
    each), with an overload indicator per pair that is shown while either level
    of its pair is above 1. Only the element-1 needles are children. */
class MeterComponent : public juce::Component,
                       public juce::Timer
{
public:
    /** Each pointer addresses a pair of levels that must outlive the meter. */
    MeterComponent (const std::atomic<float>* levelsA, const std::atomic<float>* levelsB);
    ~MeterComponent() override;

    void resized() override;
    void timerCallback() override;

private:
    const std::atomic<float>* levelsA;
    const std::atomic<float>* levelsB;

public:
    /** The overload indicators carry no picture and are not children: whoever
        shows the meter gives them an image and a place. */
    juce::ImageComponent overA, overB;

private:
    FilmStripComponent stripA0, stripB0, stripA1, stripB1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterComponent)
};

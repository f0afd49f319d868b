/*
 * Holds the tables that tie each control to its picture, its place in the design space and, for
 * knobs, its printed scale. knobs() looks its strips up in knobStrips() by file name, so frame
 * sizes and counts are stated once. The artwork writer renders from the strip table, and the
 * preview places pictures from the knob and button tables, so a file name has to agree in all of
 * them.
 */
#include "ControlLayout.h"

juce::Point<float> KnobStripSpec::centre() const noexcept
{
    if (large)
        return { (float) frameWidth * 0.5f, (float) frameHeight * 0.5f };

    // Small caps sit at 58 in a 125 high frame, 4.5 above its middle. KnobControl adds this to the
    // slider's corner: BIAS at (291, 862) turns about (346, 920).
    return { 55.0f, 58.0f };
}

namespace
{
KnobStripSpec small (const char* name, int frames) { return { name, 110, 125, frames, false, false }; }
KnobStripSpec large (const char* name, int w, int h, bool bipolar = false) { return { name, w, h, 129, true, bipolar }; }

// Puts a mark at every minorStep from lo to hi, both included, and text on every labelEvery-th
// one. For -24 to 24 in steps of 3 with a label on every second mark, that is 17 marks reading
// -24, -18 and so on to +24. Step and labelEvery must not be zero, as both divide.
std::vector<KnobScale::Mark> evenMarks (double lo, double hi, double minorStep, int labelEvery, bool signedText)
{
    std::vector<KnobScale::Mark> marks;
    // Rounding keeps the last mark when the division lands just under a whole number; computing
    // each value from i stops small errors from adding up.
    auto count = juce::roundToInt ((hi - lo) / minorStep);

    for (int i = 0; i <= count; ++i)
    {
        auto value = lo + minorStep * i;
        juce::String text;

        if (i % labelEvery == 0)
        {
            // Labels are whole numbers, so 0.3 would print as 0; scales with fractions or words
            // list their marks by hand. Zero gets no plus sign.
            auto rounded = juce::roundToInt (value);
            text = (signedText && rounded > 0 ? "+" : "") + juce::String (rounded);
        }

        marks.push_back ({ value, text });
    }

    return marks;
}
} // namespace

// Strips that agree in size, frame count and both flags are rendered once and written under each
// name, as with the two filters. Threshold matches the gain knobs in size but is not bipolar, so
// it gets its own picture.
std::vector<KnobStripSpec> ControlLayout::knobStrips()
{
    return { small ("HP Filter_x134.png", 134),
             small ("LP Filter_x134.png", 134),
             small ("BIAS_x76.png", 77),
             small ("Sidechain Gain_x76.png", 77),
             large ("Input Gain_x129.png", 299, 293, true),
             large ("Output Gain_x129.png", 299, 293, true),
             large ("Threshold_x129.png", 299, 293),
             large ("Knee_x129.png", 288, 288),
             large ("Release_x129.png", 334, 306),
             large ("Mix_x129.png", 296, 283) };
}

std::vector<KnobControl> ControlLayout::knobs()
{
    using Place = KnobControl::LabelPlace;
    // Returns a copy, because the searched table is a temporary. An unknown name stops a debug
    // build; a release build carries on with an empty spec of zero frames.
    auto strip = [] (const char* name)
    {
        for (auto& s : knobStrips())
            if (s.fileName == name)
                return s;

        jassertfalse;
        return KnobStripSpec {};
    };

    auto gain = KnobScale::linear (-24.0, 24.0).withMarks (evenMarks (-24.0, 24.0, 3.0, 2, true));

    return {
        { "BIAS", { 291, 862, 110, 125 }, strip ("BIAS_x76.png"),
          KnobScale::linear (0.0, 0.9).withMarks ({ { 0.0, "0" }, { 0.15, {} }, { 0.3, "0.3" }, { 0.45, {} },
                                                    { 0.6, "0.6" }, { 0.75, {} }, { 0.9, "0.9" } }),
          Place::below },
        { "THRESHOLD", { 1438, 149, 299, 293 }, strip ("Threshold_x129.png"),
          KnobScale::linear (-10.0, 60.0).withMarks (evenMarks (-10.0, 60.0, 5.0, 2, false)), Place::below },
        { "SIDE-CHAIN GAIN", { 2315, 153, 110, 125 }, strip ("Sidechain Gain_x76.png"),
          KnobScale::linear (1.0, 4.0).withMarks ({ { 1.0, "1" }, { 1.5, {} }, { 2.0, "2" }, { 2.5, {} },
                                                    { 3.0, "3" }, { 3.5, {} }, { 4.0, "4" } }),
          Place::above },
        { "KNEE", { 1443, 654, 288, 288 }, strip ("Knee_x129.png"),
          KnobScale::linear (0.0, 100.0).withMarks (evenMarks (0.0, 100.0, 10.0, 2, false)), Place::below },
        { "RELEASE", { 1830, 160, 334, 306 }, strip ("Release_x129.png"),
          KnobScale::stepped (1.0, 6.0, 128).withMarks ({ { 1.0, "0.3s" }, { 2.0, "0.8s" }, { 3.0, "AUTO 1" },
                                                          { 4.0, "AUTO 2" }, { 5.0, "2s" }, { 6.0, "5s" } }),
          Place::below },
        { "MIX", { 1845, 662, 334, 306 }, strip ("Mix_x129.png"),
          KnobScale::linear (1.0, 100.0).withMarks ({ { 1.0, "1" }, { 13.0, {} }, { 25.0, "25" }, { 37.5, {} },
                                                      { 50.0, "50" }, { 62.5, {} }, { 75.0, "75" }, { 87.5, {} },
                                                      { 100.0, "100" } }),
          Place::below, "%" },
        { "LOW PASS", { 2315, 406, 110, 125 }, strip ("LP Filter_x134.png"),
          KnobScale::centreSkewed (20.0, 20000.0, 5000.0)
              .withMarks ({ { 20.0, "20" }, { 50.0, {} }, { 100.0, {} }, { 200.0, {} }, { 500.0, {} },
                            { 1000.0, "1k" }, { 2000.0, {} }, { 5000.0, "5k" }, { 10000.0, "10k" },
                            { 20000.0, "20k" } }),
          Place::above, "Hz" },
        { "HIGH PASS", { 2315, 686, 110, 125 }, strip ("HP Filter_x134.png"),
          KnobScale::centreSkewed (20.0, 20000.0, 1000.0)
              .withMarks ({ { 20.0, "20" }, { 50.0, {} }, { 100.0, "100" }, { 200.0, {} }, { 500.0, {} },
                            { 1000.0, "1k" }, { 2000.0, {} }, { 5000.0, "5k" }, { 10000.0, {} },
                            { 20000.0, "20k" } }),
          Place::above, "Hz" },
        { "INPUT", { 1017, 149, 299, 293 }, strip ("Input Gain_x129.png"), gain, Place::below, "dB" },
        { "OUTPUT", { 1017, 647, 299, 293 }, strip ("Output Gain_x129.png"), gain, Place::below, "dB" },
    };
}

// The preview stretches a frame to its rectangle, so a 56 wide preset key is squeezed into 55
// here.
std::vector<ButtonControl> ControlLayout::buttons()
{
    return { { "Osterlind_save_55x55px.png", { 1437, 1158, 55, 55 } },
             { "Osterlind_delete_55x55px.png", { 1631, 1158, 55, 55 } },
             { "Osterlind_left_55x55px.png", { 1274, 1158, 55, 55 } },
             { "Osterlind_right_55x55px.png", { 1329, 1158, 55, 55 } },
             { "Sidechain_A.png", { 300, 477, 90, 91 } },
             { "Sidechain_B.png", { 300, 570, 90, 91 } },
             { "Sidechain_C.png", { 300, 662, 90, 91 } },
             { "Led2.png", { 303, 755, 85, 85 } },
             { "StereoLink_Switch.png", { 299, 280, 93, 101 } },
             { "Led.png", { 303, 145, 85, 85 } },
             { "Sidechain_Button.png", { 2246, 821, 248, 248 } } };
}

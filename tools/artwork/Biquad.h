#pragma once

/** A second-order section in double precision with the usual audio equaliser
    designs (bilinear transform, direct form I). */
struct Biquad
{
    static Biquad lowShelf (double sampleRate, double frequency, double q, double gainDb);
    static Biquad highShelf (double sampleRate, double frequency, double q, double gainDb);
    static Biquad peak (double sampleRate, double frequency, double q, double gainDb);
    static Biquad lowPass (double sampleRate, double frequency, double q);

    double process (double x);

    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};
